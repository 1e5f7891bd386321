"""64-unit status symbols shown in the pop-up badge (and as their own rise-and-fade pop-ups)."""
from svglib import *
from hazards import flame

S = 64

def red_slash():
    return line(12, 52, 52, 12, INK, 11) + line(12, 52, 52, 12, UI_RED, 6)

def burn():
    return [flame(32, 56, 50, 17, 2, 0)]

def crosshair():
    return [circle(32, 32, 19, "none", 0, stroke=INK, stroke_width=8), circle(32, 32, 19, "none", 0, stroke=WHITE,
                                                                             stroke_width=4),
            line(32, 6, 32, 20, INK, 8), line(32, 44, 32, 58, INK, 8), line(6, 32, 20, 32, INK, 8), line(44, 32, 58, 32, INK, 8),
            line(32, 6, 32, 20, WHITE, 4), line(32, 44, 32, 58, WHITE, 4), line(6, 32, 20, 32, WHITE, 4),
            line(44, 32, 58, 32, WHITE, 4), circle(32, 32, 4, UI_RED, 3)]

def bush():
    from fx import cloud
    return [cloud([(22, 38, 14), (42, 38, 14), (32, 28, 15), (32, 44, 14)], GRASS, GRASS_S, GRASS_L, 3),
            ellipse(36, 42, 4, 3, WHITE, 2), ellipse(47, 40, 4, 3, WHITE, 2),
            el("circle", cx="37", cy="42", r="1.6", fill=INK), el("circle", cx="48", cy="40", r="1.6", fill=INK)]

def coward():
    # a small trooper peeking out from behind a big comrade's back, with a sweat drop
    return [circle(22, 24, 9, SKIN, 3), path("M11 23 Q22 8 33 23 Z", OLIVE, 3),
            el("circle", cx="18", cy="26", r="1.8", fill=INK), path("M8 14 Q6 19 8 21 Q11 19 8 14 Z", ELEC, 2),
            path("M18 60 L20 40 Q22 30 40 30 Q58 30 58 42 L58 60 Z", OLIVE, 3),
            path("M40 32 Q56 32 56 42 L56 58 L42 58 Z", OLIVE_S, 0),
            path("M24 32 Q40 6 56 32 Z", OLIVE_S, 3), line(22, 32, 58, 32, INK, 3)]

def ghost():
    return [path("M14 56 L14 28 Q14 8 32 8 Q50 8 50 28 L50 56 L44 50 L38 56 L32 50 L26 56 L20 50 Z", WHITE, 3),
            el("ellipse", cx="25", cy="28", rx="3.5", ry="5", fill=INK), el("ellipse", cx="39", cy="28", rx="3.5", ry="5", fill=INK),
            path("M40 14 Q46 16 47 24", "none", 0, stroke=PAPER_S, stroke_width=3, stroke_linecap="round")]

def leadership():
    # officer's star on a chevron pennant
    return [poly([(10, 12), (54, 12), (54, 44), (32, 56), (10, 44)], BLUE, 3), poly([(10, 40), (32, 50), (54, 40), (54, 44),
                                                                                      (32, 56), (10, 44)], BLUE_S, 0),
            poly(star(32, 30, 14, 6, 5), GOLD, 3)]

def lone_wolf():
    return [poly([(12, 54), (14, 24), (10, 8), (24, 18), (40, 18), (54, 8), (50, 24), (52, 54), (32, 46)], STEEL, 3),
            poly([(32, 46), (52, 54), (50, 30), (40, 34)], STEEL_S, 0),
            poly([(26, 40), (32, 46), (38, 40), (32, 36)], INK, 0),
            poly([(20, 28), (28, 31), (21, 33)], FIRE1, 2), poly([(44, 28), (36, 31), (43, 33)], FIRE1, 2),
            poly([(12, 54), (14, 24), (10, 8), (24, 18), (40, 18), (54, 8), (50, 24), (52, 54), (32, 46)], "none", 3)]

def swoosh():
    # a shot swooshing past: curved motion lines and a small bullet
    return [path("M8 44 Q30 50 50 22", "none", 0, stroke=INK, stroke_width=9, stroke_linecap="round"),
            path("M8 44 Q30 50 50 22", "none", 0, stroke=WHITE, stroke_width=5, stroke_linecap="round"),
            path("M10 32 Q24 36 36 24", "none", 0, stroke=INK, stroke_width=6, stroke_linecap="round"),
            path("M10 32 Q24 36 36 24", "none", 0, stroke=WHITE, stroke_width=2.5, stroke_linecap="round"),
            poly([(46, 14), (58, 8), (54, 20)], FIRE1, 3)]

def shield():
    return [path("M32 6 L54 14 L54 30 Q54 48 32 58 Q10 48 10 30 L10 14 Z", STEEL, 3),
            path("M32 8 L52 15 L52 30 Q52 47 32 56 Z", STEEL_S, 0),
            path("M32 6 L54 14 L54 30 Q54 48 32 58 Q10 48 10 30 L10 14 Z", "none", 3),
            circle(32, 30, 9, BLUE, 3), el("circle", cx="29", cy="27", r="3", fill=WHITE, fill_opacity="0.7")]

def snail():
    return [path("M6 50 Q8 42 18 42 L50 42 Q58 42 58 50 Z", SKIN, 3),
            line(12, 42, 8, 30, INK, 3), line(17, 42, 18, 30, INK, 3), circle(8, 29, 3, SKIN, 2), circle(18, 29, 3, SKIN, 2),
            circle(38, 30, 17, KHAKI, 3), path("M38 30 m-4 0 a4 4 0 1 1 8 0 a8 8 0 1 1 -16 0 a12 12 0 1 1 24 0", "none", 3,
                                                stroke=KHAKI_S),
            path("M24 40 Q38 50 54 38", "none", 0, stroke=KHAKI_S, stroke_width=3)]

def social():
    # two interlinked rings: units holding together
    return [circle(24, 32, 13, "none", 0, stroke=INK, stroke_width=10), circle(24, 32, 13, "none", 0, stroke=GOLD, stroke_width=5),
            circle(40, 32, 13, "none", 0, stroke=INK, stroke_width=10), circle(40, 32, 13, "none", 0, stroke=GOLD, stroke_width=5),
            path("M30 21 A13 13 0 0 1 36 22", "none", 0, stroke=INK, stroke_width=10),
            path("M30 21 A13 13 0 0 1 36 22", "none", 0, stroke=GOLD, stroke_width=5, stroke_linecap="butt")]

def stun(i=0):
    b = [el("ellipse", cx="32", cy="34", rx="24", ry="9", fill="none", stroke=INK, stroke_width="3", stroke_opacity="0.5")]
    for k in range(3):
        a = math.radians(i * 40 + k * 120)
        x, y = 32 + math.cos(a) * 24, 34 + math.sin(a) * 9
        b.append(poly(star(x, y, 10, 4.2, 5, -90 + i * 20), GOLD, 3))
    return b

SYMBOLS = {
    "BurnStatus": (burn, False),
    "aim-cancel": (crosshair, True),
    "ambush-disabled": (bush, True),
    "coward-disabled": (coward, True),
    "ghost-disabled": (ghost, True),
    "leadership-disabled": (leadership, True),
    "lone-wolf-disabled": (lone_wolf, True),
    "miss": (swoosh, False),
    "protected": (shield, False),
    "protected-disabled": (shield, True),
    "snail": (snail, False),
    "social-bounds-disabled": (social, True),
    "stun-status": (stun, False),
}

def symbol(name):
    fn, slashed = SYMBOLS[name]
    body = fn()
    if slashed:
        body = [g(body, opacity="0.85"), red_slash()]
    return Pic(S, S, body)
