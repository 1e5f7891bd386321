"""Campaign map pieces. One SVG unit is one unit of the map layout (columns 250 apart, prop tiles 64)."""
from svglib import *
from tiles import tuft
from fx import cloud

def plate(rim, face, inner, W=128):
    c = W / 2
    return [el("ellipse", cx=f(c + 3), cy=f(c + 8), rx="56", ry="52", fill=INK, fill_opacity="0.25"),
            circle(c, c, 57, rim, 4), circle(c, c, 47, face, 4),
            el("path", d="M%s %s A45 45 0 0 0 %s %s A47 47 0 0 1 %s %s Z" % (f(c - 45), f(c + 8), f(c + 45), f(c + 8),
                                                                              f(c - 45), f(c + 8)), fill=inner),
            el("circle", cx=f(c), cy=f(c), r="52", fill="none", stroke=WHITE, stroke_width="2", stroke_opacity="0.6")]

def map_node():          # today's choices: bright, gold rim
    return Pic(128, 128, plate(GOLD, PAPER, PAPER_S))

def enemy_node():        # days ahead: muted, steel rim, red notches
    b = plate(STEEL, PAPER_S, KHAKI)
    for a in (-90, 30, 150):
        x, y = 64 + math.cos(math.radians(a)) * 57, 64 + math.sin(math.radians(a)) * 57
        b.append(poly(star(x, y, 8, 8, 3, a + 180)[::2], UI_RED, 3))
    return Pic(128, 128, b)

def ally_node():         # days behind: won ground, olive rim, blue ring
    b = plate(OLIVE, PAPER_S, KHAKI)
    b.append(circle(64, 64, 57, "none", 0, stroke=BLUE, stroke_width=4))
    return Pic(128, 128, b)

def empty_node():        # yesterday: where the pawn stands
    return Pic(48, 48, [el("ellipse", cx="25", cy="27", rx="15", ry="13", fill=INK, fill_opacity="0.25"),
                        circle(24, 24, 14, KHAKI, 4), circle(24, 24, 6, INK, 0)])

def path_dot(lit):
    if lit:
        return Pic(24, 24, [circle(12, 12, 8, GOLD, 3), el("circle", cx="10", cy="10", r="3", fill=WHITE, fill_opacity="0.8")])
    return Pic(24, 24, [el("circle", cx="12", cy="12", r="7", fill=INK, fill_opacity="0.45")])

def path_segment():
    b = []
    for k in range(4):
        b.append(rect(4 + k * 32, 5, 20, 6, INK, 0, rx=3, fill_opacity="0.55"))
    return Pic(128, 16, b)

def lake():
    rng = random.Random(1)
    W, H = 192, 128
    # grey-green water: blue stays a team cue
    b = [path(blob(96, 66, 84, 48, rng, 12, 0.15), STEEL_L, 4), el("path", d=blob(102, 74, 62, 30, rng, 10, 0.15), fill=STEEL)]
    for x, y, w in ((60, 50, 24), (110, 44, 18), (120, 88, 22)):
        b.append(line(x, y, x + w, y, WHITE, 3, stroke_opacity="0.7"))
    for x, y in ((22, 60), (170, 84), (60, 108)):
        b.append(tuft(x, y, 1.2, GRASS_S))
    return Pic(W, H, b)

def mountain():
    W, H = 192, 160
    b = [el("ellipse", cx="100", cy="146", rx="84", ry="10", fill=INK, fill_opacity="0.2")]
    b.append(poly([(10, 146), (70, 34), (96, 62), (124, 16), (184, 146)], KHAKI, 4))
    b.append(poly([(124, 16), (184, 146), (120, 146), (112, 90)], KHAKI_S, 0))
    b.append(poly([(70, 34), (96, 62), (84, 140), (40, 146)], KHAKI_S, 0, fill_opacity="0.5"))
    b.append(poly([(10, 146), (70, 34), (96, 62), (124, 16), (184, 146)], "none", 4))
    b.append(poly([(108, 42), (124, 16), (142, 50), (132, 44), (124, 54), (116, 44)], WHITE, 3))
    b.append(poly([(58, 56), (70, 34), (82, 50), (74, 48), (68, 58)], WHITE, 3))
    return Pic(W, H, b)

def tree_shape(x, ground, h, rng):
    b = [el("ellipse", cx=f(x + 3), cy=f(ground), rx=f(h * 0.32), ry=f(h * 0.08), fill=INK, fill_opacity="0.25"),
         rect(x - 4, ground - h * 0.3, 8, h * 0.3, EARTH, 3)]
    b.append(cloud([(x, ground - h * 0.62, h * 0.3), (x - h * 0.18, ground - h * 0.45, h * 0.22),
                    (x + h * 0.18, ground - h * 0.45, h * 0.22)], GRASS, GRASS_S, GRASS_L, 4))
    return "".join(b)

def conifer(x, ground, h):
    b = [el("ellipse", cx=f(x + 3), cy=f(ground), rx=f(h * 0.28), ry=f(h * 0.07), fill=INK, fill_opacity="0.25"),
         rect(x - 3, ground - h * 0.2, 6, h * 0.2, EARTH, 3)]
    p = [(x, ground - h), (x + h * 0.22, ground - h * 0.55), (x + h * 0.14, ground - h * 0.55), (x + h * 0.3, ground - h * 0.2),
         (x - h * 0.3, ground - h * 0.2), (x - h * 0.14, ground - h * 0.55), (x - h * 0.22, ground - h * 0.55)]
    b.append(poly(p, OLIVE, 4))
    b.append(el("polygon", points=pts([(x, ground - h * 0.98), (x + h * 0.2, ground - h * 0.56), (x + h * 0.12, ground - h * 0.56),
                                      (x + h * 0.28, ground - h * 0.22), (x + 2, ground - h * 0.22)]), fill=OLIVE_S))
    return "".join(b)

def tree():
    return Pic(64, 80, [tree_shape(32, 74, 68, random.Random(1))])

def trees():
    rng = random.Random(2)
    return Pic(128, 96, [tree_shape(36, 84, 64, rng), conifer(86, 70, 62), tree_shape(70, 92, 58, rng)])

def trees2():
    return Pic(128, 96, [conifer(30, 80, 66), conifer(62, 70, 72), conifer(98, 84, 60), conifer(72, 92, 50)])

def pawn():
    """A board-game figure of an allied trooper carrying the square pennant."""
    W, H = 96, 112
    b = [el("ellipse", cx="50", cy="102", rx="30", ry="8", fill=INK, fill_opacity="0.25")]
    b.append(ellipse(48, 98, 26, 8, KHAKI_S, 4))
    b.append(rect(22, 90, 52, 8, KHAKI, 0))
    b.append(ellipse(48, 90, 26, 8, KHAKI, 4))
    # pennant pole and flag
    b.append(line(66, 86, 66, 10, INK, 4))
    b.append(poly([(68, 10), (92, 10), (92, 30), (68, 30)], BLUE, 4))
    b.append(poly([(68, 24), (92, 24), (92, 30), (68, 30)], BLUE_S, 0))
    b.append(poly([(68, 10), (92, 10), (92, 30), (68, 30)], "none", 4))
    # body
    b.append(path("M30 88 L32 58 Q34 46 48 46 Q62 46 64 58 L66 88 Z", OLIVE, 4))
    b.append(path("M48 48 Q60 48 62 58 L64 86 L48 86 Z", OLIVE_S, 0))
    b.append(path("M30 88 L32 58 Q34 46 48 46 Q62 46 64 58 L66 88 Z", "none", 4))
    b.append(rect(58, 58, 12, 9, SKIN, 3, rx=4))
    # head and helmet with the round insignia
    b.append(circle(48, 36, 11, SKIN, 4))
    b.append(path("M32 34 Q34 16 48 16 Q62 16 64 34 Z", OLIVE, 4))
    b.append(circle(48, 26, 4.5, BLUE, 2))
    return Pic(W, H, b, pivot=(0.5, 98 / H))

def paper():
    """Seamless 512 map paper: fibres, stains and a faint survey grid every 64."""
    W = 512
    rng = random.Random(7)
    b = [rect(0, 0, W, W, PAPER, 0)]
    for _ in range(9):
        x, y, rx, ry = rng.uniform(0, W), rng.uniform(0, W), rng.uniform(50, 110), rng.uniform(36, 70)
        s = rng.random()
        b.append(wrap(lambda X, Y, rx=rx, ry=ry, s=s: el("path", d=blob(X, Y, rx, ry, random.Random(s), 10, 0.25), fill=PAPER_S,
                                                        fill_opacity="0.16"), W, W, x, y, max(rx, ry) * 1.3))
    for k in range(0, W, 64):
        b.append(line(k + 0.5, 0, k + 0.5, W, KHAKI, 1.5, stroke_opacity="0.25", stroke_linecap="butt"))
        b.append(line(0, k + 0.5, W, k + 0.5, KHAKI, 1.5, stroke_opacity="0.25", stroke_linecap="butt"))
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, W)
        a = rng.uniform(0, math.pi)
        L = rng.uniform(6, 16)
        b.append(wrap(lambda X, Y, a=a, L=L: line(X, Y, X + math.cos(a) * L, Y + math.sin(a) * L, KHAKI_S, 1,
                                                   stroke_opacity="0.3"), W, W, x, y, 18))
    return Pic(W, W, b)
