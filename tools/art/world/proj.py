"""Projectiles (facing +x, pivot at the centre), weather sprites and the debug arrow."""
from svglib import *
from fx import cloud, sparkle

def bullet():
    W, H = 48, 24
    return Pic(W, H, [path("M6 8 L30 8 Q42 8 44 12 Q42 16 30 16 L6 16 Z", FIRE1, 3),
                      el("rect", x="8", y="10", width="20", height="3", fill=WHITE),
                      path("M30 8 Q42 8 44 12 Q42 16 30 16 Z", GOLD, 3)])

def sniper_bullet():
    W, H = 96, 16
    return Pic(W, H, [path("M4 6 L80 6 Q92 6 93 8 Q92 10 80 10 L4 10 Z", WHITE, 3, stroke_width=2.5),
                      path("M70 5.5 L82 5.5 Q92 6 93 8 Q92 10 82 10.5 L70 10.5 Z", FIRE1, 2.5)])

def tank_bullet():
    W, H = 64, 32
    return Pic(W, H, [rect(8, 8, 28, 16, GOLD, 4, rx=2), rect(10, 18, 24, 4, KHAKI_S, 0),
                      path("M34 8 L44 8 Q58 10 60 16 Q58 22 44 24 L34 24 Z", STEEL, 4),
                      path("M36 19 L44 19 Q54 19 58 18 Q56 22 44 24 L36 24 Z", STEEL_S, 0),
                      line(34, 8, 34, 24, INK, 3), rect(4, 10, 6, 12, KHAKI_S, 3, rx=1)])

def rocket():
    W, H = 80, 32
    b = [poly([(6, 4), (22, 10), (22, 22), (6, 28)], RED_S, 3)]
    b.append(path("M16 10 L56 10 Q72 10 76 16 Q72 22 56 22 L16 22 Z", OLIVE, 4))
    b.append(path("M18 18 L56 18 Q70 18 74 17 Q70 22 56 22 L18 22 Z", OLIVE_S, 0))
    b.append(path("M56 10 Q72 10 76 16 Q72 22 56 22 Z", UI_RED, 4))
    b.append(line(30, 10, 30, 22, INK, 2))
    b.append(poly([(10, 12), (0, 16), (10, 20)], FIRE1, 2))
    return Pic(W, H, b)

def mortar_shell():
    W, H = 56, 32
    b = [poly([(6, 8), (14, 12), (14, 20), (6, 24)], STEEL_S, 3), rect(12, 12, 10, 8, STEEL, 3)]
    b.append(path("M20 9 L34 7 Q50 8 52 16 Q50 24 34 25 L20 23 Z", OLIVE, 4))
    b.append(path("M22 19 L34 20 Q48 20 51 18 Q48 24 34 25 L22 23 Z", OLIVE_S, 0))
    b.append(line(38, 8, 38, 24, GOLD, 3))
    return Pic(W, H, b)

def grenadier_bullet():
    W, H = 40, 24
    return Pic(W, H, [rect(6, 5, 16, 14, GOLD, 3, rx=2), path("M20 5 L26 5 Q36 6 36 12 Q36 18 26 19 L20 19 Z", OLIVE, 3),
                      line(26, 6, 26, 18, KHAKI, 2), el("rect", x="8", y="14", width="12", height="3", fill=KHAKI_S)])

def grenade():
    W, H = 40, 40
    b = [ellipse(20, 22, 12, 14, OLIVE, 3)]
    for x in (15, 25):
        b.append(line(x, 10, x, 34, OLIVE_S, 2))
    b.append(line(9, 22, 31, 22, OLIVE_S, 2))
    b.append(rect(15, 4, 10, 6, STEEL, 3, rx=1))
    b.append(path("M25 6 Q34 6 32 16", "none", 3))
    b.append(circle(13, 4, 3, "none", 2, stroke=STEEL_S))
    return Pic(W, H, b)

def knife():
    W, H = 56, 24
    return Pic(W, H, [rect(4, 8, 16, 8, EARTH, 3, rx=3), rect(18, 5, 4, 14, STEEL_S, 3, rx=1),
                      path("M22 8 L46 8 Q52 9 54 12 Q50 16 22 16 Z", STEEL_L, 3),
                      line(24, 14, 48, 14, STEEL, 2)])

def fireball(i):
    W, H = 64, 48
    sw = [(0, 0), (2, -2), (-2, 2)][i]
    b = [path("M4 %s Q18 %s 34 10 Q56 8 58 24 Q56 40 34 38 Q18 %s 4 %s Q16 24 4 %s Z" % (
        f(18 + sw[0]), f(12 + sw[1]), f(36 - sw[1]), f(30 - sw[0]), f(18 + sw[0])), FIRE3, 3)]
    b.append(path("M14 20 Q26 14 38 15 Q52 16 52 24 Q52 32 38 33 Q26 34 14 28 Q22 24 14 20 Z", FIRE2, 0))
    b.append(ellipse(40, 24, 10, 8, FIRE1, 0))
    b.append(ellipse(43, 21, 4, 3, WHITE, 0))
    return Pic(W, H, b)

def flashbang():
    W, H = 40, 24
    return Pic(W, H, [rect(6, 5, 28, 14, STEEL, 3, rx=3), rect(14, 5, 8, 14, WHITE, 3), rect(30, 8, 6, 8, STEEL_S, 3, rx=1),
                      el("rect", x="8", y="14", width="24", height="3", fill=STEEL_S)])

def electric(i):
    W, H = 64, 48
    rng = random.Random(200 + i)
    b = [el("circle", cx="40", cy="24", r="18", fill=ELEC, fill_opacity="0.35")]
    for k in range(5):
        a = rng.uniform(0, 2 * math.pi)
        p = [(40, 24)]
        for s in range(3):
            d = 8 + s * 7
            p.append((40 + math.cos(a) * d + rng.uniform(-4, 4), 24 + math.sin(a) * d + rng.uniform(-4, 4)))
        b.append(pline(p, INK, 5))
        b.append(pline(p, ELEC, 2.5))
    b.append(circle(40, 24, 9, WHITE, 3))
    b.append(el("circle", cx="40", cy="24", r="5", fill=ELEC))
    b.append(pline([(4, 24), (14, 20), (20, 27), (28, 22)], ELEC, 3, stroke_opacity="0.8"))
    return Pic(W, H, b)

def plasma(i):
    W, H = 72, 40
    g = [0, 2, 1][i]
    return Pic(W, H, [el("rect", x="4", y=f(10 - g), width="64", height=f(20 + 2 * g), rx=f(10 + g), fill=ELEC,
                         fill_opacity="0.35"),
                      rect(14, 12, 52, 16, ELEC, 4, rx=8), rect(24, 16, 38, 8, WHITE, 0, rx=4),
                      el("circle", cx="56", cy="20", r="3", fill=WHITE)])

def dust_puff():
    return Pic(32, 32, [cloud([(16, 17, 9), (10, 19, 6), (22, 19, 6)], PAPER_S, KHAKI, None, 2)])

def smoke_puff():
    return Pic(32, 32, [cloud([(16, 16, 10), (9, 18, 6), (23, 18, 6)], SMOKE_L, SMOKE, None, 2)])

def ember():
    return Pic(16, 16, [circle(8, 8, 4, FIRE1, 2), el("circle", cx="7", cy="7", r="1.5", fill=WHITE)])

# --- weather ---------------------------------------------------------------------------

def rain_sheet():
    """4 x 4 cells of falling streaks, periodic both ways: the template tiles it and slides it down a cell at a time."""
    W = 512
    rng = random.Random(11)
    b = []
    from svglib import wrap
    for k in range(44):
        x, y = rng.uniform(0, W), rng.uniform(0, W)
        L = rng.uniform(34, 60)
        op = rng.choice(("0.35", "0.5", "0.6"))
        b.append(wrap(lambda X, Y, L=L, op=op: line(X, Y, X - L * 0.06, Y + L, WHITE, 2.5, stroke_opacity=op), W, W, x, y, 64))
    return Pic(W, W, b)

def rain_splash():
    # a ripple seen from above: round, so the particles' random spin does not show
    return Pic(32, 32, [circle(16, 16, 11, "none", 0, stroke=WHITE, stroke_width=2.5, stroke_opacity="0.8"),
                        el("circle", cx="16", cy="16", r="3", fill=WHITE, fill_opacity="0.6")])

def ash_flake():
    rng = random.Random(5)
    return Pic(16, 16, [path(blob(8, 8, 5, 3.5, rng, 6, 0.3, 0.5), SMOKE_L, 1.5, stroke=SMOKE, fill_opacity="0.9")])

def clouds():
    """Cloud shadows drifting over the board: a 24 x 14 cell band that wraps along x."""
    W, H = 3072, 1792
    rng = random.Random(300)
    b = []
    from svglib import wrap
    spots = [(300, 260), (980, 700), (1700, 220), (2500, 820), (520, 1300), (1500, 1250), (2300, 1560), (2750, 300),
             (1100, 1640)]
    for x, y in spots:
        s = rng.random()
        rx, ry = rng.uniform(260, 360), rng.uniform(120, 170)
        def c(X, Y, s=s, rx=rx, ry=ry):
            r2 = random.Random(s)
            def lumpy(cx, cy, rx, ry):
                p = []
                for k in range(18):
                    an = 2 * math.pi * k / 18
                    m = (1.0 if k % 2 else 0.84) * (1 + r2.uniform(-0.12, 0.12))
                    p.append((cx + math.cos(an) * rx * m, cy + math.sin(an) * ry * m))
                return smooth_closed(p)
            return (el("path", d=lumpy(X, Y, rx, ry), fill=INK, fill_opacity="0.1") +
                    el("path", d=lumpy(X + rx * 0.12, Y + ry * 0.18, rx * 0.6, ry * 0.55), fill=INK, fill_opacity="0.06"))
        b.append(wrap(c, W, H, x, y, 420, wy=False))
    return Pic(W, H, b)

def debug_arrow():
    W, H = 32, 128
    return Pic(W, H, [poly([(14, 124), (14, 28), (4, 28), (16, 4), (28, 28), (18, 28), (18, 124)], UI_RED, 2,
                           stroke=WHITE)])
