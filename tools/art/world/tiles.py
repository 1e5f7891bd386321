from svglib import *

C = 128

def tuft(x, y, s=1.0, fill=GRASS_S, op=None):
    p = [(-7, 0), (-5, -7), (-3, -1), (0, -10), (3, -1), (5, -7), (7, 0)]
    return el("polygon", points=pts([(x + a * s, y + b * s) for a, b in p]), fill=fill, fill_opacity=op)

def blades(x, y, s=1.0, fill=GRASS_L):
    p = [(-4, 0), (-3, -6), (-1, 0), (1, -8), (3, 0)]
    return el("polygon", points=pts([(x + a * s, y + b * s) for a, b in p]), fill=fill)

def pebble(x, y, r, rng, fill=STEEL_L, shade=STEEL, sw=2):
    d = blob(x, y, r, r * 0.7, rng, n=7, jitter=0.2)
    return path(d, fill, sw) + el("path", d=blob(x + r * 0.15, y + r * 0.25, r * 0.7, r * 0.35, rng, n=6, jitter=0.1),
                                  fill=shade)

def scatter(rng, n, lo=6, hi=122, avoid=None):
    out = []
    tries = 0
    while len(out) < n and tries < 400:
        tries += 1
        x, y = rng.uniform(lo, hi), rng.uniform(lo, hi)
        if avoid and avoid(x, y):
            continue
        if all((x - a) ** 2 + (y - b) ** 2 > 18 ** 2 for a, b in out):
            out.append((x, y))
    return out

def grass_base(seed, base=GRASS_L, shade=GRASS, light=GRASS_S, n=7, avoid=None, grid=True):
    rng = random.Random(seed)
    b = [rect(0, 0, C, C, base, 0)]
    # soft darker patches, wrapped so neighbours join
    for _ in range(3):
        x, y = rng.uniform(0, C), rng.uniform(0, C)
        rx, ry = rng.uniform(16, 26), rng.uniform(9, 14)
        d_fn = lambda X, Y, rx=rx, ry=ry, s=rng.random(): el("path", d=blob(X, Y, rx, ry, random.Random(s)), fill=shade,
                                                            fill_opacity="0.35")
        b.append(wrap(d_fn, C, C, x, y, max(rx, ry) + 4))
    for x, y in scatter(rng, n, avoid=avoid):
        s = rng.uniform(0.8, 1.25)
        b.append(wrap(lambda X, Y, s=s: tuft(X, Y, s, shade), C, C, x, y, 10))
        if rng.random() < 0.5:
            b.append(wrap(lambda X, Y, s=s: blades(X - 2, Y + 1, s * 0.8, light), C, C, x, y, 10))
    if grid:
        # faint cell edge on the left and top only, so each board line is drawn once
        b.append(el("polyline", points="0.5,128 0.5,0.5 128,0.5", fill="none", stroke=GRASS_S, stroke_width=3,
                    stroke_opacity="0.4"))
    return b, rng

def grass(i):
    if i == 1:
        b, rng = grass_base(11)
    elif i == 2:
        b, rng = grass_base(22, n=5)
        for x, y, r in [(40, 84, 5), (88, 40, 4), (96, 92, 3)]:
            b.append(pebble(x, y, r, rng))
    elif i == 3:
        b, rng = grass_base(33, n=5)
        for x, y in [(34, 38), (44, 46), (86, 84), (78, 94), (92, 96)]:
            for k in range(5):
                a = math.radians(72 * k)
                b.append(circle(x + 2.6 * math.cos(a), y + 2.6 * math.sin(a), 2.2, WHITE, 0))
            b.append(circle(x, y, 1.8, GOLD, 0))
    elif i == 4:
        # clover patch: a darker, denser tuft of the same grass
        b, rng = grass_base(44, n=4, avoid=lambda x, y: (x - 64) ** 2 / 36 ** 2 + (y - 66) ** 2 / 24 ** 2 < 1)
        b.append(el("path", d=blob(64, 66, 30, 18, rng, n=10, jitter=0.2), fill=GRASS_S, fill_opacity="0.45"))
        for x, y in ((50, 62), (62, 56), (76, 64), (58, 74), (72, 76)):
            for k in range(3):
                a2 = math.radians(90 + 120 * k)
                b.append(circle(x + 3 * math.cos(a2), y - 3 * math.sin(a2), 3, GRASS, 0))
    else:
        # old shell hole, grown over: only a ring of darker grass
        b, rng = grass_base(55, n=4, avoid=lambda x, y: (x - 64) ** 2 / 36 ** 2 + (y - 64) ** 2 / 26 ** 2 < 1)
        b.append(el("path", d=blob(64, 64, 28, 18, rng, n=11, jitter=0.1), fill=GRASS, fill_opacity="0.8"))
        b.append(el("path", d=blob(66, 67, 18, 10, rng, n=9, jitter=0.1), fill=GRASS_S, fill_opacity="0.6"))
        b.append(path("M40 58 Q50 46 64 46 Q78 46 86 54", "none", 0, stroke=WHITE, stroke_width=3,
                      stroke_linecap="round", stroke_opacity="0.35"))
        for x, y in ((34, 72), (94, 66), (62, 90)):
            b.append(tuft(x, y, 0.8, GRASS))
    return Pic(C, C, b)

def back_grass(i):
    # behind the lines: darker, no board lines
    if i == 1:
        b, rng = grass_base(101, GRASS_S, OLIVE_S, GRASS, n=7, grid=False)
    elif i == 2:
        b, rng = grass_base(102, GRASS_S, OLIVE_S, GRASS, n=4, grid=False)
        for x, y, r in [(34, 40, 6), (44, 50, 4), (90, 86, 5), (100, 32, 3)]:
            b.append(pebble(x, y, r, rng))
    else:
        b, rng = grass_base(103, GRASS_S, OLIVE_S, GRASS, n=4, grid=False,
                            avoid=lambda x, y: (x - 64) ** 2 + (y - 64) ** 2 < 34 ** 2)
        # a tree stump
        b.append(shadow(68, 76, 22, 8))
        b.append(path("M50 72 L52 56 L76 56 L78 72 Q64 78 50 72 Z", EARTH, 4))
        b.append(ellipse(64, 56, 12, 5, KHAKI, 4))
        b.append(ellipse(64, 56, 5, 2, KHAKI_S, 0))
        b.append(line(58, 62, 58, 70, EARTH_S, 2))
        b.append(line(70, 62, 70, 70, EARTH_S, 2))
        b.append(tuft(46, 76, 0.9, OLIVE_S))
    return Pic(C, C, b)

# --- rock mass of the high and low ground -------------------------------------------------

def rock(x, y, rx, ry, rng, sw=4):
    d = blob(x, y, rx, ry, rng, n=7, jitter=0.16, rot=rng.uniform(0, 1))
    s = random.Random(rng.random())
    return (el("ellipse", cx=f(x + 3), cy=f(y + ry * 0.8), rx=f(rx), ry=f(ry * 0.35), fill=INK, fill_opacity="0.25") +
            path(d, STEEL, sw) +
            el("path", d=blob(x + rx * 0.12, y + ry * 0.35, rx * 0.78, ry * 0.5, s, n=7, jitter=0.08), fill=STEEL_S) +
            el("path", d=blob(x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.22, s, n=6, jitter=0.1), fill=STEEL_L))

def ground_rough(seed, n_rocks=3, top_only=None):
    """Dry rocky ground above and below the board; wraps both ways."""
    rng = random.Random(seed)
    b = [rect(0, 0, C, C, EARTH_S, 0)]
    for _ in range(4):
        x, y = rng.uniform(0, C), rng.uniform(0, C)
        rx, ry = rng.uniform(18, 30), rng.uniform(8, 14)
        s = rng.random()
        b.append(wrap(lambda X, Y, rx=rx, ry=ry, s=s: el("path", d=blob(X, Y, rx, ry, random.Random(s)), fill=EARTH,
                                                        fill_opacity="0.55"), C, C, x, y, max(rx, ry) + 4))
    spots = scatter(rng, n_rocks + 4)
    for k, (x, y) in enumerate(spots):
        if k < n_rocks:
            rx = rng.uniform(10, 14)
            s = rng.random()
            b.append(wrap(lambda X, Y, rx=rx, s=s: rock(X, Y, rx, rx * 0.72, random.Random(s)), C, C, x, y, rx + 6))
        else:
            b.append(wrap(lambda X, Y: tuft(X, Y, 0.9, KHAKI_S), C, C, x, y, 10))
    return b, rng

def cliff_center(i):
    if i == 1:
        b, rng = ground_rough(201, 1)
    else:
        b, rng = ground_rough(202, 0)
        # a dry crack across the ground
        b.append(pline([(20, 40), (40, 52), (52, 48), (70, 66), (96, 70), (108, 86)], INK, 3, stroke_opacity="0.6"))
        b.append(pline([(70, 66), (76, 84)], INK, 2, stroke_opacity="0.6"))
        b.append(rock(40, 92, 16, 11, rng))
    return Pic(C, C, b)

def face_blocks(rng, y0, y1, seed):
    """Rock strata of the escarpment face: irregular slabs, some spanning the whole face; wraps along x."""
    out = []
    r2 = random.Random(seed)
    H = y1 - y0
    cols = []
    x = r2.uniform(-20, 0)
    while x < C - 4:
        w = r2.uniform(40, 66)
        cols.append((x, min(w, C + 30 - x)))
        x += w
    # make the run of columns close exactly on a period of C
    scale = C / (cols[-1][0] + cols[-1][1] - cols[0][0])
    cols = [(cols[0][0] + (cx - cols[0][0]) * scale, cw * scale) for cx, cw in cols]
    for cx, cw in cols:
        split = r2.random() < 0.5
        parts = [(y0, y0 + H * r2.uniform(0.38, 0.6)), None] if split else [(y0, y1)]
        if split:
            parts[1] = (parts[0][1], y1)
        for ya, yb in parts:
            j = lambda: r2.uniform(-2.5, 2.5)
            p = [(cx + 3 + j(), ya + 1 + abs(j())), (cx + cw * 0.5 + j(), ya + j() * 0.6), (cx + cw - 2 + j(), ya + 2 + abs(j())),
                 (cx + cw - 1 + j() * 0.5, yb - 1), (cx + 1 + j() * 0.5, yb - 1)]
            hh = yb - ya
            def blk(dx, p=p, hh=hh):
                q = [(a + dx, b2) for a, b2 in p]
                top = [(q[0][0] + 2, q[0][1] + 3), (q[1][0], q[1][1] + 3), (q[2][0] - 3, q[2][1] + 3),
                       (q[2][0] - 4, q[2][1] + 7), (q[0][0] + 3, q[0][1] + 8)]
                bot = [(q[4][0] + 3, q[4][1] - 2), (q[3][0] - 3, q[3][1] - 2), (q[3][0] - 4, q[3][1] - hh * 0.4),
                       (q[4][0] + 6, q[4][1] - hh * 0.28)]
                return (poly(q, STEEL, 4) + el("polygon", points=pts(bot), fill=STEEL_S) +
                        el("polygon", points=pts(top), fill=STEEL_L))
            out.append(blk(0))
            if cx < 4: out.append(blk(C))
            if cx + cw > C - 4: out.append(blk(-C))
    return out

def cliff_top(i):
    """Row above the board: the face of the high ground rising from the grass."""
    rng = random.Random(300 + i)
    b = []
    top, _ = ground_rough(210 + i, 1)
    b += top
    lip = 34 if i == 1 else 42
    # the face
    b.append(rect(-4, lip, C + 8, C - lip + 4, STEEL_S, 0))
    b += face_blocks(rng, lip + 2, C - 2, 310 + i)
    # lip of the high ground: ragged earth edge with dry grass hanging over the face
    edge = [(x, lip + (3 if (x // 16) % 2 else -1)) for x in range(-16, C + 17, 16)]
    b.append(el("polygon", points=pts([(-16, lip - 10)] + [(x, y - 10) for x, y in edge] + [(C + 16, lip - 10)] +
                                      list(reversed(edge))), fill=EARTH))
    b.append(pline(edge, INK, 4))
    for x in (10, 52, 90) if i == 1 else (24, 70, 112):
        b.append(wrap(lambda X, Y: el("polygon", points=pts([(X - 8, Y), (X - 4, Y + 9), (X, Y + 2), (X + 4, Y + 11),
                                                                   (X + 8, Y)]), fill=KHAKI_S), C, C, x, lip + 1, 12, wy=False))
    if i == 2:
        # roots hanging down the face
        b.append(pline([(60, lip + 2), (62, lip + 18), (58, lip + 30), (61, lip + 44)], EARTH_S, 3))
        b.append(pline([(62, lip + 18), (70, lip + 26)], EARTH_S, 2))
    # rubble at the foot
    b.append(pline([(-4, C - 1), (C + 4, C - 1)], INK, 4))
    for x, r in ((18, 5), (84, 4), (110, 6)) if i == 1 else ((40, 5), (100, 4)):
        b.append(pebble(x, C - 6, r, rng, STEEL, STEEL_S, 3))
    return Pic(C, C, b)

def cliff_bottom():
    """Placed on row 0's point with its top edge there: the near lip of the board and its face below."""
    rng = random.Random(400)
    b = []
    y0 = 64
    b.append(rect(-4, y0, C + 8, 50, STEEL_S, 0))
    b += face_blocks(rng, y0 + 6, y0 + 48, 401)
    # cut soil band just under the grass
    edge = [(x, y0 + (1 if (x // 16) % 2 else 0)) for x in range(-16, C + 17, 16)]
    b.append(rect(-4, y0, C + 8, 9, EARTH, 0))
    b.append(pline([(-4, y0 + 9), (C + 4, y0 + 9)], INK, 3))
    b.append(pline(edge, INK, 4))
    for x in (14, 58, 100):
        b.append(el("polygon", points=pts([(x - 8, y0), (x - 4, y0 + 10), (x, y0 + 3), (x + 4, y0 + 12), (x + 8, y0)]),
                    fill=GRASS_S))
    # foot of the face and its shadow on the low ground
    b.append(pline([(-4, y0 + 49), (C + 4, y0 + 49)], INK, 4))
    b.append(rect(-4, y0 + 51, C + 8, 10, INK, 0, fill_opacity="0.25"))
    return Pic(C, C, b, pivot=(0.5, 0.0))

# --- trenches (column behind each line, running along y; parapet faces +x) -----------------

def sandbag(x, y, w, h):
    return (rect(x, y, w, h, KHAKI, 4, rx=h * 0.45) +
            el("rect", x=f(x + 3), y=f(y + h * 0.55), width=f(w - 6), height=f(h * 0.3), rx=f(h * 0.15), fill=KHAKI_S) +
            line(x + w * 0.5, y + 4, x + w * 0.5, y + h - 4, KHAKI_S, 2))

def trench_ground(seed):
    rng = random.Random(seed)
    b = [rect(0, 0, C, C, GRASS_S, 0)]
    for y in (20, 60, 104):
        b.append(tuft(rng.uniform(8, 20), y + rng.uniform(-6, 6), 0.9, OLIVE_S))
    return b, rng

def trench_channel(y_top, y_bot, rounded=False):
    """Floor, walls and duckboards between y_top and y_bot (x 30..92)."""
    b = []
    x0, x1 = 26, 94
    if rounded:
        d = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (x0, y_bot, x0, y_top + 22, x0, y_top, 60, y_top,
                                                           x1, y_top, x1, y_top + 22)
        d = "M%d %d L%d %d Q%d %d %d %d Q%d %d %d %d L%d %d Z" % (x0, y_bot, x0, y_top + 24, x0, y_top, 60, y_top,
                                                                    x1, y_top, x1, y_top + 24, x1, y_bot)
        b.append(path(d, EARTH, 0))
        fl = "M%d %d L%d %d Q%d %d %d %d Q%d %d %d %d L%d %d Z" % (x0 + 8, y_bot, x0 + 8, y_top + 28, x0 + 8, y_top + 10,
                                                                   58, y_top + 10, x1 - 16, y_top + 10, x1 - 16,
                                                                   y_top + 28, x1 - 16, y_bot)
        b.append(path(fl, EARTH_S, 0))
    else:
        b.append(rect(x0, y_top, x1 - x0, y_bot - y_top, EARTH, 0))
        b.append(rect(x0 + 8, y_top, x1 - x0 - 24, y_bot - y_top, EARTH_S, 0))
    # shade of the back wall over the floor
    b.append(rect(x0 + 8, y_top + (12 if rounded else 0), 8, y_bot - y_top - (12 if rounded else 0), INK, 0,
                  fill_opacity="0.25"))
    # duckboards
    ys = [5 + k * 128 / 6 for k in range(6)]
    ys = [y for y in ys if y > y_top + (20 if rounded else -10)]
    for y in ys:
        b.append(rect(38, y, 36, 12, KHAKI, 2, rx=2))
        b.append(line(41, y + 9, 71, y + 9, KHAKI_S, 2))
    # wall outlines
    if rounded:
        b.append(path("M%d %d L%d %d Q%d %d %d %d Q%d %d %d %d L%d %d" % (x0, y_bot, x0, y_top + 24, x0, y_top, 60, y_top,
                                                                          x1, y_top, x1, y_top + 24, x1, y_bot),
                      "none", 4))
    else:
        b.append(line(x0, y_top - 4, x0, y_bot + 4, INK, 4))
        b.append(line(x1, y_top - 4, x1, y_bot + 4, INK, 4))
    return b

def parapet(y_from, y_to):
    b = []
    y = y_from
    while y + 28 <= y_to + 0.5:
        b.append(sandbag(96, y + 1, 28, 30))
        y += 32
    return b

def trench_center(i):
    b, rng = trench_ground(500 + i)
    b += trench_channel(-4, C + 4)
    if i == 2:
        # a firing step and an ammo box on the floor
        b.append(rect(40, 50, 30, 20, OLIVE, 4, rx=3))
        b.append(rect(44, 54, 22, 5, OLIVE_S, 0))
        b.append(rect(50, 47, 10, 4, STEEL, 2))
    b += parapet(0, C)
    return Pic(C, C, b)

def trench_end():
    """Top end of a trench: the channel comes from the bottom edge and stops; flipped by the game for the bottom end."""
    b, rng = trench_ground(510)
    b += trench_channel(34, C + 4, rounded=True)
    # parapet along the front, turning over the end
    b += parapet(32, C)
    b.append(sandbag(60, 8, 32, 24))
    b.append(sandbag(94, 6, 30, 26))
    b.append(tuft(18, 20, 1.0, OLIVE_S))
    return Pic(C, C, b)

def dark_overlay():
    return Pic(C, C, [el("rect", x="0", y="0", width="128", height="128", fill="#000", fill_opacity="0.55")])
