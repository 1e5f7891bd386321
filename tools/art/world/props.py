from svglib import *
from tiles import tuft, pebble, rock

def prop(w, h, body, ground, cx=None):
    """Pivot so that the ground line stands 40 units below the cell centre, like the units' feet."""
    cx = w / 2 if cx is None else cx
    return Pic(w, h, body, pivot=(cx / w, (ground - 40) / h))

def planks_h(x, y, w, h, n, fill=KHAKI, shade=KHAKI_S):
    b = [rect(x, y, w, h, fill, 4)]
    for k in range(1, n):
        yy = y + h * k / n
        b.append(line(x + 3, yy, x + w - 3, yy, shade, 2))
    return b

def watchtower():
    W, H, G = 176, 288, 272
    b = [shadow(88, G, 72, 12)]
    # legs and braces
    for x1, x2 in ((34, 48), (142, 128)):
        b.append(poly([(x1 - 5, G), (x1 + 5, G), (x2 + 5, 118), (x2 - 5, 118)], EARTH, 4))
    b.append(pline([(46, 128), (130, 200), (50, 200), (126, 262)], EARTH_S, 5))
    b.append(pline([(46, 128), (130, 200), (50, 200), (126, 262)], INK, 2, stroke_opacity="0.5"))
    b.append(pline([(130, 128), (46, 200), (128, 200)], EARTH_S, 5))
    # ladder
    b.append(line(100, 120, 110, G - 2, INK, 4))
    b.append(line(118, 120, 128, G - 2, INK, 4))
    for k in range(7):
        y = 138 + k * 20
        b.append(line(102 + (y - 120) * 10 / 150, y, 120 + (y - 120) * 10 / 150, y, KHAKI, 4))
    # deck and hut
    b += planks_h(20, 68, 136, 48, 3)
    b.append(rect(34, 72, 108, 20, INK, 0, fill_opacity="0.8"))  # lookout opening
    b.append(rect(26, 112, 124, 12, EARTH, 4, rx=2))
    b.append(line(88, 68, 88, 112, INK, 4))
    # sandbag sill
    for k in range(4):
        b.append(rect(32 + k * 28, 86, 28, 14, KHAKI, 3, rx=6))
    # roof: corrugated sheet on a frame
    b.append(line(26, 68, 26, 40, INK, 4))
    b.append(line(150, 68, 150, 40, INK, 4))
    b.append(poly([(8, 44), (88, 14), (168, 44), (160, 52), (88, 26), (16, 52)], OLIVE, 4))
    b.append(poly([(22, 48), (88, 22), (154, 48)], OLIVE_S, 0))
    b.append(poly([(8, 44), (88, 14), (88, 22), (16, 52)], OLIVE_L, 0, fill_opacity="0.6"))
    b.append(poly([(8, 44), (88, 14), (168, 44), (160, 52), (88, 26), (16, 52)], "none", 4))
    # pennant
    b.append(line(88, 14, 88, -0 + 2, INK, 3))
    b.append(poly([(89, 2), (110, 2), (110, 14), (89, 14)], PAPER, 3))
    return prop(W, H, b, G)

def crate_box(x, y, w, h, fill=KHAKI, shade=KHAKI_S):
    b = [rect(x, y, w, h, fill, 4, rx=2)]
    b.append(rect(x + 4, y + h * 0.62, w - 8, h * 0.3, shade, 0))
    b.append(rect(x + 2, y + 2, w - 4, 7, fill, 0))
    b.append(line(x + 3, y + 9, x + w - 3, y + 9, INK, 2))
    b.append(pline([(x + 9, y + 13), (x + w - 9, y + h - 5)], INK, 3))
    b.append(rect(x + 2, y + 2, w - 4, h - 4, "none", 0))
    b.append(rect(x, y, w, h, "none", 4, rx=2))
    return b

def crate():
    b = [shadow(66, 104, 42, 8)]
    b += crate_box(30, 52, 68, 54)
    return prop(128, 128, b, 104)

def crate2():
    # two steel ammo boxes stacked
    b = [shadow(64, 104, 44, 8)]
    def box(x, y, w, h):
        return [rect(x, y, w, h, OLIVE, 4, rx=3), rect(x + 4, y + h * 0.6, w - 8, h * 0.3, OLIVE_S, 0),
                rect(x - 2, y - 4, w + 4, 8, OLIVE_S, 4, rx=2), rect(x + w / 2 - 9, y - 10, 18, 6, STEEL, 3, rx=2),
                rect(x + 8, y + 10, 14, 8, PAPER, 2)]
    b += box(24, 78, 80, 26)
    b += box(34, 48, 62, 24)
    return prop(128, 128, b, 104)

def crate3():
    # big crate with a small one on top, tarp over a corner
    b = [shadow(64, 106, 52, 9)]
    b += crate_box(14, 56, 64, 50)
    b += crate_box(76, 70, 44, 36, KHAKI, KHAKI_S)
    b += crate_box(28, 24, 40, 32)
    b.append(path("M14 58 Q30 50 44 60 L40 86 Q26 80 14 88 Z", OLIVE, 4))
    b.append(path("M18 70 Q28 66 40 72 L40 86 Q26 80 16 86 Z", OLIVE_S, 0))
    return prop(128, 128, b, 106)

def barrel():
    b = [shadow(64, 104, 28, 7)]
    b.append(path("M42 48 L42 98 Q64 108 86 98 L86 48 Z", OLIVE, 0))
    b.append(path("M70 50 L86 48 L86 98 Q78 102 70 103 Z", OLIVE_S, 0))
    b.append(path("M46 50 L52 50 L52 100 L46 98 Z", OLIVE_L, 0, fill_opacity="0.7"))
    for y in (64, 84):
        b.append(path("M42 %d Q64 %d 86 %d" % (y, y + 7, y), "none", 3))
    b.append(path("M42 48 L42 98 Q64 108 86 98 L86 48", "none", 4))
    b.append(ellipse(64, 48, 22, 7, OLIVE_S, 4))
    b.append(ellipse(72, 47, 4, 2, STEEL, 2))
    return prop(128, 128, b, 104)

def tent(i):
    if i == 1:
        W, H, G = 192, 144, 122
        b = [shadow(96, G, 84, 10)]
        # guy ropes and pegs
        b.append(line(12, G, 60, 42, INK, 2))
        b.append(line(180, G, 134, 42, INK, 2))
        # ridge tent: front triangle + side roof
        b.append(poly([(58, 40), (140, 40), (178, G - 2), (34, G - 2)], OLIVE, 4))
        b.append(poly([(98, 40), (140, 40), (178, G - 2), (112, G - 2)], OLIVE_S, 0))
        b.append(poly([(58, 40), (98, 40), (70, 62), (48, 70)], OLIVE_L, 0, fill_opacity="0.5"))
        b.append(poly([(58, 40), (140, 40), (178, G - 2), (34, G - 2)], "none", 4))
        b.append(poly([(58, 40), (22, G - 2), (94, G - 2)], OLIVE, 4))
        b.append(poly([(58, 52), (44, G - 2), (72, G - 2)], INK, 0, fill_opacity="0.85"))
        b.append(poly([(58, 52), (72, G - 2), (84, G - 2), (62, 60)], OLIVE_L, 3))
        b.append(line(58, 30, 58, 40, INK, 4))
        for x in (12, 180):
            b.append(line(x, G - 4, x, G + 4, EARTH_S, 4))
        b.append(rect(108, 74, 22, 14, KHAKI, 3, rx=2))
        return prop(W, H, b, G)
    W, H, G = 224, 176, 156
    b = [shadow(112, G, 100, 11)]
    b.append(line(10, G, 44, 66, INK, 2))
    b.append(line(214, G, 180, 66, INK, 2))
    # walls
    b.append(rect(34, 86, 156, G - 86, KHAKI, 4))
    b.append(rect(112, 88, 76, G - 90, KHAKI_S, 0))
    # roof
    b.append(poly([(20, 92), (70, 36), (154, 36), (204, 92)], KHAKI, 4))
    b.append(poly([(112, 36), (154, 36), (204, 92), (112, 92)], KHAKI_S, 0))
    b.append(poly([(20, 92), (70, 36), (154, 36), (204, 92)], "none", 4))
    b.append(line(28, 92, 196, 92, INK, 4))
    # open flap
    b.append(poly([(78, 96), (114, 96), (114, G - 2), (78, G - 2)], INK, 0, fill_opacity="0.85"))
    b.append(poly([(78, 96), (96, 96), (72, G - 2), (62, G - 2)], KHAKI, 3))
    b.append(line(52, 96, 52, G - 4, KHAKI_S, 3))
    b.append(line(170, 96, 170, G - 4, INK, 2))
    # a map table inside
    b.append(rect(86, 124, 24, 6, EARTH, 2))
    for x in (10, 214):
        b.append(line(x, G - 4, x, G + 4, EARTH_S, 4))
    b.append(line(112, 18, 112, 36, INK, 3))
    b.append(poly([(113, 18), (134, 18), (134, 30), (113, 30)], OLIVE_L, 3))
    return prop(W, H, b, G)

def barracks():
    W, H, G = 336, 208, 188
    b = [shadow(168, G, 156, 12)]
    # walls of planks
    b += planks_h(22, 84, 292, G - 84, 5)
    b.append(rect(24, 150, 288, G - 152, KHAKI_S, 0))
    b.append(rect(22, 84, 292, G - 84, "none", 4))
    # windows and door
    for x in (46, 114, 226, 270):
        b.append(rect(x, 104, 30, 26, INK, 4, fill_opacity="0.85"))
        b.append(line(x + 15, 104, x + 15, 130, EARTH, 3))
        b.append(rect(x - 4, 130, 38, 6, EARTH, 3))
    b.append(rect(164, 108, 40, G - 108, EARTH_S, 4))
    b.append(rect(170, 114, 28, 24, EARTH, 0))
    b.append(circle(194, 150, 3, GOLD, 2))
    b.append(rect(158, 104, 52, 6, EARTH, 3))
    # corrugated roof
    b.append(poly([(6, 90), (44, 40), (292, 40), (330, 90)], STEEL, 4))
    b.append(poly([(44, 40), (292, 40), (312, 66), (24, 66)], STEEL_L, 0, fill_opacity="0.45"))
    for x in range(30, 320, 14):
        b.append(line(x, 86, x + (168 - x) * 0.12 + (x - 168) * 0.0, 46, STEEL_S, 2))
    b.append(poly([(6, 90), (44, 40), (292, 40), (330, 90)], "none", 4))
    b.append(line(8, 92, 328, 92, INK, 4))
    # stovepipe
    b.append(rect(240, 14, 14, 30, STEEL_S, 4))
    b.append(rect(236, 10, 22, 8, STEEL, 3))
    # sandbags along the front
    for k in range(5):
        b.append(rect(26 + k * 26, G - 18, 28, 16, KHAKI, 3, rx=7))
    for k in range(3):
        b.append(rect(236 + k * 26, G - 18, 28, 16, KHAKI, 3, rx=7))
    return prop(W, H, b, G)

def command_bunker():
    W, H, G = 288, 192, 172
    b = [shadow(144, G, 132, 12)]
    # antenna
    b.append(line(214, 70, 214, 8, INK, 4))
    b.append(line(206, 22, 222, 22, INK, 3))
    b.append(line(208, 36, 220, 36, INK, 3))
    b.append(pline([(214, 8), (250, 70)], INK, 2))
    # concrete body
    b.append(path("M20 %d L28 86 Q34 70 52 68 L236 68 Q254 70 260 86 L268 %d Z" % (G, G), PAPER_S, 4))
    b.append(path("M144 70 L236 68 Q254 70 260 86 L268 %d L144 %d Z" % (G, G), STEEL_L, 0))
    b.append(rect(30, 86, 228, 10, WHITE, 0, fill_opacity="0.35"))
    b.append(path("M20 %d L28 86 Q34 70 52 68 L236 68 Q254 70 260 86 L268 %d Z" % (G, G), "none", 4))
    # firing slit and steel door
    b.append(rect(54, 98, 130, 16, INK, 4, rx=4))
    b.append(rect(200, 106, 40, G - 106, STEEL, 4, rx=3))
    b.append(rect(204, 110, 14, G - 112, STEEL_S, 0))
    for y in (118, 150):
        b.append(line(204, y, 236, y, INK, 2))
    # camo net on the roof
    b.append(path("M30 86 Q60 60 100 70 Q130 58 170 70 Q150 84 120 80 Q80 92 30 86 Z", OLIVE, 3))
    b.append(path("M60 78 Q84 70 108 76 Q90 84 60 78 Z", OLIVE_S, 0))
    # sandbags
    for k in range(6):
        b.append(rect(22 + k * 28, G - 20, 30, 18, KHAKI, 3, rx=8))
    for k in range(4):
        b.append(rect(34 + k * 28, G - 34, 30, 16, KHAKI, 3, rx=7))
    return prop(W, H, b, G)

def concrete_road():
    # flat; runs from the front edge of cell 16 six cells to the right; laid on the ground, not standing
    W, H = 768, 112
    b = [rect(0, 8, W, 96, STEEL, 0)]
    b.append(rect(0, 70, W, 34, STEEL_S, 0, fill_opacity="0.6"))
    for x in range(0, W, 128):
        b.append(line(x + 2, 12, x + 2, 100, STEEL_S, 3))
        b.append(line(x + 4, 12, x + 4, 100, STEEL_L, 2))
    b.append(line(0, 56, W, 56, STEEL_S, 2))
    rng = random.Random(700)
    for x in (70, 300, 520, 690):
        p = [(x, 20)]
        for k in range(4):
            p.append((p[-1][0] + rng.uniform(-10, 14), p[-1][1] + rng.uniform(10, 16)))
        b.append(pline(p, INK, 2, stroke_opacity="0.5"))
    b.append(line(0, 8, W, 8, INK, 4))
    b.append(line(0, 104, W, 104, INK, 4))
    b.append(rect(0, 104, W, 6, INK, 0, fill_opacity="0.25"))
    for x in (30, 220, 460, 610):
        b.append(tuft(x, 10, 0.9, GRASS))
    return Pic(W, H, b, pivot=(1.5 * 128 / W, 0.5))

def rock_cluster(i):
    rng = random.Random(800 + i)
    if i == 1:
        b = [shadow(64, 104, 48, 9)]
        b.append(rock(46, 84, 24, 20, rng))
        b.append(rock(84, 92, 18, 13, rng))
        b.append(rock(60, 100, 10, 7, rng))
        return prop(128, 128, b, 104)
    b = [shadow(80, 108, 62, 10)]
    b.append(path("M26 106 L34 58 L62 36 L104 40 L130 72 L136 106 Z", STEEL, 4))
    b.append(path("M84 48 L104 42 L128 72 L134 104 L90 104 Z", STEEL_S, 0))
    b.append(path("M40 60 L62 42 L84 44 L60 58 Z", STEEL_L, 0))
    b.append(path("M26 106 L34 58 L62 36 L104 40 L130 72 L136 106 Z", "none", 4))
    b.append(pline([(70, 60), (80, 78), (76, 96)], INK, 2))
    b.append(path("M56 42 Q70 30 90 40 Q74 46 56 42 Z", OLIVE, 3))
    b.append(tuft(30, 108, 1.1, KHAKI_S))
    b.append(tuft(128, 108, 1.0, KHAKI_S))
    return prop(160, 128, b, 106, 80)

def branch(x, y, ang, length, width, depth, rng, out):
    x2 = x + math.cos(math.radians(ang)) * length
    y2 = y - math.sin(math.radians(ang)) * length
    out.append(("l", x, y, x2, y2, width))
    if depth > 0:
        for da in (rng.uniform(18, 34), -rng.uniform(18, 34)):
            branch(x2, y2, ang + da, length * rng.uniform(0.55, 0.72), max(2.5, width * 0.6), depth - 1, rng, out)

def dead_tree(i):
    rng = random.Random(900 + i)
    segs = []
    if i == 1:
        W, H, G = 160, 192, 176
        branch(80, G - 2, 90, 60, 13, 3, rng, segs)
    elif i == 2:
        W, H, G = 128, 160, 144
        # snapped trunk with one branch
        segs.append(("l", 64, G - 2, 62, G - 70, 16))
        branch(62, G - 52, 40, 36, 7, 1, rng, segs)
    else:
        W, H, G = 176, 192, 176
        branch(76, G - 2, 72, 58, 12, 3, rng, segs)
    b = [shadow(W / 2 - (4 if i == 3 else 0), G, 34, 7)]
    # outline pass, then fill pass: one ink line around the whole tree
    for _, x1, y1, x2, y2, w in segs:
        b.append(line(x1, y1, x2, y2, INK, w + 8))
    for _, x1, y1, x2, y2, w in segs:
        b.append(line(x1, y1, x2, y2, EARTH, w))
    for _, x1, y1, x2, y2, w in segs:
        if w > 6:
            b.append(line(x1 + w * 0.22, y1, x2 + w * 0.22, y2, EARTH_S, w * 0.45))
    if i == 2:
        b.append(poly([(54, G - 72), (60, G - 84), (64, G - 74), (70, G - 86), (72, G - 70)], EARTH, 3))
    # root flare
    gx = segs[0][1]
    b.append(poly([(gx - 16, G), (gx - 7, G - 18), (gx + 7, G - 18), (gx + 16, G)], EARTH, 4))
    b.append(poly([(gx + 1, G - 16), (gx + 7, G - 16), (gx + 13, G - 2), (gx + 3, G - 2)], EARTH_S, 0))
    b.append(tuft(gx - 26, G + 1, 1.0, KHAKI_S))
    return prop(W, H, b, G, gx)
