"""Icon motifs, each drawn in a 64x64 box around (32, 32) with 3-px ink outlines."""
from lib import *

BG = UID_L  # colour of the plate behind icons (used for cut-outs)


# ---------- small reusable pieces ----------

def bullet_local(ln=40, h=7, tip=FIRE2, case=GOLD, sw=3):
    """A bullet lying along +x from x=0 to x=L, centred on y=0."""
    a = ln * 0.58
    return [P('M0,%s H%s Q%s,%s %s,0 Q%s,%s %s,%s H0 Z' % (f(-h), f(a), f(ln), f(-h), f(ln), f(ln), f(h), f(a), f(h)), case, 0),
            P('M%s,%s Q%s,%s %s,0 Q%s,%s %s,%s Z' % (f(a), f(-h), f(ln), f(-h), f(ln), f(ln), f(h), f(a), f(h)), tip, 0),
            R(0, h * 0.35, a, h * 0.65, KHAKI_S, 0, opacity=0.55),
            P('M0,%s H%s Q%s,%s %s,0 Q%s,%s %s,%s H0 Z' % (f(-h), f(a), f(ln), f(-h), f(ln), f(ln), f(h), f(a), f(h)), None, sw),
            L(a, -h, a, h, 2), L(4, -h, 4, h, 2)]


def bullet(x, y, ang, ln=40, h=7, **kw):
    return G(bullet_local(ln, h, **kw), 'translate(%s %s) rotate(%s)' % (f(float(x)), f(float(y)), f(float(ang))))


def shell_up(cx, bottom, w=16, h=40, tip=STEEL, band=UIR, sw=3):
    """A big cannon shell standing upright."""
    x0, x1 = cx - w / 2, cx + w / 2
    yc = bottom - h * 0.5
    top = bottom - h
    out = [R(x0, yc, w, h * 0.5, GOLD, 0),
           R(cx + w * 0.12, yc, w * 0.38, h * 0.5, KHAKI, 0),
           P('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (f(x0), f(yc), f(x0), f(yc - h * 0.3), f(cx - 2), f(top + 2), f(cx), f(top),
                                                            f(cx + 2), f(top + 2), f(x1), f(yc - h * 0.3), f(x1), f(yc)), tip, 0)]
    if band:
        out.append(R(x0 + 0.5, yc - h * 0.12, w - 1, h * 0.1, band, 0))
    out += [P('M%s,%s V%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s V%s Z' % (
        f(x0), f(bottom), f(yc), f(x0), f(yc - h * 0.3), f(cx - 2), f(top + 2), f(cx), f(top),
        f(cx + 2), f(top + 2), f(x1), f(yc - h * 0.3), f(x1), f(yc), f(bottom)), None, sw),
        L(x0, yc, x1, yc, 2), R(x0 - 2, bottom - 4, w + 4, 4, GOLD, 2)]
    return out


def flame(cx, by, s=1.0, sw=3, rot=0):
    """A three-tongue flame whose base sits at (cx, by), ~30*s tall."""
    def fl(k):
        return ('M0,0 C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s 0,0 Z' % (
            f(-12 * k), f(-2 * k), f(-12 * k), f(-14 * k), f(-5 * k), f(-22 * k),
            f(-5 * k), f(-15 * k), f(-1 * k), f(-15 * k), f(1 * k), f(-30 * k),
            f(6 * k), f(-22 * k), f(13 * k), f(-16 * k), f(11 * k), f(-6 * k),
            f(10 * k), f(-1 * k), f(5 * k), f(0)))
    t = 'translate(%s %s) rotate(%s) scale(%s)' % (f(float(cx)), f(float(by)), f(float(rot)), f(float(s)))
    return G([P(fl(1), FIRE3, 0), G([P(fl(1), FIRE2, 0)], 'translate(0 -1) scale(0.72)'),
              G([P(fl(1), FIRE1, 0)], 'translate(0 -1) scale(0.42)'), P(fl(1), None, sw / s)], t)


def bolt(x, y, s=1.0, fill=FIRE1, sw=3, rot=0):
    p = [(4, -16), (-7, 2), (0, 2), (-4, 16), (8, -3), (1, -3)]
    return G([poly(p, fill, sw / s)], 'translate(%s %s) rotate(%s) scale(%s)' % (f(float(x)), f(float(y)), f(float(rot)), f(float(s))))


def helmet_front(cx, cy, w=30, fill=OLIVE, shade=OLIVE_S, face=True, insignia=True, sw=3, brim=True):
    """A head wearing a chunky helmet, seen from the front; (cx, cy) is the helmet rim centre."""
    r = w / 2
    out = []
    if face:
        out += [P('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
            f(cx - r * 0.78), f(cy - 1), f(cx - r * 0.85), f(cy + r * 1.45), f(cx + r * 0.85), f(cy + r * 1.45), f(cx + r * 0.78), f(cy - 1),
            f(cx + r * 0.3), f(cy - 4), f(cx - r * 0.3), f(cy - 4), f(cx - r * 0.72), f(cy - 1)), SKIN, sw),
                P('M%s,%s C%s,%s %s,%s %s,%s Z' % (f(cx + r * 0.76), f(cy + 1), f(cx + r * 0.7), f(cy + r * 1.1), f(cx + r * 0.1), f(cy + r * 1.15),
                                            f(cx + r * 0.76), f(cy + 1)), SKIN_S, 0),
                C(cx - r * 0.32, cy + r * 0.42, 1.9, INK, 0), C(cx + r * 0.32, cy + r * 0.42, 1.9, INK, 0),
                L(cx - r * 0.2, cy + r * 0.85, cx + r * 0.2, cy + r * 0.85, 1.8)]
    dome = 'M%s,%s C%s,%s %s,%s %s,%s Z' % (f(cx - r), f(cy), f(cx - r), f(cy - r * 1.3), f(cx + r), f(cy - r * 1.3), f(cx + r), f(cy))
    out += [P(dome, fill, 0),
            P('M%s,%s C%s,%s %s,%s %s,%s Z' % (f(cx + r), f(cy), f(cx + r), f(cy - r * 0.9), f(cx + r * 0.35), f(cy - r * 0.95), f(cx + r * 0.25), f(cy)),
              shade, 0),
            P(dome, None, sw)]
    if brim:
        out.append(R(cx - r - 3, cy - 2, w + 6, 5, shade, sw, rx=2.5))
    if insignia:
        out.append(C(cx, cy - r * 0.5, r * 0.2, BLUE, 2))
    return out


def helmet_side(cx, cy, w=36, fill=STEEL, shade=STEEL_S, sw=3):
    """Empty helmet in side view facing right; (cx, cy) the rim centre."""
    r = w / 2
    dome = 'M%s,%s C%s,%s %s,%s %s,%s Z' % (f(cx - r), f(cy), f(cx - r), f(cy - r * 1.25), f(cx + r), f(cy - r * 1.25), f(cx + r), f(cy))
    return [P(dome, fill, 0),
            P('M%s,%s C%s,%s %s,%s %s,%s Z' % (f(cx - r), f(cy), f(cx - r), f(cy - r * 0.7), f(cx - r * 0.2), f(cy - r * 0.85), f(cx), f(cy)), shade, 0),
            E(cx + r * 0.25, cy - r * 0.62, r * 0.35, r * 0.12, WHITE, 0, opacity=0.45),
            P(dome, None, sw),
            P('M%s,%s L%s,%s' % (f(cx - r - 5), f(cy + 1), f(cx + r + 6), f(cy + 1)), None, sw + 2.5),
            P('M%s,%s L%s,%s' % (f(cx - r - 5), f(cy + 1), f(cx + r + 6), f(cy + 1)), None, 2.5, stroke=shade)]


def chevrons(cx, cy, n=2, w=14, h=6, gap=7, fill=WHITE, sw=2.5, up=True):
    out = []
    for i in range(n):
        y = cy + (i - (n - 1) / 2.0) * gap
        if up:
            out.append(poly([(cx - w / 2, y + h / 2), (cx, y - h / 2), (cx + w / 2, y + h / 2), (cx + w / 2, y + h / 2 + 3.5),
                             (cx, y - h / 2 + 3.5), (cx - w / 2, y + h / 2 + 3.5)], fill, sw))
    return out


def speed_lines(x, y, n=3, ln=12, gap=6, sw=3, stroke=PAPER):
    return [L_(x - (i % 2) * 4, y + i * gap, x - ln - (i % 2) * 4, y + i * gap, sw, stroke) for i in range(n)]


def L_(x1, y1, x2, y2, sw, stroke):
    return L(x1, y1, x2, y2, sw, stroke)


def coin(cx, cy, r, sw=3):
    return [C(cx, cy, r, GOLD, 0), P(crescent_d(cx, cy, r), KHAKI_S, 0, opacity=0.6), C(cx, cy, r, None, sw),
            C(cx, cy, r * 0.62, None, 2, stroke=KHAKI_S),
            poly(star(cx, cy, r * 0.42, r * 0.18, 5), WHITE, 0, opacity=0.7)]


def skull(cx, cy, s=1.0, sw=3):
    t = 'translate(%s %s) scale(%s)' % (f(float(cx)), f(float(cy)), f(float(s)))
    return G([P('M-11,2 C-11,-14 11,-14 11,2 C11,6 8,7 7,8 V13 H-7 V8 C-8,7 -11,6 -11,2 Z', WHITE, sw / s),
              E(-4.5, 0, 3.2, 3.6, INK, 0), E(4.5, 0, 3.2, 3.6, INK, 0), poly([(0, 4), (-2, 8), (2, 8)], INK, 0),
              L(-3, 10, -3, 13, 1.5 / s), L(0, 10, 0, 13, 1.5 / s), L(3, 10, 3, 13, 1.5 / s)], t)


def arrow_right(x, y, ln=18, w=5, head=8, fill=WHITE, sw=2.5):
    return poly([(x - ln / 2, y - w / 2), (x + ln / 2 - head, y - w / 2), (x + ln / 2 - head, y - w / 2 - head * 0.6),
                 (x + ln / 2, y), (x + ln / 2 - head, y + w / 2 + head * 0.6), (x + ln / 2 - head, y + w / 2),
                 (x - ln / 2, y + w / 2)], fill, sw)


def sandbags(x0, y0, n=3, w=16, h=9, fill=KHAKI, shade=KHAKI_S, sw=3):
    out = []
    for i in range(n):
        cx = x0 + i * (w - 2) + w / 2
        out += [R(cx - w / 2, y0, w, h, fill, 0, rx=h / 2), R(cx - w / 2 + 2, y0 + h * 0.55, w - 4, h * 0.4, shade, 0, rx=h * 0.2),
                R(cx - w / 2, y0, w, h, None, sw, rx=h / 2)]
    return out


# ---------- badges (bottom-right corner, what the relic grants) ----------

def badge(kind, cx=51, cy=51, r=10.5):
    if kind == 'hp':
        return [C(cx, cy, r, WHITE, 2.5)] + heart(cx, cy + 0.5, r * 0.62, sw=2)
    if kind == 'dmg':
        return [C(cx, cy, r, UIR, 2.5), poly(star(cx, cy, r * 0.72, r * 0.32, 6), FIRE1, 1.8)]
    if kind == 'range':
        return [C(cx, cy, r, ELEC, 2.5), arrow_right(cx + 0.5, cy, r * 1.35, 3.4, 6, WHITE, 1.8)]
    if kind == 'money':
        return coin(cx, cy, r, 2.5)
    if kind == 'nofire':
        return [C(cx, cy, r, WHITE, 2.5), flame(cx, cy + 6, 0.42, 2), L(cx - 6, cy + 6, cx + 6, cy - 6, 3, UIR)]
    if kind == 'heal':
        return [C(cx, cy, r, WHITE, 2.5), poly([(cx - 2.5, cy - 6.5), (cx + 2.5, cy - 6.5), (cx + 2.5, cy - 2.5), (cx + 6.5, cy - 2.5),
                                                (cx + 6.5, cy + 2.5), (cx + 2.5, cy + 2.5), (cx + 2.5, cy + 6.5), (cx - 2.5, cy + 6.5),
                                                (cx - 2.5, cy + 2.5), (cx - 6.5, cy + 2.5), (cx - 6.5, cy - 2.5), (cx - 2.5, cy - 2.5)], FIRE3, 1.5)]
    if kind == 'stun':
        return [C(cx, cy, r, UID, 2.5), poly(star(cx, cy, r * 0.75, r * 0.33, 5), FIRE1, 1.8)]
    return []


def cross_shape(cx, cy, a, b):
    """Plus sign: arm half-length a, half-thickness b."""
    return [(cx - b, cy - a), (cx + b, cy - a), (cx + b, cy - b), (cx + a, cy - b), (cx + a, cy + b), (cx + b, cy + b),
            (cx + b, cy + a), (cx - b, cy + a), (cx - b, cy + b), (cx - a, cy + b), (cx - a, cy - b), (cx - b, cy - b)]


# ---------- relic motifs ----------

def m_flak_jacket():
    body = [(18, 9), (26, 9), (32, 19), (38, 9), (46, 9), (51, 20), (51, 55), (13, 55), (13, 20)]
    return [poly(body, OLIVE, 0), poly([(40, 12), (46, 9), (51, 20), (51, 55), (41, 55)], OLIVE_S, 0),
            poly(body, None, 3), pline([(26, 9), (32, 19), (32, 55)], 2),
            R(16, 34, 12, 11, OLIVE_L, 2, rx=2), R(36, 34, 12, 11, OLIVE_S, 2, rx=2),
            L(16, 27, 28, 27, 2), L(36, 27, 48, 27, 2), badge('hp')]


def m_explosive_shells():
    return [burst(40, 24, 22, 11, 10, FIRE1, FIRE2),
            G(shell_up(32, 56, 14, 40, STEEL, UIR), 'rotate(35 32 40)'), badge('dmg', 12, 51)]


def m_last_stand():
    return [heart(32, 34, 22),
            pline([(30, 15), (35, 25), (28, 33), (35, 41), (31, 52)], 3),
            G([R(14, 29, 36, 11, PAPER, 2.5, rx=3), L(26, 29, 26, 40, 1.5, PAPER_S), L(38, 29, 38, 40, 1.5, PAPER_S),
               C(20, 34.5, 1.2, PAPER_S, 0), C(44, 34.5, 1.2, PAPER_S, 0), C(32, 32, 1.2, PAPER_S, 0), C(32, 37, 1.2, PAPER_S, 0)],
              'rotate(-30 32 34)')]


def m_explosive_powder():
    return [P('M38,22 A16,16 0 0 1 58,38', None, 3, stroke=FIRE1), P('M38,12 A26,26 0 0 1 61,32', None, 3, stroke=FIRE2),
            P('M30,26 C32,18 40,20 42,14', None, 2.5),
            burst(43, 13, 8, 3.5, 8, FIRE1, None, 2),
            R(10, 26, 32, 32, EARTH, 0, rx=8), R(28, 26, 14, 32, EARTH_S, 0, rx=6),
            R(10, 26, 32, 32, None, 3, rx=8),
            R(9, 32, 34, 4, STEEL, 2, rx=1.5), R(9, 48, 34, 4, STEEL, 2, rx=1.5),
            L(19, 36, 19, 48, 1.5, EARTH_S), L(27, 36, 27, 48, 1.5, EARTH_S)]


def m_extra_ammo():
    out = []
    for i, x in enumerate((18, 27, 36)):
        out.append(bullet(x, 36, -90, 28, 4.5))
    out += [R(9, 32, 38, 24, OLIVE, 0, rx=3), R(9, 46, 38, 10, OLIVE_S, 0, rx=2), R(9, 32, 38, 24, None, 3, rx=3),
            R(20, 38, 16, 6, KHAKI, 2, rx=1),
            C(51, 18, 10, UIG, 2.5), poly(cross_shape(51, 18, 6.5, 2.2), WHITE, 1.8)]
    return out


def m_range_finder():
    out = []
    for x in (12, 34):
        out += [R(x, 14, 18, 34, STEEL_S, 0, rx=5), R(x, 14, 8, 34, STEEL, 0, rx=4), R(x, 14, 18, 34, None, 3, rx=5),
                R(x - 1, 40, 20, 10, UID, 3, rx=3), C(x + 9, 45, 5, ELEC, 2), C(x + 7.5, 43.5, 1.6, WHITE, 0)]
    out += [R(28, 22, 8, 12, STEEL, 3, rx=2), C(32, 16, 4, STEEL_L, 2.5), badge('range', 51, 14)]
    return out


def m_electric_bullet():
    return [P('M10,20 L20,26 L16,30 L28,36', None, 6, stroke=INK), P('M10,20 L20,26 L16,30 L28,36', None, 3, stroke=ELEC),
            P('M40,46 L46,40 L50,44 L58,36', None, 6, stroke=INK), P('M40,46 L46,40 L50,44 L58,36', None, 3, stroke=ELEC),
            P('M36,14 L42,20 L46,14 L54,20', None, 6, stroke=INK), P('M36,14 L42,20 L46,14 L54,20', None, 3, stroke=ELEC),
            bullet(8, 36, -12, 48, 8), bolt(44, 30, 0.7, FIRE1, 2.5)]


def m_buckshot_mk2():
    return [C(50, 12, 3, STEEL_L, 2), C(56, 20, 3, STEEL_L, 2), C(48, 22, 3, STEEL_L, 2),
            P('M21,46 V18 C21,12 43,12 43,18 V46 Z', UIR, 0), R(34, 16, 9, 30, RED_S, 0),
            P('M21,46 V18 C21,12 43,12 43,18 V46 Z', None, 3),
            R(19, 44, 26, 12, GOLD, 0, rx=2), R(34, 44, 11, 12, KHAKI_S, 0, rx=1), R(19, 44, 26, 12, None, 3, rx=2),
            L(19, 50, 45, 50, 2),
            chevrons(32, 30, 2, 14, 6, 8, WHITE, 2.2), badge('dmg', 12, 51)]


def m_social_bounds():
    return [helmet_front(22, 30, 26, OLIVE, OLIVE_S), helmet_front(42, 34, 26, OLIVE_L, OLIVE), badge('hp', 51, 52)]


def m_lone_wolf():
    wolf = [(14, 58), (16, 36), (19, 12), (28, 24), (34, 13), (38, 28), (48, 33), (57, 40), (55, 45), (46, 47), (38, 50), (36, 58)]
    return [C(24, 24, 15, PAPER, 3), C(20, 21, 3, PAPER_S, 0), C(28, 30, 2, PAPER_S, 0),
            poly(wolf, STEEL, 0), poly([(16, 36), (14, 58), (36, 58), (38, 50), (30, 48), (22, 40)], STEEL_S, 0),
            poly([(20, 16), (26, 24), (22, 26)], STEEL_L, 0),
            poly(wolf, None, 3), poly([(38, 34), (44, 35), (40, 37)], FIRE1, 1.5), C(56, 41, 1.8, INK, 0),
            pline([(48, 44), (42, 44)], 2)]


def m_repairs():
    wr = 'M-20,-4 H6 L10,-9 H16 L13,-3 H20 V3 H13 L16,9 H10 L6,4 H-20 C-24,4 -24,-4 -20,-4 Z'
    return [G([P(wr, STEEL_L, 0), R(-20, 0, 36, 4, STEEL, 0), P(wr, None, 3)], 'translate(30 32) rotate(-40)'),
            C(47, 45, 12, WHITE, 3), poly(cross_shape(47, 45, 8, 2.8), FIRE3, 2)]


def m_vengence():
    chain = [C(28 + i * 4.2, 8 + abs(i - 2) * 1.5, 1.7, STEEL_L, 1.2) for i in range(5)]
    return [chain,
            G([R(0, 0, 18, 28, STEEL, 3, rx=7), C(9, 5, 2.2, UID, 0)], 'translate(16 18) rotate(-14)'),
            G([R(0, 0, 18, 28, STEEL_L, 0, rx=7), R(0, 16, 18, 12, STEEL, 0, rx=6), R(0, 0, 18, 28, None, 3, rx=7), C(9, 5, 2.2, UID, 0),
               L(4, 12, 14, 12, 1.5, STEEL_S), L(4, 16, 12, 16, 1.5, STEEL_S)], 'translate(30 16) rotate(10)'),
            P('M20,50 L44,26', None, 4, stroke=UIR), P('M26,54 L48,32', None, 4, stroke=UIR), P('M33,56 L50,40', None, 3.5, stroke=UIR),
            badge('dmg', 13, 50)]


def m_ghost():
    g = 'M14,56 V30 C14,8 50,8 50,30 V56 L44,50 L38,56 L32,50 L26,56 L20,50 Z'
    return [P(g, WHITE, 0), P('M40,14 C48,18 50,24 50,30 V56 L44,50 L40,54 Z', PAPER_S, 0), P(g, None, 3),
            E(25, 30, 4, 5.5, INK, 0), E(39, 30, 4, 5.5, INK, 0), E(32, 41, 3.5, 4, INK, 0),
            speed_lines(11, 22, 3, 6, 8, 3, PAPER)]


def m_hothead():
    return [flame(32, 36, 1.05), flame(20, 38, 0.55, rot=-25), flame(44, 38, 0.55, rot=25),
            helmet_front(32, 44, 32, OLIVE, OLIVE_S), badge('dmg', 53, 52, 9)]


def m_leadership():
    return [L(16, 8, 16, 58, 4, INK), L(16, 8, 16, 58, 2, STEEL_L),
            P('M17,10 H50 V34 H17 Z', BLUE, 0), R(17, 27, 33, 7, BLUE_S, 0), P('M17,10 H50 V34 H17 Z', None, 3),
            poly(star(33.5, 21, 8, 3.4), GOLD, 2), C(16, 7, 3.5, GOLD, 2),
            badge('dmg', 44, 50)]


def m_painkillers():
    sy = [R(-16, -6, 28, 12, WHITE, 0, rx=2), R(-14, -4, 20, 8, ELEC, 0), R(-16, 1, 28, 5, PAPER_S, 0, opacity=0.6),
          R(-16, -6, 28, 12, None, 3, rx=2), L(-8, -6, -8, -2, 1.5), L(-2, -6, -2, -2, 1.5), L(4, -6, 4, -2, 1.5),
          R(-22, -2, 6, 4, STEEL, 2), R(-26, -8, 4, 16, STEEL_L, 2.5, rx=1.5), R(-18, -9, 3, 18, STEEL, 2, rx=1),
          R(12, -3, 5, 6, STEEL, 2), L(17, 0, 28, 0, 2.5, INK), L(17, 0, 28, 0, 1, STEEL_L)]
    return [G(sy, 'translate(30 34) rotate(-40)'), badge('heal', 14, 50)]


def m_holo_sights():
    return [R(14, 44, 36, 8, STEEL_S, 3, rx=2),
            P('M10,44 V24 C10,16 16,14 22,14 H42 C48,14 54,16 54,24 V44 Z', STEEL, 0),
            R(10, 36, 44, 8, STEEL_S, 0),
            P('M10,44 V24 C10,16 16,14 22,14 H42 C48,14 54,16 54,24 V44 Z', None, 3),
            R(16, 20, 32, 20, ELEC, 2.5, rx=4, fill_opacity=0.55), C(32, 30, 7, None, 2, stroke=UIR),
            C(32, 30, 2.2, UIR, 0), L(32, 20, 32, 24, 1.5, UIR), L(32, 36, 32, 40, 1.5, UIR),
            L(19, 23, 24, 23, 2, WHITE, opacity=0.7), badge('range', 52, 52, 9)]


def m_fireproof_helmet():
    return [helmet_side(30, 40, 40, STEEL, STEEL_S),
            C(29, 28, 7, PAPER, 2.5), flame(29, 33, 0.32, 2),
            badge('nofire', 50, 50), badge('hp', 13, 52, 9)]


def m_pliers():
    pl = [P('M0,0 L-24,-4 C-28,-4 -28,2 -24,2 Z', UIR, 3), P('M0,0 L-24,6 C-28,7 -26,12 -22,10 Z', RED_S, 3),
          P('M0,0 L16,-6 L20,-3 L4,3 Z', STEEL_L, 3), P('M0,0 L16,6 L20,3 L4,-3 Z', STEEL, 3), C(0, 0, 3.2, STEEL_S, 2.5)]
    wire = [L(6, 44, 58, 44, 3, INK)]
    for x in (14, 28, 42, 54):
        wire += [L(x - 3, 40, x + 3, 48, 2.5), L(x + 3, 40, x - 3, 48, 2.5)]
    return [wire, G(pl, 'translate(36 34) rotate(-35)')]


def m_fast_magazines():
    mag = 'M-6,-20 H6 L8,0 C9,8 12,14 14,18 L3,21 C0,16 -4,8 -5,0 Z'
    return [speed_lines(16, 18, 4, 10, 8, 3, PAPER),
            G([P(mag, STEEL_S, 3), L(-4, -12, 6, -12, 1.5, STEEL_L), L(-3, -4, 7, -4, 1.5, STEEL_L)], 'translate(30 32) rotate(-8)'),
            G([P(mag, STEEL, 3), L(-4, -12, 6, -12, 1.5, STEEL_L), L(-3, -4, 7, -4, 1.5, STEEL_L)], 'translate(42 32) rotate(4) scale(-1 1)'),
            R(22, 26, 26, 8, OLIVE_L, 2.5, rx=1), bullet(30, 12, -90, 10, 3.5), bullet(42, 12, -90, 10, 3.5)]


def m_coward():
    return [helmet_front(38, 32, 26, OLIVE, OLIVE_S),
            sandbags(6, 38, 4, 16, 10), sandbags(13, 47, 3, 16, 10),
            badge('dmg', 12, 16)]


def m_berzerk():
    blade = 'M0,-14 C10,-14 18,-20 20,-24 C24,-12 24,4 20,14 C16,8 10,4 0,4 Z'
    return [R(29, 8, 6, 52, EARTH, 3, rx=3), R(28, 44, 8, 4, INK, 0), R(28, 50, 8, 4, INK, 0),
            G([P(blade, STEEL_L, 0), P('M20,14 C16,8 10,4 0,4 V-4 C10,-4 18,0 22,4 Z', STEEL, 0), P(blade, None, 3)],
              'translate(35 24)'),
            G([P(blade, STEEL_L, 0), P('M20,14 C16,8 10,4 0,4 V-4 C10,-4 18,0 22,4 Z', STEEL, 0), P(blade, None, 3)],
              'translate(29 24) scale(-1 1)'),
            C(32, 10, 3.5, STEEL_S, 2.5), badge('hp', 14, 52, 9), badge('dmg', 50, 52, 9)]


def m_incendiary_bullet():
    return [flame(18, 46, 0.75, rot=-125), flame(24, 40, 0.6, rot=-125),
            bullet(22, 42, -35, 36, 7)]


def m_platinum_armor():
    cu = 'M12,14 L22,10 C26,16 38,16 42,10 L52,14 L50,26 C48,36 50,46 46,54 C38,58 26,58 18,54 C14,46 16,36 14,26 Z'
    return [P(cu, STEEL_L, 0), P('M40,14 L52,14 L50,26 C48,36 50,46 46,54 C42,56 38,57 34,57 C40,46 42,30 40,14 Z', STEEL, 0),
            P('M20,20 C22,30 22,40 20,50', None, 5, stroke=WHITE, opacity=0.7),
            P(cu, None, 3), P('M22,10 C26,16 38,16 42,10', None, 2.5, stroke=GOLD), P('M18,54 C26,58 38,58 46,54', None, 2.5, stroke=GOLD),
            L(32, 18, 32, 52, 2, STEEL_S), C(18, 18, 1.6, GOLD, 0), C(46, 18, 1.6, GOLD, 0), badge('hp')]


def m_eject_button():
    return [R(10, 38, 44, 18, STEEL, 0, rx=4), R(10, 48, 44, 8, STEEL_S, 0, rx=3), R(10, 38, 44, 18, None, 3, rx=4),
            L(16, 40, 20, 54, 3, FIRE1), L(24, 40, 28, 54, 3, FIRE1), L(36, 40, 40, 54, 3, FIRE1), L(44, 40, 48, 54, 3, FIRE1),
            R(18, 34, 28, 8, STEEL_S, 3, rx=2),
            P('M18,36 C18,16 46,16 46,36 Z', UIR, 0), P('M38,20 C44,24 46,30 46,36 H36 C38,30 38,24 38,20 Z', RED_S, 0),
            P('M18,36 C18,16 46,16 46,36 Z', None, 3),
            poly([(26, 30), (32, 22), (38, 30), (34, 30), (34, 34), (30, 34), (30, 30)], WHITE, 2),
            E(24, 24, 3, 2, WHITE, 0, opacity=0.6)]


def m_hand_grenade():
    body = [E(30, 40, 15, 17, OLIVE, 0), P(crescent_d(30, 40, 15, -40, 140, 1.4), OLIVE_S, 0), E(30, 40, 15, 17, None, 3)]
    grid = [L(17, 34, 43, 34, 2, OLIVE_S), L(16, 44, 44, 44, 2, OLIVE_S), L(25, 24, 25, 56, 2, OLIVE_S), L(35, 24, 35, 56, 2, OLIVE_S)]
    return [body, grid, E(24, 32, 3, 2, OLIVE_L, 0), R(24, 16, 12, 9, STEEL, 3, rx=2),
            P('M36,18 C44,18 46,24 44,34', None, 5), P('M36,18 C44,18 46,24 44,34', None, 2.5, stroke=STEEL_L),
            C(20, 16, 6, None, 3), C(20, 16, 6, None, 1.5, stroke=STEEL_L), badge('dmg', 51, 52, 9)]


def m_power_shells():
    return [shell_up(22, 58, 15, 44, STEEL, UIR), shell_up(41, 58, 15, 44, STEEL, UIR), badge('dmg', 52, 16)]


def m_kill_list():
    out = [R(12, 10, 36, 46, PAPER, 0, rx=3), R(12, 46, 36, 10, PAPER_S, 0, rx=2), R(12, 10, 36, 46, None, 3, rx=3),
           R(20, 6, 20, 8, STEEL, 2.5, rx=2)]
    for row in (0, 1):
        y = 20 + row * 14
        for i in range(4):
            out.append(L(18 + i * 5, y, 18 + i * 5, y + 9, 2.5))
        out.append(L(15, y + 7, 38, y + 2, 2.5, UIR))
    out += [skull(44, 20, 0.5, 2), badge('money')]
    return out


def m_reflective_shield():
    sh = 'M14,10 H40 C44,10 46,12 46,16 V50 C46,54 44,56 40,56 H14 C10,56 8,54 8,50 V16 C8,12 10,10 14,10 Z'
    return [P(sh, ELEC, 0, fill_opacity=0.7), P('M34,10 H40 C44,10 46,12 46,16 V50 C46,54 44,56 40,56 H34 Z', STEEL, 0, fill_opacity=0.6),
            P(sh, None, 3), R(14, 16, 26, 8, UID, 2, rx=2, fill_opacity=0.7), L(14, 30, 22, 30, 2, WHITE, opacity=0.7),
            L(14, 34, 18, 34, 2, WHITE, opacity=0.7),
            P('M60,40 L47,33', None, 6), P('M60,40 L47,33', None, 3, stroke=PAPER),
            P('M47,33 L58,22', None, 6), P('M47,33 L58,22', None, 3, stroke=UIR),
            poly([(60, 18), (59, 27), (53, 21)], UIR, 2), burst(47, 33, 6, 2.5, 6, FIRE1, None, 1.5), badge('hp', 13, 51, 9)]


def m_missile_barrage():
    def missile(x, y):
        m = [flame(-20, 0, 0.4, 2, rot=-90),
             R(-20, -4, 28, 8, STEEL_L, 0), R(-20, 0, 28, 4, STEEL, 0),
             P('M8,-4 C13,-4 16,-2 17,0 C16,2 13,4 8,4 Z', UIR, 0),
             P('M-20,-4 H8 C13,-4 16,-2 17,0 C16,2 13,4 8,4 H-20 Z', None, 2.5),
             poly([(-20, -4), (-24, -10), (-14, -4)], STEEL_S, 2), poly([(-20, 4), (-24, 10), (-14, 4)], STEEL_S, 2)]
        return G(m, 'translate(%d %d) rotate(-35)' % (x, y))
    return [missile(40, 16), missile(22, 30), missile(42, 40)]


def m_last_wish():
    wing = 'M0,0 C-6,-12 -18,-18 -28,-14 C-24,-10 -24,-8 -26,-4 C-20,-4 -20,-1 -22,3 C-14,3 -8,4 0,8 Z'
    return [G([P(wing, WHITE, 3), P('M-8,-2 C-14,-6 -20,-6 -24,-4', None, 1.5, stroke=PAPER_S)], 'translate(24 30)'),
            G([P(wing, PAPER, 3), P('M-8,-2 C-14,-6 -20,-6 -24,-4', None, 1.5, stroke=PAPER_S)], 'translate(40 30) scale(-1 1)'),
            heart(32, 34, 13), C(32, 12, 8, None, 5), C(32, 12, 8, None, 2.5, stroke=GOLD)]


def m_concussion_powder():
    sack = 'M16,56 C10,50 12,38 22,30 L20,24 H44 L42,30 C52,38 54,50 48,56 Z'
    return [E(32, 14, 22, 7, None, 2.5, stroke=PAPER, opacity=0.8),
            poly(star(14, 14, 7, 3), FIRE1, 2), poly(star(34, 8, 6, 2.6), FIRE1, 2), poly(star(50, 16, 7, 3), FIRE1, 2),
            P(sack, KHAKI, 0), P('M40,30 C50,38 52,50 46,56 H34 C42,48 42,38 40,30 Z', KHAKI_S, 0), P(sack, None, 3),
            R(19, 26, 26, 5, EARTH, 2.5, rx=2), C(32, 44, 6, FIRE1, 2), C(32, 44, 2, INK, 0)]


def m_petroleum():
    can = 'M12,20 L22,12 H46 C49,12 50,13 50,16 V54 C50,57 49,58 46,58 H16 C13,58 12,57 12,54 Z'
    return [P(can, UIR, 0), R(38, 12, 12, 46, RED_S, 0, rx=3), P(can, None, 3),
            L(18, 26, 44, 52, 3, RED_S), L(44, 26, 18, 52, 3, RED_S), R(16, 24, 30, 30, None, 2.5, stroke=INK, rx=2),
            R(24, 6, 18, 6, STEEL, 2.5, rx=1.5), P('M12,20 L8,14 L14,10 L20,14', STEEL_L, 2.5),
            badge('dmg', 52, 14, 9), flame(52, 58, 0.38, 2)]


def m_ballistic_glasses():
    return [P('M6,30 C4,40 8,44 12,42', None, 4), P('M58,30 C60,40 56,44 52,42', None, 4),
            P('M8,26 C8,20 56,20 56,26 C56,34 54,42 44,42 C38,42 36,36 32,36 C28,36 26,42 20,42 C10,42 8,34 8,26 Z', FIRE1, 0),
            P('M32,36 C36,36 38,42 44,42 C54,42 56,34 56,26 C52,30 46,34 36,32 Z', FIRE2, 0),
            P('M8,26 C8,20 56,20 56,26 C56,34 54,42 44,42 C38,42 36,36 32,36 C28,36 26,42 20,42 C10,42 8,34 8,26 Z', None, 3),
            L(14, 26, 24, 26, 3, WHITE, opacity=0.7), L(40, 26, 46, 26, 3, WHITE, opacity=0.7), badge('hp', 32, 54, 9)]


def m_evasive_maneuvers():
    arc = 'M8,48 C18,48 20,18 34,18 C46,18 46,34 54,34'
    return [bullet(18, 34, 0, 26, 5.5),
            P(arc, None, 10), P(arc, None, 5, stroke=PAPER),
            poly([(52, 26), (62, 34), (52, 42)], PAPER, 3), speed_lines(14, 14, 2, 7, 7, 2.5, PAPER)]


def m_execution():
    kn = [P('M-22,-4 H2 L26,0 L2,4 H-22 Z', STEEL_L, 0), P('M2,0 L26,0 L2,4 Z', STEEL, 0), P('M-22,-4 H2 L26,0 L2,4 H-22 Z', None, 3),
          R(-6, -7, 4, 14, STEEL_S, 2.5, rx=1), R(-22, -3.5, 15, 7, INK, 0), L(-19, -3, -19, 3, 1.5, KHAKI), L(-14, -3, -14, 3, 1.5, KHAKI),
          C(-24, 0, 3, None, 2.5)]
    return [C(40, 24, 13, None, 2.5, stroke=UIR), L(40, 7, 40, 13, 2.5, UIR), L(57, 24, 51, 24, 2.5, UIR),
            G(kn, 'translate(28 38) rotate(-35)'), skull(40, 24, 0.42, 2)]


def m_in_the_zone():
    a1 = 'M14,30 A18,18 0 0 1 44,17'
    a2 = 'M50,34 A18,18 0 0 1 20,47'
    return [P(a1, None, 9), P(a1, None, 4.5, stroke=GOLD), poly([(40, 8), (52, 18), (38, 24)], GOLD, 2.5),
            P(a2, None, 9), P(a2, None, 4.5, stroke=GOLD), poly([(24, 56), (12, 46), (26, 40)], GOLD, 2.5),
            skull(32, 32, 0.75, 2.5)]


def m_dynamo_shield():
    sh = 'M32,6 C40,10 46,12 54,12 C54,34 46,48 32,58 C18,48 10,34 10,12 C18,12 24,10 32,6 Z'
    return [P(sh, STEEL, 0), P('M32,6 C40,10 46,12 54,12 C54,34 46,48 32,58 Z', STEEL_S, 0), P(sh, None, 3),
            P('M32,12 C38,14 42,16 48,16 C48,32 42,44 32,52 C22,44 16,32 16,16 C22,16 26,14 32,12 Z', None, 2, stroke=ELEC),
            bolt(32, 32, 1.1, FIRE1, 3), badge('heal', 52, 52, 9)]


def m_reaper():
    blade = 'M18,10 C30,4 48,6 58,18 C48,14 36,14 26,20 Z'
    return [L(16, 58, 26, 10, 6, INK), L(16, 58, 26, 10, 3, EARTH),
            P(blade, STEEL_L, 0), P('M26,20 C36,14 48,14 58,18 C48,16 38,18 30,22 Z', STEEL, 0), P(blade, None, 3),
            R(20, 8, 10, 6, STEEL_S, 2.5, rx=1, transform='rotate(-15 25 11)'), L(18, 44, 24, 46, 2.5, KHAKI),
            badge('heal', 48, 48, 9)]


def m_power_armor():
    return [P('M8,52 C8,40 16,36 22,36 H42 C48,36 56,40 56,52 Z', STEEL, 3),
            P('M10,48 C12,42 16,40 20,40', None, 2, stroke=STEEL_L),
            P('M16,36 C14,14 50,14 48,36 C48,42 44,46 32,46 C20,46 16,42 16,36 Z', STEEL_L, 0),
            P('M40,18 C48,24 48,32 48,36 C48,42 44,46 32,46 C40,40 42,28 40,18 Z', STEEL, 0),
            P('M16,36 C14,14 50,14 48,36 C48,42 44,46 32,46 C20,46 16,42 16,36 Z', None, 3),
            R(20, 26, 24, 7, UID, 2.5, rx=3.5), R(22, 28, 20, 3, ELEC, 0, rx=1.5),
            L(32, 36, 32, 44, 2, STEEL_S), L(27, 38, 27, 43, 2, STEEL_S), L(37, 38, 37, 43, 2, STEEL_S),
            badge('hp', 52, 12, 9), badge('stun', 12, 12, 9)]


def m_flashbang():
    rays = []
    for i in range(12):
        a = math.radians(i * 30 + 10)
        rays.append(L(32 + 14 * math.cos(a), 30 + 14 * math.sin(a), 32 + 28 * math.cos(a), 30 + 28 * math.sin(a), 3, FIRE1))
    return [rays, C(32, 30, 17, WHITE, 0, opacity=0.9), C(32, 30, 11, FIRE1, 0, opacity=0.6),
            G([R(-7, -14, 14, 28, STEEL_L, 0, rx=2), R(1, -14, 6, 28, STEEL, 0), R(-7, -14, 14, 28, None, 3, rx=2),
               C(-2, -6, 1.6, INK, 0), C(-2, 0, 1.6, INK, 0), C(-2, 6, 1.6, INK, 0), C(3, -3, 1.6, INK, 0), C(3, 3, 1.6, INK, 0),
               R(-5, -19, 10, 5, STEEL_S, 2.5, rx=1)], 'translate(32 34) rotate(20)'), badge('stun')]


def m_cherry_pick():
    return [P('M22,40 C24,26 30,16 38,10', None, 3), P('M42,42 C42,28 40,18 38,10', None, 3),
            P('M38,10 C44,4 54,6 56,10 C50,14 42,14 38,10 Z', GRASS, 3), L(40, 10, 52, 9, 1.5, GRASS_S),
            ball(22, 44, 10, UIR, RED_S), ball(43, 46, 10, UIR, RED_S),
            C(43, 46, 15, None, 2.5, stroke=WHITE), L(43, 27, 43, 33, 2.5, WHITE), L(43, 59, 43, 62, 2.5, WHITE),
            L(58, 46, 62, 46, 2.5, WHITE), badge('dmg', 10, 14, 8)]


def m_toughen_up():
    arm = ('M6,58 V42 C6,38 9,36 13,36 C14,24 30,18 38,30 L36,24 C34,20 34,16 38,12 C42,8 52,8 55,13 C58,18 56,24 54,28 '
           'C56,38 56,50 50,58 Z')
    return [P(arm, SKIN, 0), P('M6,50 C20,52 40,52 54,46 C54,52 52,56 50,58 H6 Z', SKIN_S, 0), P(arm, None, 3),
            P('M16,38 C20,30 30,28 36,34', None, 2, stroke=SKIN_S), P('M40,14 C44,18 48,18 52,16', None, 2),
            P('M40,20 C44,23 48,23 52,21', None, 2), R(3, 40, 7, 18, OLIVE, 2.5),
            L(18, 8, 28, 20, 2.5, PAPER), burst(28, 20, 5, 2, 6, FIRE1, None, 1.5), bullet(20, 10, -130, 10, 3.5), badge('hp', 12, 14, 8)]


def m_fuel_tank_mk2():
    return [R(14, 12, 32, 44, OLIVE, 0, rx=5), R(34, 12, 12, 44, OLIVE_S, 0, rx=4), R(14, 12, 32, 44, None, 3, rx=5),
            R(12, 22, 36, 4, STEEL, 2, rx=1.5), R(12, 42, 36, 4, STEEL, 2, rx=1.5), R(34, 7, 8, 6, STEEL, 2.5, rx=1),
            chevrons(30, 34, 2, 14, 5, 7, FIRE1, 2), badge('range')]


def m_hold_position(disabled=False):
    c = STEEL_L if not disabled else STEEL
    s = STEEL if not disabled else STEEL_S
    anc = [C(32, 12, 6, None, 5, stroke=INK), C(32, 12, 6, None, 2.5, stroke=c),
           R(29, 18, 6, 34, c, 3, rx=2), R(20, 22, 24, 6, c, 3, rx=3),
           P('M10,36 C10,48 20,56 32,56 C44,56 54,48 54,36', None, 9), P('M10,36 C10,48 20,56 32,56 C44,56 54,48 54,36', None, 4, stroke=c),
           poly([(4, 40), (10, 30), (16, 40)], s, 2.5), poly([(48, 40), (54, 30), (60, 40)], s, 2.5)]
    if disabled:
        return [G(anc, opacity=0.6), L(10, 54, 54, 10, 8, INK), L(10, 54, 54, 10, 4.5, UIR)]
    return [anc, badge('hp', 51, 14, 9)]


def m_planning():
    m = [(8, 16), (22, 12), (36, 16), (56, 12), (56, 50), (36, 54), (22, 50), (8, 54)]
    return [poly(m, PAPER, 0), poly([(22, 12), (36, 16), (36, 54), (22, 50)], PAPER_S, 0), poly(m, None, 3),
            L(22, 12, 22, 50, 2), L(36, 16, 36, 54, 2),
            P('M12,44 C18,40 20,34 28,34 C34,34 38,28 44,24', None, 2.5, stroke=INK),
            C(44, 24, 3, UIR, 2), L(40, 38, 48, 46, 3, UIR), L(48, 38, 40, 46, 3, UIR),
            arrow_right(26, 24, 14, 4, 6, OLIVE, 2)]


def m_light_armor_mk2():
    pl = 'M16,10 H48 L52,18 V44 C52,52 42,56 32,58 C22,56 12,52 12,44 V18 Z'
    return [P(pl, KHAKI, 0), P('M36,10 H48 L52,18 V44 C52,52 42,56 32,58 C40,50 40,30 36,10 Z', KHAKI_S, 0), P(pl, None, 3),
            R(18, 15, 28, 4, EARTH_S, 0, rx=2, opacity=0.5),
            chevrons(32, 32, 2, 18, 7, 9, WHITE, 2.2), badge('hp')]


def m_pills():
    return [R(14, 22, 26, 34, FIRE2, 0, rx=4), R(30, 22, 10, 34, FIRE3, 0, rx=3), R(14, 22, 26, 34, None, 3, rx=4),
            R(18, 32, 18, 14, WHITE, 2, rx=1), poly(cross_shape(27, 39, 5, 1.6), FIRE3, 0),
            R(12, 12, 30, 11, WHITE, 3, rx=3), L(18, 14, 18, 21, 1.5, PAPER_S), L(24, 14, 24, 21, 1.5, PAPER_S), L(30, 14, 30, 21, 1.5, PAPER_S),
            G([P('M0,-5 H-6 C-10,-5 -10,5 -6,5 H0 Z', WHITE, 2.5), P('M0,-5 H6 C10,-5 10,5 6,5 H0 Z', UIR, 2.5)], 'translate(48 50) rotate(-30)'),
            badge('heal', 51, 14, 9)]


def m_bravoure():
    boot = 'M20,10 H36 V36 L50,40 C56,42 58,46 58,52 H16 C16,40 20,30 20,10 Z'
    return [speed_lines(14, 22, 3, 10, 8, 3, PAPER),
            P(boot, EARTH, 0), P('M16,46 H58 V52 H16 Z', EARTH_S, 0), P(boot, None, 3), R(14, 52, 46, 5, INK, 0, rx=2),
            L(22, 16, 34, 16, 2, EARTH_S), L(28, 36, 36, 36, 2, EARTH_S),
            poly([(40, 14), (48, 22), (40, 30)], GOLD, 2.5), poly([(48, 14), (56, 22), (48, 30)], GOLD, 2.5),
            badge('hp', 10, 50, 8)]


def m_guerilla():
    kat = [P('M-26,-2 C-6,-4 14,-5 28,-2 C22,2 0,3 -26,2 Z', STEEL_L, 0), P('M-26,1 C0,2 18,1 28,-2 C22,2 0,3 -26,2 Z', STEEL, 0),
           P('M-26,-2 C-6,-4 14,-5 28,-2 C22,2 0,3 -26,2 Z', None, 3), E(-27, 0, 2, 5, GOLD, 2),
           R(-44, -3, 16, 6, INK, 0, rx=2), L(-40, -3, -38, 3, 1.5, UIR), L(-35, -3, -33, 3, 1.5, UIR)]
    leaf = 'M0,0 C6,-10 18,-12 24,-10 C20,-2 10,4 0,0 Z'
    return [G(kat, 'translate(36 30) rotate(-40)'),
            G([P(leaf, GRASS, 3), L(2, -1, 20, -9, 1.5, GRASS_S)], 'translate(10 50) rotate(-10)'),
            G([P(leaf, GRASS_L, 3)], 'translate(30 56) rotate(-60) scale(0.8)'), G([P(leaf, GRASS_S, 3)], 'translate(12 50) rotate(-120) scale(0.8)')]


def m_piggy_bank():
    pig = 'M10,36 C10,24 22,18 34,18 C46,18 54,26 54,36 C54,44 48,50 40,50 H24 C16,50 10,44 10,36 Z'
    return [R(16, 46, 6, 10, SKIN_S, 3, rx=2), R(40, 46, 6, 10, SKIN_S, 3, rx=2),
            P(pig, SKIN, 0), P('M12,42 C16,48 20,50 24,50 H40 C48,50 54,44 54,36 C50,42 30,46 12,42 Z', SKIN_S, 0), P(pig, None, 3),
            poly([(40, 20), (44, 10), (48, 22)], SKIN, 3), E(54, 35, 5, 6, SKIN, 3), C(53, 33, 1.1, INK, 0), C(53, 37, 1.1, INK, 0),
            C(44, 29, 1.8, INK, 0), P('M10,34 C4,34 4,28 8,28', None, 2.5),
            R(26, 19, 12, 3, INK, 0, rx=1.5), coin(32, 10, 7, 2.5)]


def m_high_morale():
    bug = ('M8,30 H38 C44,30 48,22 56,18 V46 C48,42 44,36 38,36 H8 Z')
    return [R(12, 34, 18, 14, OLIVE, 0), R(12, 44, 18, 4, OLIVE_S, 0), R(12, 34, 18, 14, None, 2.5), C(21, 41, 3, GOLD, 1.5),
            P(bug, GOLD, 0), P('M8,33 H38 C44,33 48,28 56,26 V46 C48,42 44,36 38,36 H8 Z', KHAKI_S, 0, opacity=0.6), P(bug, None, 3),
            R(4, 28, 6, 10, GOLD, 2.5, rx=1), P('M16,30 C16,20 30,20 30,30', None, 3),
            P('M58,8 C62,12 62,18 60,22', None, 2.5, stroke=PAPER), P('M52,6 C56,8 58,10 58,12', None, 2.5, stroke=PAPER),
            badge('hp', 50, 54, 8.5)]


def m_chain_reaction():
    return [burst(16, 46, 13, 6, 8, FIRE1, FIRE2), L(25, 37, 33, 29, 3, PAPER), burst(38, 26, 10, 4.5, 8, FIRE1, FIRE2),
            L(45, 19, 50, 14, 3, PAPER), burst(54, 10, 7, 3, 8, FIRE1, FIRE2), badge('dmg', 51, 51, 9)]


def m_shred_ammo():
    jag = 'M0,-8 H22 L28,-9 L26,-4 L32,-3 L27,0 L32,3 L26,4 L28,9 L22,8 H0 Z'
    return [poly([(46, 12), (54, 8), (52, 16)], PAPER, 2), poly([(50, 50), (58, 52), (52, 58)], PAPER, 2), poly([(54, 28), (62, 32), (55, 36)], PAPER, 2),
            G([P(jag, GOLD, 0), P('M22,-8 L28,-9 L26,-4 L32,-3 L27,0 L32,3 L26,4 L28,9 L22,8 Z', FIRE2, 0), R(0, 2, 22, 6, KHAKI_S, 0, opacity=0.55),
               P(jag, None, 3), L(22, -8, 22, 8, 2), L(4, -8, 4, 8, 2)], 'translate(10 34) rotate(-10)'),
            badge('dmg', 14, 14, 9)]


def m_healthkit():
    return [P('M24,16 V10 H40 V16', None, 4), R(8, 16, 48, 38, WHITE, 0, rx=5), R(8, 42, 48, 12, PAPER_S, 0, rx=4),
            R(8, 16, 48, 38, None, 3, rx=5), R(8, 26, 48, 3, FIRE3, 0), poly(cross_shape(32, 38, 11, 4), FIRE3, 2.5)]


def m_ambush():
    bush = 'M6,56 C2,46 8,36 16,38 C14,26 26,20 32,28 C36,18 50,20 50,32 C58,30 62,42 58,56 Z'
    return [L(38, 40, 60, 32, 5, INK), L(38, 40, 60, 32, 2.5, STEEL),
            P(bush, GRASS, 0), P('M8,50 C20,46 40,50 60,48 L58,56 H6 Z', GRASS_S, 0), P(bush, None, 3),
            P('M18,38 C20,34 24,32 28,34', None, 2, stroke=GRASS_L), P('M38,28 C42,26 46,27 48,30', None, 2, stroke=GRASS_L),
            E(24, 44, 4, 3, WHITE, 2), E(36, 44, 4, 3, WHITE, 2), C(25, 44, 1.6, INK, 0), C(37, 44, 1.6, INK, 0),
            P('M19,39 L28,41', None, 2.5), P('M41,39 L32,41', None, 2.5), badge('dmg', 51, 14, 9)]


def m_dizzy():
    return [E(32, 36, 24, 10, None, 3, stroke=PAPER, opacity=0.8),
            poly(star(12, 34, 9, 4), FIRE1, 2.5), poly(star(32, 24, 10, 4.2), FIRE1, 2.5), poly(star(52, 36, 9, 4), FIRE1, 2.5),
            P('M22,48 C26,52 38,52 42,48', None, 3, stroke=PAPER, opacity=0.7)]


def m_snail():
    sh = [C(28, 34, 15, KHAKI, 0), P(crescent_d(28, 34, 15), KHAKI_S, 0), C(28, 34, 15, None, 3),
          P('M28,34 C28,30 34,30 34,34 C34,40 24,40 22,34 C22,26 36,24 38,32', None, 2.5)]
    body = 'M8,52 C12,46 18,46 22,48 H40 C44,40 46,28 48,22 C52,20 56,22 56,28 C56,38 52,48 48,52 C44,56 12,56 8,52 Z'
    return [P(body, SKIN, 0), P('M8,52 C20,50 40,52 48,52 C44,56 12,56 8,52 Z', SKIN_S, 0), P(body, None, 3),
            L(50, 22, 48, 10, 2.5), L(54, 22, 58, 12, 2.5), C(48, 9, 2.5, INK, 0), C(58, 11, 2.5, INK, 0), sh]


def m_battery():
    return [R(12, 18, 36, 32, STEEL, 0, rx=4), R(12, 40, 36, 10, STEEL_S, 0, rx=3), R(12, 18, 36, 32, None, 3, rx=4),
            R(48, 28, 6, 12, STEEL_S, 3, rx=1.5),
            R(17, 23, 8, 22, UIG, 2), R(27, 23, 8, 22, UIG, 2), R(37, 23, 6, 22, UID, 2),
            bolt(30, 34, 0.55, FIRE1, 2)]


def m_riot_shield():
    sh = 'M14,8 H42 C46,8 48,10 48,14 V52 C48,56 46,58 42,58 H14 C10,58 8,56 8,52 V14 C8,10 10,8 14,8 Z'
    return [P(sh, ELEC, 0, fill_opacity=0.7), P('M36,8 H42 C46,8 48,10 48,14 V52 C48,56 46,58 42,58 H36 Z', STEEL, 0, fill_opacity=0.6),
            P(sh, None, 3), R(14, 14, 28, 8, UID, 2, rx=2, fill_opacity=0.7), L(14, 30, 22, 30, 2, WHITE, opacity=0.7),
            C(28, 40, 6, BLUE, 2), badge('hp', 51, 51, 9)]
