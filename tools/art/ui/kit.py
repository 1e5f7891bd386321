from lib import *
import motifs as M

GLYPH = WHITE


def panel(w, h, fill=UID_L, line=PAPER, rx=10):
    return [R(1.5, 1.5, w - 3, h - 3, fill, 3, rx=rx), R(7, 7, w - 14, h - 14, None, 2, stroke=line, rx=rx - 4)]


def button(w, h, state, face=UIG, shade=GRASS_S, band=GRASS_L):
    if state == 'disabled':
        face, shade, band = STEEL, STEEL_S, STEEL_L
    if state == 'pressed':
        body = [R(1.5, 5.5, w - 3, h - 7, shade, 3, rx=12), R(4.5, 8.5, w - 9, h - 16, face, 0, rx=9)]
    else:
        body = [R(1.5, 1.5, w - 3, h - 3, shade, 3, rx=12), R(4.5, 4.5, w - 9, h - 16, face, 0, rx=9),
                R(12, 9, w - 24, 12, band, 0, rx=6, opacity=0.85)]
    return [G(body, opacity=0.6)] if state == 'disabled' else body


def glyph(name):
    g = {'play': [poly([(-10, -16), (16, 0), (-10, 16)], GLYPH, 3.5)],
         'pause': [R(-14, -16, 10, 32, GLYPH, 3.5, rx=2), R(4, -16, 10, 32, GLYPH, 3.5, rx=2)],
         'fast': [poly([(-20, -15), (0, 0), (-20, 15)], GLYPH, 3.5), poly([(-2, -15), (18, 0), (-2, 15)], GLYPH, 3.5)],
         'close': [poly([(-14, -19), (0, -5), (14, -19), (19, -14), (5, 0), (19, 14), (14, 19), (0, 5), (-14, 19), (-19, 14), (-5, 0),
                         (-19, -14)], GLYPH, 3.5)],
         'back': [poly([(-18, 0), (0, -17), (0, -7), (17, -7), (17, 7), (0, 7), (0, 17)], GLYPH, 3.5)],
         'settings': [poly(star(0, 0, 20, 14.5, 8, -90 + 22.5), GLYPH, 3.5), C(0, 0, 7, UID_L, 3)]}
    return g[name]


def round_button(name, state):
    face, shade, band = (UIR, RED_S, FIRE2) if name == 'close' else (UIG, GRASS_S, GRASS_L)
    if state == 'disabled':
        face, shade, band = STEEL, STEEL_S, STEEL_L
    dy = 4 if state == 'pressed' else 0
    body = [C(48, 50, 44, shade, 3)] if state != 'pressed' else [C(48, 52, 42, shade, 3)]
    body.append(C(48, 44 + dy, 40, face, 0))
    if state != 'pressed':
        body.append(E(48, 24, 26, 10, band, 0, opacity=0.8))
    body.append(G(glyph(name), 'translate(48 %d)' % (45 + dy)))
    return [G(body, opacity=0.6)] if state == 'disabled' else body


def card(header=OLIVE, header_s=OLIVE_S):
    w, h = 360, 480
    return [R(2, 6, w - 4, h - 6, INK, 0, rx=18, opacity=0.25),
            R(2, 2, w - 4, h - 8, PAPER, 4, rx=18),
            R(12, 12, w - 24, 56, header, 3, rx=10), R(12, 50, w - 24, 18, header_s, 0, rx=6), R(12, 12, w - 24, 56, None, 3, rx=10),
            R(24, 18, w - 48, 8, WHITE, 0, rx=4, opacity=0.25),
            L(24, 112, w - 24, 112, 2, PAPER_S),
            R(30, 120, w - 60, 176, UID_L, 3, rx=10), E(180, 200, 130, 70, STEEL_S, 0, opacity=0.35),
            R(38, 128, w - 76, 160, None, 2, stroke=PAPER_S, rx=6, opacity=0.6),
            R(24, 304, w - 48, 44, PAPER_S, 0, rx=8),
            R(12, 12, w - 24, h - 28, None, 2, stroke=PAPER_S, rx=12, opacity=0.0)]


def card_back():
    w, h = 360, 480
    out = [R(2, 6, w - 4, h - 6, INK, 0, rx=18, opacity=0.25), R(2, 2, w - 4, h - 8, OLIVE, 4, rx=18),
           R(16, 16, w - 32, h - 40, None, 3, stroke=OLIVE_L, rx=10)]
    for j in range(6):
        for i in range(5):
            cx, cy = 60 + i * 60, 66 + j * 70
            if abs(cx - 180) < 80 and abs(cy - 236) < 80:
                continue
            out.append(poly([(cx, cy - 14), (cx + 12, cy), (cx, cy + 14), (cx - 12, cy)], OLIVE_S, 0))
    out += [C(180, 236, 70, OLIVE_S, 4), C(180, 236, 56, BLUE, 4), C(180, 236, 44, None, 3, stroke=WHITE),
            poly(star(180, 236, 34, 14), GOLD, 4)]
    return out


def speech_bubble():
    body = 'M20,3 H140 C150,3 157,10 157,20 V56 C157,66 150,73 140,73 H40 L14,93 L22,73 H20 C10,73 3,66 3,56 V20 C3,10 10,3 20,3 Z'
    return [P(body, INK, 0, opacity=0.25, transform='translate(0 3)'), P(body, WHITE, 3), L(16, 62, 144, 62, 2, PAPER, opacity=0.8)]


def speech_tail():
    return [poly([(2, 0), (30, 0), (8, 26)], WHITE, 0), pline([(30, 1.5), (8, 26), (14, 1.5)], 3)]


def dialogue_box():
    w, h = 1400, 300
    return [R(4, 10, w - 8, h - 10, INK, 0, rx=16, opacity=0.3),
            R(1.5, 1.5, w - 3, h - 7, UID_L, 3, rx=14), R(8, 8, w - 16, h - 20, None, 2, stroke=PAPER, rx=10),
            R(22, 22, 256, 256, UID, 3, rx=8),
            R(300, 36, w - 336, 212, UID, 0, rx=10, opacity=0.55),
            L(300, 246, w - 36, 246, 2, STEEL_S)]


def name_plate():
    return [R(2, 6, 316, 50, INK, 0, rx=10, opacity=0.3), R(1.5, 1.5, 317, 49, GOLD, 3, rx=10), R(4.5, 34, 311, 14, KHAKI_S, 0, rx=6),
            R(1.5, 1.5, 317, 49, None, 3, rx=10), C(16, 26, 4, KHAKI_S, 2), C(304, 26, 4, KHAKI_S, 2)]


def portrait_frame():
    w = 288
    # the 256x256 window in the middle stays empty: the portrait shows through
    ring = ('M12,2 H276 C282,2 286,6 286,12 V276 C286,282 282,286 276,286 H12 C6,286 2,282 2,276 V12 C2,6 6,2 12,2 Z '
            'M26,16 C20,16 16,20 16,26 V262 C16,268 20,272 26,272 H262 C268,272 272,268 272,262 V26 C272,20 268,16 262,16 Z')
    out = [P(ring, STEEL, 3, fill_rule='evenodd'),
           P('M2,250 V276 C2,282 6,286 12,286 H276 C282,286 286,282 286,276 V250 H272 V262 C272,268 268,272 262,272 H26 '
             'C20,272 16,268 16,262 V250 Z', STEEL_S, 0),
           P(ring, None, 3, fill_rule='evenodd'),
           R(16, 16, 256, 256, None, 2, stroke=INK, rx=10), R(8, 6, 272, 4, STEEL_L, 0, rx=2, opacity=0.8)]
    for x, y in ((9, 9), (279, 9), (9, 279), (279, 279)):
        out += [C(x, y, 3.5, STEEL_L, 1.5), L(x - 2, y, x + 2, y, 1.2)]
    out += [C(252, 280, 3, UIG, 1.5), C(264, 280, 3, RED, 1.5)]
    return out


def transition():
    # one solid wipe with a chevron leading edge (points right); the engine slides it across the screen
    pts_main = [(0, 0), (1420, 0), (1900, 540), (1420, 1080), (0, 1080)]
    band1 = [(1420, 0), (1500, 0), (1980, 540), (1500, 1080), (1420, 1080), (1900, 540)]
    return [poly(pts_main, UID, 0), poly([(0, 0), (1420, 0), (1900, 540), (0, 540)], UID_L, 0, opacity=0.45),
            poly([(1420, 0), (1450, 0), (1930, 540), (1450, 1080), (1420, 1080), (1900, 540)], UIG, 0),
            poly([(1490, 0), (1510, 0), (1920, 460), (1920, 620), (1510, 1080), (1490, 1080), (1920, 600), (1920, 480)], GOLD, 0),
            pline([(1420, 0), (1900, 540), (1420, 1080)], 6),
            poly([(600, 440), (700, 540), (600, 640), (560, 640), (660, 540), (560, 440)], UID_L, 0),
            poly([(700, 440), (800, 540), (700, 640), (660, 640), (760, 540), (660, 440)], UID_L, 0)]


def banner(col=UID_L, col_s=UID, rim=GOLD):
    w, h = 900, 160
    out = [poly([(8, 44), (120, 44), (120, 140), (8, 140), (44, 92)], col_s, 3),
           poly([(892, 44), (780, 44), (780, 140), (892, 140), (856, 92)], col_s, 3),
           poly([(100, 124), (120, 140), (120, 124)], INK, 0), poly([(800, 124), (780, 140), (780, 124)], INK, 0),
           R(84, 20, 732, 104, INK, 0, rx=6, opacity=0.3, transform='translate(0 6)'),
           R(84, 16, 732, 108, col, 3.5, rx=6), R(84, 96, 732, 28, col_s, 0, rx=4, opacity=0.6), R(84, 16, 732, 108, None, 3.5, rx=6),
           L(100, 30, 800, 30, 3, rim), L(100, 110, 800, 110, 3, rim)]
    for x in (110, 790):
        out.append(poly(star(x, 70, 14, 6), rim, 2.5))
    return out


def topbar():
    w, h = 1920, 96
    return [R(0, 0, w, 84, UID, 0), R(0, 60, w, 24, UID_L, 0, opacity=0.0), L(0, 84, w, 84, 4, INK),
            R(0, 86, w, 6, INK, 0, opacity=0.25), L(0, 78, w, 78, 2, STEEL_S)]


def counter(icon_items, w=240, h=72):
    return [R(2, 6, w - 4, h - 6, INK, 0, rx=36, opacity=0.3), R(1.5, 1.5, w - 3, h - 7, UID_L, 3, rx=32),
            R(70, 12, w - 88, h - 29, UID, 0, rx=14),
            C(36, 33, 30, PAPER, 3), C(36, 33, 25, None, 2, stroke=PAPER_S),
            G(icon_items, tf(36, 33, 0.62))]


def icon_day():
    return [R(10, 14, 44, 42, WHITE, 0, rx=5), R(10, 44, 44, 12, PAPER_S, 0, rx=4), R(10, 14, 44, 42, None, 3.5, rx=5),
            R(10, 14, 44, 12, UIR, 3.5, rx=4), L(22, 8, 22, 18, 4), L(42, 8, 42, 18, 4),
            R(18, 32, 8, 7, OLIVE, 0), R(30, 32, 8, 7, OLIVE, 0), R(42, 32, 6, 7, OLIVE, 0, opacity=0.5), R(18, 43, 8, 7, OLIVE, 0, opacity=0.5)]


def icon_turn():
    hg = [R(14, 6, 36, 7, EARTH, 3.5, rx=2), R(14, 51, 36, 7, EARTH, 3.5, rx=2),
          P('M18,13 H46 C46,24 36,28 34,32 C36,36 46,40 46,51 H18 C18,40 28,36 30,32 C28,28 18,24 18,13 Z', WHITE, 0),
          P('M24,20 H40 C38,24 34,27 32,30 C30,27 26,24 24,20 Z', FIRE1, 0),
          P('M32,36 C34,40 42,44 42,49 H22 C22,44 30,40 32,36 Z', FIRE1, 0),
          P('M18,13 H46 C46,24 36,28 34,32 C36,36 46,40 46,51 H18 C18,40 28,36 30,32 C28,28 18,24 18,13 Z', None, 3.5)]
    return hg


def slot(selected=False):
    out = [R(2, 6, 108, 104, INK, 0, rx=14, opacity=0.3)]
    if selected:
        out += [R(1.5, 1.5, 109, 105, GOLD, 3, rx=14), R(8, 8, 96, 92, UID_L, 3, rx=9), C(54, 50, 34, STEEL_S, 0, opacity=0.5),
                R(12, 12, 88, 84, None, 2, stroke=FIRE1, rx=6)]
    else:
        out += [R(1.5, 1.5, 109, 105, UID, 3, rx=14), R(8, 8, 96, 92, UID_L, 0, rx=9), C(54, 48, 30, STEEL_S, 0, opacity=0.35),
                R(8, 8, 96, 92, None, 2, stroke=PAPER, rx=9, opacity=0.7)]
    return out


def tooltip():
    return [R(3, 6, 90, 88, INK, 0, rx=10, opacity=0.25), R(1.5, 1.5, 93, 90, PAPER, 3, rx=10), R(7, 7, 82, 78, None, 2, stroke=PAPER_S, rx=6)]


def achievement_panel():
    w, h = 880, 110
    return [R(2, 6, w - 4, h - 6, INK, 0, rx=14, opacity=0.3), R(1.5, 1.5, w - 3, h - 7, UID_L, 3, rx=12),
            R(8, 8, w - 16, h - 20, None, 2, stroke=PAPER, rx=8), R(12, 6, 92, 92, UID, 3, rx=8), L(124, 56, w - 24, 56, 2, STEEL_S)]


def achievement_locked():
    return [R(2, 2, 92, 92, UID, 3, rx=10), C(48, 48, 30, STEEL_S, 0, opacity=0.5),
            P('M34,44 V34 C34,22 62,22 62,34 V44', None, 10), P('M34,44 V34 C34,22 62,22 62,34 V44', None, 5, stroke=STEEL_L),
            R(26, 42, 44, 34, GOLD, 3.5, rx=5), R(26, 62, 44, 14, KHAKI_S, 0, rx=4), R(26, 42, 44, 34, None, 3.5, rx=5),
            C(48, 56, 5, INK, 0), R(46, 56, 4, 10, INK, 0)]


def gauge_back():
    return [R(0.75, 0.75, 62.5, 8.5, UID, 1.5, rx=2.5)]


def gauge_fill(c, band):
    return [R(2, 2, 60, 6, c, 0), R(2, 2, 60, 2, band, 0, opacity=0.9)]


def armor_icon():
    return [P('M8,1.5 C10.5,3 12.5,3.5 14.5,3.5 C14.5,9 12,12.5 8,14.5 C4,12.5 1.5,9 1.5,3.5 C3.5,3.5 5.5,3 8,1.5 Z', STEEL_L, 1.5),
            P('M8,1.5 C10.5,3 12.5,3.5 14.5,3.5 C14.5,9 12,12.5 8,14.5 Z', STEEL, 0, opacity=0.8),
            P('M8,1.5 C10.5,3 12.5,3.5 14.5,3.5 C14.5,9 12,12.5 8,14.5 C4,12.5 1.5,9 1.5,3.5 C3.5,3.5 5.5,3 8,1.5 Z', None, 1.5)]


def squad_cost():
    return [C(20, 21, 17, INK, 0, opacity=0.3), C(20, 19, 17, GOLD, 3), C(20, 19, 12, None, 2, stroke=KHAKI_S)]


def continue_marker():
    return [poly([(3, 3), (29, 3), (16, 21)], PAPER, 3)]


def build():
    write('UI/kit/panel.svg', svg(96, 96, panel(96, 96)))
    write('UI/kit/panel-dark.svg', svg(96, 96, panel(96, 96, UID, STEEL_S)))
    for st in ('normal', 'pressed', 'disabled'):
        write('UI/kit/button-%s.svg' % st, svg(240, 80, button(240, 80, st)))
        for n in ('play', 'pause', 'fast', 'close', 'back', 'settings'):
            write('UI/kit/button-%s-%s.svg' % (n, st), svg(96, 96, round_button(n, st)))
    write('UI/kit/reward-card.svg', svg(360, 480, card()))
    write('UI/kit/reward-card-unit.svg', svg(360, 480, card(OLIVE, OLIVE_S)))
    write('UI/kit/reward-card-upgrade.svg', svg(360, 480, card(GOLD, KHAKI_S)))
    write('UI/kit/reward-card-relic.svg', svg(360, 480, card(UIR, RED_S)))
    write('UI/kit/reward-card-resource.svg', svg(360, 480, card(KHAKI, KHAKI_S)))
    write('UI/kit/card-back.svg', svg(360, 480, card_back()))
    write('UI/kit/speech-bubble.svg', svg(160, 96, speech_bubble()))
    write('UI/kit/speech-bubble-tail.svg', svg(32, 28, speech_tail()))
    write('UI/kit/dialogue-box.svg', svg(1400, 300, dialogue_box()))
    write('UI/kit/name-plate.svg', svg(320, 56, name_plate()))
    write('UI/kit/portrait-frame.svg', svg(288, 288, portrait_frame()))
    write('UI/kit/continue-marker.svg', svg(32, 24, continue_marker()))
    write('UI/kit/gauge-back.svg', svg(64, 10, gauge_back()))
    write('UI/kit/gauge-fill.svg', svg(64, 10, gauge_fill(UIG, GRASS_L)))
    write('UI/kit/gauge-fill-enemy.svg', svg(64, 10, gauge_fill(UIR, FIRE2)))
    write('UI/kit/gauge-tick.svg', svg(4, 10, [R(1, 0, 2, 10, INK, 0)]))
    write('UI/kit/armor-icon.svg', svg(16, 16, armor_icon()))
    write('UI/kit/transition.svg', svg(1920, 1080, transition()))
    write('UI/kit/banner.svg', svg(900, 160, banner()))
    write('UI/kit/banner-red.svg', svg(900, 160, banner(UIR, RED_S, FIRE1)))
    write('UI/kit/topbar.svg', svg(1920, 96, topbar()))
    write('UI/kit/icon-day.svg', svg(48, 48, [G(icon_day(), tf(24, 24, 0.75))]))
    write('UI/kit/icon-turn.svg', svg(48, 48, [G(icon_turn(), tf(24, 24, 0.75))]))
    write('UI/kit/counter-day.svg', svg(240, 72, counter(icon_day())))
    write('UI/kit/counter-turn.svg', svg(240, 72, counter(icon_turn())))
    write('UI/kit/counter-money.svg', svg(240, 72, counter(M.coin(32, 32, 26, 3.5))))
    write('UI/kit/counter-health.svg', svg(240, 72, counter(M.heart(32, 34, 26, sw=3.5))))
    write('UI/kit/slot.svg', svg(112, 112, slot()))
    write('UI/kit/slot-selected.svg', svg(112, 112, slot(True)))
    write('UI/kit/tooltip.svg', svg(96, 96, tooltip()))
    write('UI/kit/achievement-panel.svg', svg(880, 110, achievement_panel()))
    write('UI/kit/achievement-locked.svg', svg(96, 96, achievement_locked()))
    write('UI/kit/squad-cost.svg', svg(40, 40, squad_cost()))


if __name__ == '__main__':
    build()
