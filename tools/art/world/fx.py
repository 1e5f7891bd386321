"""One-shot animation frames, decals and small effect sprites."""
from svglib import *

def cloud(circles, fill, shade=None, light=None, sw=4, op=None):
    """Circles merged under one ink outline: outline pass, fill pass, then shade and light inside each circle."""
    out = []
    a = {"fill_opacity": op} if op else {}
    if sw:
        for x, y, r in circles:
            out.append(el("circle", cx=f(x), cy=f(y), r=f(r + sw / 2), fill=INK, **a))
    for x, y, r in circles:
        out.append(el("circle", cx=f(x), cy=f(y), r=f(r), fill=fill, **a))
    if shade:
        for x, y, r in circles:
            out.append(el("circle", cx=f(x + r * 0.18), cy=f(y + r * 0.2), r=f(r * 0.72), fill=shade, **a))
    if light:
        for x, y, r in circles[:max(1, len(circles) // 2)]:
            out.append(el("circle", cx=f(x - r * 0.38), cy=f(y - r * 0.38), r=f(r * 0.28), fill=light, **a))
    return "".join(out)

def ring_of(cx, cy, R, n, r, rng, jr=0.25, start=0.0, squash=1.0):
    out = []
    for i in range(n):
        a = start + 2 * math.pi * i / n + rng.uniform(-0.2, 0.2)
        rr = r * (1 + rng.uniform(-jr, jr))
        out.append((cx + math.cos(a) * R, cy + math.sin(a) * R * squash, rr))
    return out

def burst(cx, cy, r1, r2, n, fill, sw=4, rot=-90, core=None):
    b = [poly(star(cx, cy, r1, r2, n, rot), fill, sw)]
    if core:
        b.append(poly(star(cx, cy, r1 * 0.55, r2 * 0.6, n, rot + 180 / n), core, 0))
    return "".join(b)

def sparkle(cx, cy, r, fill=WHITE, sw=3, op=None):
    p = star(cx, cy, r, r * 0.28, 4, -90)
    a = {"fill_opacity": op, "stroke_opacity": op} if op else {}
    return poly(p, fill, sw, **a)

def fireball(cx, cy, R, rng, n=7, smoke=False):
    cs = [(cx, cy, R * 0.62)] + ring_of(cx, cy, R * 0.5, n, R * 0.42, rng)
    b = []
    if smoke:
        b.append(cloud([(x, y - R * 0.35, r * 1.05) for x, y, r in cs], SMOKE_L, SMOKE, None))
    b.append(cloud(cs, FIRE3, FIRE2, None))
    b.append(cloud([(x * 0.55 + cx * 0.45, y * 0.55 + cy * 0.45, r * 0.55) for x, y, r in cs], FIRE1, None, WHITE, 0))
    return "".join(b)

def smoke_cloud(cx, cy, R, rng, n=7, op=None, fire=0.0):
    cs = [(cx, cy, R * 0.6)] + ring_of(cx, cy, R * 0.55, n, R * 0.42, rng)
    b = [cloud(cs, SMOKE_L, SMOKE, PAPER_S if not op else None, 4, op)]
    if fire:
        b.append(cloud([(cx + rng.uniform(-5, 5), cy + R * 0.1, R * 0.3 * fire)], FIRE2, None, FIRE1, 3))
    return "".join(b)

# --- explosions ------------------------------------------------------------------------

def explosion(i):
    """Big blast, 2 cells: flash, fireball, smoke, wisps."""
    rng = random.Random(10 + i)
    W = 256
    c = 128
    b = []
    if i == 0:
        b.append(burst(c, c, 70, 34, 10, FIRE1, 4, core=WHITE))
    elif i == 1:
        b.append(burst(c, c, 92, 52, 12, FIRE2, 4))
        b.append(fireball(c, c, 74, rng))
    elif i == 2:
        b.append(fireball(c, c - 6, 96, rng, 8, smoke=True))
        for k in range(6):
            a = math.radians(30 + k * 60 + rng.uniform(-10, 10))
            b.append(circle(c + math.cos(a) * 108, c - 6 + math.sin(a) * 100, 6, EARTH_S, 3))
    elif i == 3:
        b.append(smoke_cloud(c, c - 16, 112, rng, 8, fire=1.0))
        for k in range(6):
            a = math.radians(40 + k * 60)
            b.append(circle(c + math.cos(a) * 120, c + 10 + math.sin(a) * 96, 5, EARTH_S, 3))
    elif i == 4:
        b.append(smoke_cloud(c, c - 30, 112, rng, 8, fire=0.5))
    else:
        cs = ring_of(c, c - 40, 74, 7, 26, rng)
        b.append(cloud(cs, SMOKE_L, SMOKE, None, 3, "0.55"))
    return Pic(W, W, b)

def rocket_explosion(i):
    rng = random.Random(30 + i)
    W, c = 192, 96
    b = []
    if i == 0:
        b.append(burst(c, c, 56, 20, 8, FIRE1, 4, core=WHITE))
    elif i == 1:
        b.append(burst(c, c, 78, 34, 9, FIRE2, 4, core=FIRE1))
        for k in range(8):
            a = math.radians(k * 45 + 20)
            b.append(line(c + math.cos(a) * 62, c + math.sin(a) * 62, c + math.cos(a) * 86, c + math.sin(a) * 86, INK, 4))
    elif i == 2:
        b.append(fireball(c, c, 70, rng, 7, smoke=True))
        for k in range(8):
            a = math.radians(k * 45)
            b.append(line(c + math.cos(a) * 74, c + math.sin(a) * 74, c + math.cos(a) * 88, c + math.sin(a) * 88, INK, 3))
    elif i == 3:
        b.append(smoke_cloud(c, c - 8, 80, rng, 7, fire=0.9))
    elif i == 4:
        b.append(smoke_cloud(c, c - 20, 82, rng, 7, fire=0.3))
    else:
        b.append(cloud(ring_of(c, c - 30, 52, 6, 20, rng), SMOKE_L, SMOKE, None, 3, "0.5"))
    return Pic(W, W, b)

def bullet_explosion(i):
    rng = random.Random(50 + i)
    W, c = 128, 64
    b = []
    if i == 0:
        b.append(burst(c, c, 30, 10, 8, FIRE1, 3, core=WHITE))
    elif i == 1:
        b.append(burst(c, c, 24, 10, 7, FIRE2, 3, core=FIRE1))
        for k in range(5):
            a = math.radians(k * 72 + 10)
            b.append(line(c + math.cos(a) * 28, c + math.sin(a) * 28, c + math.cos(a) * 40, c + math.sin(a) * 40, INK, 3))
    elif i == 2:
        b.append(cloud([(c, c, 16)] + ring_of(c, c, 14, 4, 10, rng), SMOKE_L, SMOKE, PAPER_S, 3))
    else:
        b.append(cloud(ring_of(c, c - 8, 16, 4, 9, rng), SMOKE_L, None, None, 2, "0.5"))
    return Pic(W, W, b)

def mine_explosion(i):
    """Dirt geyser from the ground; the ground line is 40 units under the pivot."""
    rng = random.Random(70 + i)
    W, H = 192, 288
    gx, gy = 96, 248
    b = []
    if i == 0:
        b.append(burst(gx, gy - 16, 60, 20, 9, FIRE1, 4, core=WHITE))
    elif i == 1:
        b.append(poly([(gx - 30, gy), (gx - 46, gy - 120), (gx - 10, gy - 150), (gx + 24, gy - 140), (gx + 44, gy - 110),
                       (gx + 30, gy)], EARTH, 4))
        b.append(poly([(gx + 4, gy - 140), (gx + 24, gy - 140), (gx + 44, gy - 110), (gx + 30, gy), (gx + 6, gy)], EARTH_S, 0))
        b.append(fireball(gx, gy - 24, 54, rng, 6))
    elif i == 2:
        cs = [(gx + rng.uniform(-20, 20), gy - 40 - k * 36, 34 - k * 2) for k in range(6)]
        b.append(cloud(cs, EARTH, EARTH_S, KHAKI))
        b.append(fireball(gx, gy - 30, 50, rng, 6))
        for k in range(7):
            b.append(circle(gx + rng.uniform(-80, 80), gy - rng.uniform(120, 240), rng.uniform(5, 9), EARTH_S, 3))
    elif i == 3:
        cs = [(gx + rng.uniform(-26, 26), gy - 50 - k * 34, 38) for k in range(6)]
        b.append(cloud(cs, SMOKE_L, SMOKE, PAPER_S))
        b.append(cloud([(gx, gy - 30, 36), (gx - 30, gy - 16, 26), (gx + 30, gy - 16, 26)], EARTH, EARTH_S, None))
        for k in range(8):
            b.append(circle(gx + rng.uniform(-88, 88), gy - rng.uniform(100, 250), rng.uniform(5, 9), EARTH_S, 3))
    elif i == 4:
        cs = [(gx + rng.uniform(-30, 30), gy - 90 - k * 32, 40) for k in range(5)]
        b.append(cloud(cs, SMOKE_L, SMOKE, None))
        b.append(cloud([(gx - 40, gy - 14, 22), (gx, gy - 20, 28), (gx + 40, gy - 14, 22)], PAPER_S, KHAKI, None, 3))
        for k in range(6):
            b.append(circle(gx + rng.uniform(-90, 90), gy - rng.uniform(30, 160), rng.uniform(4, 7), EARTH_S, 3))
    elif i == 5:
        cs = [(gx + rng.uniform(-30, 30), gy - 130 - k * 30, 38) for k in range(4)]
        b.append(cloud(cs, SMOKE_L, None, None, 3, "0.6"))
        b.append(cloud([(gx - 46, gy - 10, 18), (gx, gy - 14, 22), (gx + 46, gy - 10, 18)], PAPER_S, None, None, 3, "0.7"))
    else:
        b.append(cloud([(gx - 40, gy - 8, 14), (gx, gy - 10, 18), (gx + 40, gy - 8, 14)], PAPER_S, None, None, 2, "0.4"))
    return Pic(W, H, b, pivot=(0.5, (gy - 40) / H))

# --- small one-shots --------------------------------------------------------------------

def zwing(i):
    W, c = 128, 64
    sizes = [(10, 0, 0), (30, 10, 0), (22, 14, 10), (12, 8, 12), (5, 4, 6)][i]
    b = [el("circle", cx="64", cy="64", r=f(sizes[0] * 1.3), fill=GOLD, fill_opacity="0.35")] if i in (1, 2) else []
    b.append(sparkle(c, c, sizes[0], WHITE, 3))
    if sizes[1]:
        b.append(sparkle(c + 28, c - 22, sizes[1], GOLD, 3))
    if sizes[2]:
        b.append(sparkle(c - 26, c + 18, sizes[2], GOLD, 3))
    return Pic(W, W, b)

def ascend(i):
    """Rising light with chevrons and sparkles (healing, arrivals)."""
    W, H = 128, 192
    b = []
    beam_w = [20, 44, 52, 44, 30, 14][i]
    op = [0.25, 0.35, 0.35, 0.3, 0.2, 0.12][i]
    b.append(el("rect", x=f(64 - beam_w / 2), y="24", width=f(beam_w), height="136", rx=f(beam_w / 2), fill=WHITE,
                fill_opacity=f(op)))
    b.append(el("ellipse", cx="64", cy="160", rx=f(beam_w * 0.9), ry=f(beam_w * 0.25), fill=GOLD, fill_opacity=f(op + 0.1)))
    for k in range(3):
        y = 150 - (i * 22 + k * 44) % 132
        a = 1.0 if 40 < y < 150 else 0.5
        b.append(pline([(52, y + 8), (64, y - 2), (76, y + 8)], INK, 9, stroke_opacity=f(a)))
        b.append(pline([(52, y + 8), (64, y - 2), (76, y + 8)], WHITE, 4, stroke_opacity=f(a)))
    for k, (x, s) in enumerate(((36, 8), (94, 7), (46, 6), (84, 9))):
        y = 156 - ((i + k * 1.6) * 26) % 140
        b.append(sparkle(x, y, s, GOLD, 2))
    return Pic(W, H, b, pivot=(0.5, 120 / H))

def drop_smoke(i):
    """Smoke spreading along the ground (40 under the pivot)."""
    rng = random.Random(90)
    W, H = 288, 160
    gx, gy = 144, 120
    spread = [30, 60, 86, 104, 116, 122][i]
    rr = [22, 26, 28, 26, 22, 16][i]
    op = [None, None, None, None, "0.7", "0.45"][i]
    cs = [(gx, gy - rr * 0.8, rr * 1.15)]
    for s in (-1, 1):
        for k in range(1, 4):
            cs.append((gx + s * spread * k / 3, gy - rr * 0.5 - rng.uniform(0, 8), rr * (1.05 - k * 0.12)))
    b = [cloud(cs, PAPER_S, KHAKI, WHITE if not op else None, 3, op)]
    return Pic(W, H, b, pivot=(0.5, (gy - 40) / H))

def walk_puff(i, variant):
    """Dust kicked up behind the feet (the game mirrors it for a move to -x)."""
    rng = random.Random(100 + variant)
    W, c = 128, 64
    gy = 104
    t = i / 3.0
    b = []
    pts_ = [(40, gy - 4, 9), (26, gy - 8, 6)] if variant == 1 else [(44, gy - 2, 7), (34, gy - 10, 6), (22, gy - 4, 5)]
    cs = [(x - t * 12, y - t * 8, r * (0.6 + t * 0.8)) for x, y, r in pts_]
    op = [None, None, "0.7", "0.4"][i]
    b.append(cloud(cs, PAPER_S, KHAKI if i < 2 else None, None, 3 if i < 3 else 2, op))
    return Pic(W, W, b)

def poof(i):
    rng = random.Random(120)
    W, c = 160, 80
    R = [10, 26, 38, 46, 52][i]
    r = [16, 16, 14, 11, 7][i]
    op = [None, None, None, "0.7", "0.4"][i]
    cs = ring_of(c, c, R, 7, r, rng, 0.15)
    if i < 2:
        cs = [(c, c, R + 4)] + cs
    b = [cloud(cs, WHITE, PAPER_S, None, 3, op)]
    if i in (1, 2):
        b.append(sparkle(c + R + 10, c - R, 7, GOLD, 2))
        b.append(sparkle(c - R - 8, c + R * 0.4, 5, GOLD, 2))
    return Pic(W, W, b, pivot=(0.5, 0.5))

def splat(i, mud=False):
    rng = random.Random(140 + (7 if mud else 0))
    W, c = 128, 64
    fill, shade = (EARTH, EARTH_S) if mud else (UI_RED, RED_S)
    cy = 84 if mud else 60
    b = []
    if i == 0:
        b.append(burst(c, cy, 18, 9, 7, fill, 3))
    else:
        t = i / 4.0
        n = 7
        for k in range(n):
            a = math.radians((-180 + 180 * k / (n - 1)) if mud else (k * 360 / n + 15))
            d = 14 + t * 40
            x, y = c + math.cos(a) * d, cy + math.sin(a) * d * (0.9 if mud else 0.8) + (t * t * 26 if mud else 0)
            r = max(2.5, (7 - t * 4) * (1.2 if k % 2 else 0.9))
            if i < 4 or k % 2:
                b.append(circle(x, y, r, fill, 3))
        if i < 3:
            b.append(path(blob(c, cy, 15 - i * 3, (15 - i * 3) * 0.7, rng, 8, 0.25), fill, 3))
            b.append(el("path", d=blob(c + 2, cy + 2, 8 - i * 2, 5 - i, rng, 6, 0.2), fill=shade))
    if mud and i < 4:
        b.append(el("ellipse", cx="64", cy="92", rx=f(20 + i * 6), ry=f(5 + i), fill="none", stroke=EARTH_S,
                    stroke_width="3", stroke_opacity="0.8"))
    return Pic(W, W, b)

def slash(i):
    """A crescent cut sweeping down across the target."""
    W, c = 160, 80
    R = 54
    spans = [(-70, -40), (-80, 10), (-80, 60), (-40, 80), (10, 90)][i]
    th = [6, 16, 18, 12, 5][i]
    a0, a1 = map(math.radians, spans)
    n = 16
    outer = [(c + math.cos(a0 + (a1 - a0) * k / n) * R, c + math.sin(a0 + (a1 - a0) * k / n) * R) for k in range(n + 1)]
    inner_ = []
    for k in range(n + 1):
        a = a0 + (a1 - a0) * k / n
        w = th * math.sin(math.pi * k / n)
        inner_.append((c + math.cos(a) * (R - w), c + math.sin(a) * (R - w)))
    shape = outer + list(reversed(inner_))
    op = "0.5" if i == 4 else None
    b = [poly(shape, WHITE, 4, fill_opacity=op, stroke_opacity=op)]
    if i in (1, 2):
        for k in (0.3, 0.6):
            a = a0 + (a1 - a0) * k
            b.append(line(c + math.cos(a) * (R + 10), c + math.sin(a) * (R + 10), c + math.cos(a) * (R + 22),
                          c + math.sin(a) * (R + 22), INK, 3))
    return Pic(W, W, b)

def status_badge(i):
    """Paper badge; the game puts an icon in its 'Icon' child."""
    W, c = 112, 56
    b = []
    if i < 2:
        L = [8, 14][i]
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            b.append(line(c + math.cos(a) * 48, c + math.sin(a) * 48, c + math.cos(a) * (48 + L), c + math.sin(a) * (48 + L),
                          INK, 4))
    b.append(rect(c - 42, c - 42, 84, 84, PAPER, 4, rx=18))
    b.append(el("rect", x=f(c - 38), y=f(c + 20), width="76", height="18", rx="12", fill=PAPER_S))
    b.append(el("rect", x=f(c - 36), y=f(c - 36), width="72", height="72", rx="14", fill="none", stroke=WHITE,
                stroke_width="2", stroke_opacity="0.8"))
    return Pic(W, W, b)

# --- decals and battery ----------------------------------------------------------------

def decal(i):
    rng = random.Random(160 + i)
    W, H = 160, 100
    b = [el("path", d=blob(80, 50, 76, 40, rng, 14, 0.25), fill=INK, fill_opacity="0.35")]
    b.append(el("path", d=blob(80, 52, 54, 28, rng, 11, 0.2), fill=INK, fill_opacity="0.45"))
    b.append(el("path", d=blob(82, 54, 26, 13, rng, 8, 0.2), fill=EARTH_S, fill_opacity="0.9"))
    for k in range(9 if i == 1 else 7):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(50, 74)
        b.append(el("path", d=blob(80 + math.cos(a) * d, 50 + math.sin(a) * d * 0.55, rng.uniform(4, 8),
                                   rng.uniform(3, 5), rng, 6, 0.2), fill=INK, fill_opacity="0.4"))
    if i == 2:
        for k in range(5):
            a = rng.uniform(0, 2 * math.pi)
            b.append(line(80 + math.cos(a) * 30, 52 + math.sin(a) * 16, 80 + math.cos(a) * 70, 52 + math.sin(a) * 36, INK, 3,
                          stroke_opacity="0.35"))
    b.append(el("circle", cx="70", cy="50", r="3", fill=FIRE2, fill_opacity="0.8"))
    b.append(el("circle", cx="92", cy="56", r="2", fill=FIRE1, fill_opacity="0.8"))
    return Pic(W, H, b)

def battery(full):
    W = 64
    b = [rect(10, 18, 40, 28, STEEL, 3, rx=5), rect(50, 26, 6, 12, STEEL_S, 3, rx=2)]
    if full:
        for k in range(4):
            b.append(rect(15 + k * 8.5, 23, 6, 18, UI_GREEN, 2, rx=1.5))
        b.append(poly([(34, 12), (26, 32), (32, 32), (28, 52), (40, 28), (33, 28), (38, 12)], FIRE1, 3))
    else:
        b.append(rect(15, 23, 6, 18, UI_RED, 2, rx=1.5))
        for k in range(1, 4):
            b.append(el("rect", x=f(15 + k * 8.5), y="23", width="6", height="18", rx="1.5", fill=STEEL_S))
        b.append(line(12, 52, 52, 12, INK, 8))
        b.append(line(12, 52, 52, 12, UI_RED, 4))
    return Pic(W, W, b)
