from svglib import *
from tiles import tuft

C = 128

def landmine():
    rng = random.Random(1)
    b = []
    b.append(el("path", d=blob(64, 76, 34, 13, rng, n=9, jitter=0.12), fill=EARTH_S))
    b.append(ellipse(64, 70, 28, 11, STEEL, 4))
    b.append(el("ellipse", cx="64", cy="73", rx="22", ry="5", fill=STEEL_S))
    b.append(ellipse(64, 66, 15, 6, STEEL_L, 3))
    b.append(rect(59, 57, 10, 8, UI_RED, 3, rx=2))
    # loose soil heaped over the near rim
    b.append(path("M36 76 Q50 72 58 80 Q66 74 76 79 Q84 72 94 76 Q86 88 64 88 Q42 88 36 76 Z", EARTH, 3))
    b.append(el("circle", cx="48", cy="80", r="2", fill=EARTH_S))
    b.append(el("circle", cx="80", cy="81", r="2", fill=EARTH_S))
    return Pic(C, C, b)

def barbwire():
    """A section of a wire run along the column: coils between two posts; stacked cells read as one run."""
    b = []
    b.append(el("rect", x="30", y="0", width="68", height="128", fill=INK, fill_opacity="0.1"))
    def post(x, y):
        return [shadow(x + 2, y + 1, 8, 3), line(x, y, x, y - 34, INK, 9), line(x, y, x, y - 34, EARTH, 4)]
    b += post(38, 44) + post(90, 104)
    for k in range(5):
        y = 12.8 + k * 25.6
        b.append(ellipse(64, y, 31, 10, "none", 0, stroke=INK, stroke_width=3))
        b.append(el("path", d="M34 %s Q46 %s 64 %s" % (f(y - 3), f(y - 10), f(y - 10)), fill="none", stroke=STEEL_L,
                    stroke_width=2, stroke_linecap="round"))
        for x, dy in ((42, -7), (84, 7)):
            b.append(line(x - 3, y + dy - 3, x + 3, y + dy + 3, INK, 2))
            b.append(line(x - 3, y + dy + 3, x + 3, y + dy - 3, INK, 2))
    b += post(90, 40) + post(38, 100)
    return Pic(C, C, b)

def mud_puddle():
    rng = random.Random(3)
    b = []
    b.append(el("path", d=blob(64, 68, 52, 30, rng, n=12, jitter=0.14), fill=EARTH, stroke=INK, stroke_width=3,
                stroke_linejoin="round"))
    b.append(el("path", d=blob(66, 70, 42, 22, rng, n=11, jitter=0.14), fill=EARTH_S))
    b.append(el("path", d=blob(70, 74, 26, 11, rng, n=9, jitter=0.1), fill=INK, fill_opacity="0.25"))
    # wet shine, upper left
    b.append(path("M36 62 Q44 54 58 54", "none", 0, stroke=PAPER_S, stroke_width=4, stroke_linecap="round",
                  stroke_opacity="0.8"))
    b.append(path("M70 80 Q80 84 92 80", "none", 0, stroke=PAPER_S, stroke_width=3, stroke_linecap="round",
                  stroke_opacity="0.5"))
    for x, y, r in ((84, 62, 4), (50, 80, 3), (94, 72, 2.5)):
        b.append(circle(x, y, r, EARTH, 2))
        b.append(el("circle", cx=f(x - r * 0.3), cy=f(y - r * 0.3), r=f(r * 0.35), fill=PAPER_S))
    # splashed clods around
    for x, y in ((18, 56), (110, 84), (104, 46)):
        b.append(path(blob(x, y, 5, 3.5, rng, n=6, jitter=0.2), EARTH_S, 2))
    return Pic(C, C, b)

def flame(cx, base, h, w, sway, layer):
    """One tongue of flame: three nested shapes from outer red to a yellow core."""
    out = []
    for k, (col, s) in enumerate(((FIRE3, 1.0), (FIRE2, 0.7), (FIRE1, 0.4))):
        if k == 0:
            a = dict(stroke=INK, stroke_width=4, stroke_linejoin="round")
        else:
            a = {}
        hh, ww = h * s, w * s
        tipx = cx + sway * s
        d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx - ww), f(base), f(cx - ww * 1.2), f(base - hh * 0.45), f(cx - ww * 0.3), f(base - hh * 0.7),
            f(tipx - ww * 0.1), f(base - hh * 0.85), f(tipx), f(base - hh),
            f(cx + ww * 0.9), f(base - hh * 0.55), f(cx + ww * 1.1), f(base - hh * 0.3),
            f(cx + ww * 1.1), f(base), f(cx), f(base + ww * 0.15)))
        out.append(el("path", d=d, fill=col, **a))
    return "".join(out)

def fire_frame(i):
    rng = random.Random(4)
    b = [el("path", d=blob(64, 92, 46, 16, rng, n=10, jitter=0.15), fill=INK, fill_opacity="0.35")]
    b.append(el("path", d=blob(64, 94, 30, 9, rng, n=8, jitter=0.15), fill=EARTH_S))
    hs = [(38, 94, 52, 16), (88, 96, 48, 15), (63, 100, 74, 22)]
    sw = [(-6, 5, -3), (4, -5, 6), (0, 7, -6), (-4, -2, 4)][i]
    hk = [(1.0, 0.9, 1.0), (0.85, 1.05, 0.92), (1.05, 0.85, 1.06), (0.92, 1.0, 0.96)][i]
    for (x, base, h, w), s, k in zip(hs, sw, hk):
        b.append(flame(x, base, h * k, w, s, 0))
    # sparks
    for x, y in [((30, 40), (98, 34)), ((44, 30), (92, 44)), ((36, 44), (84, 26)), ((50, 36), (100, 40))][i]:
        b.append(circle(x, y, 3, FIRE1, 2))
    # embers in the ash
    for x in (34, 52, 80, 96):
        b.append(el("circle", cx=f(x), cy=f(100 + (x % 3)), r="2.5", fill=FIRE2))
    return Pic(C, C, b)

# --- board markers -----------------------------------------------------------------------

def range_marker():
    return Pic(C, C, [rect(6, 6, 116, 116, WHITE, 0, rx=14, fill_opacity="0.22"),
                      rect(6, 6, 116, 116, "none", 0, rx=14, stroke=INK, stroke_width=8, stroke_opacity="0.35"),
                      rect(6, 6, 116, 116, "none", 0, rx=14, stroke=WHITE, stroke_width=4, stroke_opacity="0.95")])

def clip_line(x1, y1, x2, y2, lo, hi):
    """Clips a segment to the square [lo, hi]^2 (Liang-Barsky)."""
    dx, dy = x2 - x1, y2 - y1
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x1 - lo), (dx, hi - x1), (-dy, y1 - lo), (dy, hi - y1)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 >= t1:
        return None
    return x1 + dx * t0, y1 + dy * t0, x1 + dx * t1, y1 + dy * t1

def range_marker_disabled():
    b = [rect(6, 6, 116, 116, STEEL_S, 0, rx=14, fill_opacity="0.35")]
    for k in range(-6, 8):
        c = clip_line(k * 20, 128, k * 20 + 128, 0, 14, 114)
        if c:
            b.append(line(*c, stroke=STEEL_L, sw=4, stroke_opacity="0.55"))
    b.append(rect(6, 6, 116, 116, "none", 0, rx=14, stroke=INK, stroke_width=8, stroke_opacity="0.3"))
    b.append(rect(6, 6, 116, 116, "none", 0, rx=14, stroke=STEEL_L, stroke_width=4, stroke_opacity="0.85"))
    return Pic(C, C, b)

def selected_marker():
    b = []
    L = 30
    corners = [((6, 6 + L), (6, 6), (6 + L, 6)), ((122 - L, 6), (122, 6), (122, 6 + L)),
               ((122, 122 - L), (122, 122), (122 - L, 122)), ((6 + L, 122), (6, 122), (6, 122 - L))]
    for c in corners:
        b.append(pline(c, INK, 14))
    for c in corners:
        b.append(pline(c, GOLD, 7))
    for c in corners:
        b.append(pline([(c[0][0] * 0.9 + c[1][0] * 0.1, c[0][1] * 0.9 + c[1][1] * 0.1), c[1]], WHITE, 2,
                       stroke_opacity="0.7"))
    return Pic(C, C, b)
