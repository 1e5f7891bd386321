from lib import *
import motifs as M

W, H = 640, 360


def sky(id_, top, bottom):
    return lingrad(id_, 0, 0, 0, 1, [(0, top, 1), (1, bottom, 1)])


def frame():
    return [R(2, 2, W - 4, H - 4, None, 4, rx=12)]


def cloud(x, y, s=1.0, c=WHITE, o=0.8):
    return G([C(0, 0, 22, c, 0), C(24, -8, 28, c, 0), C(52, 0, 20, c, 0), R(-10, 0, 70, 16, c, 0, rx=8)],
             'translate(%s %s) scale(%s)' % (f(float(x)), f(float(y)), f(float(s))), opacity=o)


def smoke_plume(x, y, n=6, s=1.0, dark=True):
    out = []
    for i in range(n):
        r = (14 + i * 6) * s
        out.append(C(x + i * 10 * s + (i % 2) * 6, y - i * 26 * s, r, SMOKE if (dark and i < 3) else SMOKE_L, 0, opacity=0.85 - i * 0.08))
    return out


def soldier(x, y, s=1.0, arms_up=False, cloth=OLIVE, cloth_s=OLIVE_S, face_right=True, helmet=True, pose='stand'):
    """A simple side-view infantryman, feet at (x, y); about 100*s tall."""
    k = 1 if face_right else -1
    it = [E(0, 0, 22, 5, INK, 0, opacity=0.25),
          R(-12, -40, 10, 40, cloth_s, 3, rx=4), R(2, -40, 10, 40, cloth_s, 3, rx=4),
          R(-16, -6, 16, 8, EARTH_S, 3, rx=3), R(0, -6, 16, 8, EARTH_S, 3, rx=3),
          R(-16, -76, 32, 42, cloth, 3.5, rx=8), R(2, -76, 14, 42, cloth_s, 0, rx=6), R(-16, -76, 32, 42, None, 3.5, rx=8),
          R(-16, -44, 32, 6, EARTH, 3, rx=2)]
    if arms_up:
        it += [R(-24, -116, 9, 44, cloth, 3, rx=4), R(15, -116, 9, 44, cloth, 3, rx=4), C(-19, -118, 6, SKIN, 3), C(20, -118, 6, SKIN, 3)]
    else:
        it += [R(4, -72, 9, 34, cloth_s, 3, rx=4), C(9, -36, 6, SKIN, 3)]
    it += [C(0, -90, 14, SKIN, 3.5), P('M2,-100 C12,-98 14,-88 12,-80 C8,-84 4,-90 2,-100 Z', SKIN_S, 0), C(6, -92, 2, INK, 0)]
    if helmet:
        it += [P('M-18,-94 C-18,-116 18,-116 18,-94 Z', cloth, 3.5), L(-22, -94, 22, -94, 4.5), C(-2, -104, 3.5, BLUE, 2)]
    return G(it, 'translate(%s %s) scale(%s %s)' % (f(float(x)), f(float(y)), f(float(k * s)), f(float(s))))


def destroyed_apc():
    d = [sky('sk', KHAKI, PAPER)]
    hull = [(-150, -10), (-140, -62), (-90, -92), (110, -92), (150, -50), (150, -10)]
    apc = [E(0, 14, 190, 14, INK, 0, opacity=0.3),
           poly(hull, OLIVE, 0), poly([(-150, -36), (150, -36), (150, -10), (-150, -10)], OLIVE_S, 0), poly(hull, None, 5),
           poly([(-90, -92), (-70, -112), (20, -112), (30, -92)], OLIVE_S, 5),
           R(-50, -124, 50, 14, STEEL_S, 4, rx=3), L(0, -118, 70, -140, 8), L(0, -118, 70, -140, 4, STEEL),
           R(-120, -70, 40, 18, UID, 4, rx=3), R(-60, -70, 40, 18, UID, 4, rx=3), R(0, -70, 40, 18, UID, 4, rx=3),
           C(60, -60, 12, BLUE, 3.5),
           E(-20, -60, 44, 26, SMOKE, 0, opacity=0.7), E(70, -30, 36, 16, SMOKE, 0, opacity=0.6), E(-100, -30, 30, 14, INK, 0, opacity=0.35)]
    for wx in (-110, -40, 30):
        apc += [C(wx, -6, 24, UID_L, 5), C(wx, -6, 10, STEEL, 4)]
    apc += [C(100, -4, 12, STEEL_S, 4)]
    broken = [E(0, 0, 24, 10, UID_L, 5), E(0, -2, 9, 4, STEEL, 3)]
    return d, [R(0, 0, W, H, 'url(#sk)', 0),
               poly([(0, 230), (80, 190), (170, 214), (260, 180), (380, 210), (470, 184), (560, 206), (640, 190), (640, 260), (0, 260)], GRASS_S, 0),
               R(0, 240, W, 120, GRASS, 0), poly([(0, 300), (640, 270), (640, 340), (0, 360)], EARTH, 0),
               poly([(0, 330), (640, 306), (640, 320), (0, 346)], EARTH_S, 0),
               smoke_plume(300, 150, 7, 1.3), G(apc, 'translate(310 292) rotate(-4)'), G(broken, 'translate(520 322) rotate(8)'),
               M.flame(250, 236, 1.0), M.flame(340, 226, 0.7), M.flame(380, 236, 0.5),
               C(140, 330, 6, STEEL_S, 3), R(460, 300, 20, 10, STEEL, 3, rx=2, transform='rotate(20 470 305)'), frame()]


def drowning_soldiers():
    d = [sky('sk', BLUE, ELEC), lingrad('wt', 0, 0, 0, 1, [(0, BLUE, 1), (1, BLUE_S, 1)])]
    out = [R(0, 0, W, H, 'url(#sk)', 0), cloud(430, 60, 1.2), cloud(90, 90, 0.8),
           poly([(0, 170), (120, 140), (240, 160), (360, 130), (500, 156), (640, 140), (640, 200), (0, 200)], GRASS_S, 0),
           R(0, 190, W, 170, 'url(#wt)', 0)]
    for i in range(6):
        y = 214 + i * 26
        out.append(P('M%d,%d C%d,%d %d,%d %d,%d' % (40 + i * 70, y, 70 + i * 70, y - 6, 100 + i * 70, y + 6, 130 + i * 70, y), None, 3, stroke=WHITE, opacity=0.5))
    # bridge
    out += [R(-10, 150, 330, 24, EARTH, 5), R(-10, 164, 330, 10, EARTH_S, 0), R(-10, 150, 330, 24, None, 5),
            R(40, 174, 18, 186, EARTH_S, 4), R(220, 174, 18, 186, EARTH_S, 4),
            L(-10, 118, 320, 118, 6), L(-10, 118, 320, 118, 3, KHAKI)]
    for x in range(0, 320, 40):
        out += [L(x, 118, x, 150, 5), L(x, 118, x, 150, 2.5, KHAKI)]
    out.append(poly([(300, 150), (330, 160), (322, 190), (296, 174)], EARTH, 4))
    for x, y, up in ((360, 262, True), (440, 292, True), (520, 250, False), (590, 300, True)):
        out += [E(x, y + 4, 34, 8, WHITE, 0, opacity=0.6), G([soldier(0, 0, 0.7, arms_up=up)], 'translate(%d %d)' % (x, y + 46)),
                R(x - 40, y + 8, 80, 120, BLUE_S, 0, opacity=0.0)]
    # water surface in front of the bodies
    out += [poly([(330, 268), (640, 250), (640, 360), (330, 360)], BLUE, 0, opacity=0.0)]
    for x, y in ((360, 262), (440, 292), (520, 250), (590, 300)):
        out += [P('M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d Z' % (x - 44, y + 14, x - 20, y + 4, x + 20, y + 4, x + 44, y + 14,
                                                                   x + 44, y + 80, x - 44, y + 80, x - 44, y + 14), BLUE, 0),
                P('M%d,%d C%d,%d %d,%d %d,%d' % (x - 44, y + 14, x - 20, y + 4, x + 20, y + 4, x + 44, y + 14), None, 3, stroke=WHITE),
                C(x + 30, y - 10, 4, WHITE, 2), C(x - 30, y - 16, 3, WHITE, 2)]
    out.append(frame())
    return d, out


def medic_tent():
    d = [sky('sk', ELEC, PAPER)]
    tent = [(150, 300), (230, 130), (420, 130), (500, 300)]
    return d, [R(0, 0, W, H, 'url(#sk)', 0), cloud(60, 70, 0.9), cloud(480, 50, 1.1),
               poly([(0, 220), (120, 200), (300, 214), (460, 196), (640, 210), (640, 260), (0, 260)], GRASS_S, 0),
               R(0, 240, W, 120, GRASS, 0), E(330, 304, 220, 18, INK, 0, opacity=0.25),
               poly(tent, PAPER, 0), poly([(325, 130), (420, 130), (500, 300), (360, 300)], PAPER_S, 0), poly(tent, None, 5),
               L(230, 130, 420, 130, 5), L(325, 130, 325, 300, 3, PAPER_S),
               poly([(280, 300), (325, 200), (370, 300)], UID, 5), poly([(325, 200), (370, 300), (350, 300)], UID_L, 0),
               R(290, 150, 70, 44, WHITE, 4, rx=4), poly(M.cross_shape(325, 172, 16, 6), FIRE3, 3),
               L(430, 80, 430, 140, 5), R(432, 80, 46, 32, WHITE, 4), poly(M.cross_shape(455, 96, 10, 4), FIRE3, 2),
               L(150, 300, 110, 320, 3), L(500, 300, 540, 320, 3),
               R(520, 270, 60, 40, KHAKI, 4), L(520, 270, 580, 310, 3, KHAKI_S), L(580, 270, 520, 310, 3, KHAKI_S), R(520, 270, 60, 40, None, 4),
               R(540, 236, 44, 34, WHITE, 4), poly(M.cross_shape(562, 253, 9, 3.2), FIRE3, 2),
               R(60, 300, 110, 14, OLIVE_L, 4, rx=4), L(60, 318, 56, 330, 4), L(170, 318, 174, 330, 4),
               G([soldier(0, 0, 0.9, cloth=PAPER, cloth_s=PAPER_S)], 'translate(230 318)'),
               C(224, 246, 8, UIG, 0, opacity=0.0), frame()]


def mercenaries():
    d = [radgrad('lamp', 0.5, 0.25, 0.7, [(0, FIRE1, 0.55), (1, EARTH_S, 0)])]
    out = [R(0, 0, W, H, EARTH_S, 0)]
    for x in range(0, W, 64):
        out.append(L(x, 0, x, 250, 3, INK, opacity=0.35))
    out += [R(0, 0, W, H, 'url(#lamp)', 0),
            R(60, 60, 240, 10, EARTH, 4), R(60, 120, 240, 10, EARTH, 4)]
    cols = [GRASS, FIRE2, STEEL_L, FIRE3, GOLD, GRASS_S, ELEC]
    for i in range(9):
        x = 74 + i * 25
        c = cols[i % len(cols)]
        out += [R(x, 30, 14, 30, c, 3, rx=3), R(x + 4, 20, 6, 12, c, 3, rx=1)]
    for i in range(7):
        x = 80 + i * 30
        out += [R(x, 96, 16, 24, cols[(i + 3) % len(cols)], 3, rx=4)]
    out += [L(470, 0, 470, 50, 3), P('M440,70 L470,46 L500,70 Z', STEEL_S, 4), C(470, 76, 8, FIRE1, 3),
            # mercenary with a long rifle, left
            G([G([soldier(0, 0, 1.6, cloth=KHAKI, cloth_s=KHAKI_S, helmet=False)], 'translate(0 0)'),
               P('M-30,-176 C-18,-198 28,-198 36,-176 Z', KHAKI_S, 4), L(-40, -176, 46, -176, 6)], 'translate(170 318)'),
            G([R(-70, -5, 60, 12, EARTH, 4, rx=4), poly([(-110, -6), (-70, -5), (-70, 7), (-104, 16)], EARTH, 4),
               R(-10, -3, 120, 7, STEEL_S, 3.5), R(-4, -18, 50, 10, UID, 3.5, rx=4), R(-20, 7, 10, 14, INK, 0)],
              'translate(200 220) rotate(-58)'),
            # mercenary with fuel tanks, right
            R(452, 140, 26, 80, UIR, 4, rx=12), R(480, 140, 26, 80, RED_S, 4, rx=12),
            G([soldier(0, 0, 1.6, cloth=OLIVE_S, cloth_s=UID_L, face_right=False, helmet=False),
               P('M-26,-170 C-24,-190 20,-192 26,-172 Z', UIR, 4)], 'translate(480 318)'),
            P('M448,200 C420,210 404,226 404,246', None, 6), L(404, 246, 350, 256, 9), L(404, 246, 350, 256, 4.5, STEEL),
            # counter
            R(0, 270, W, 24, EARTH, 5), R(0, 292, W, 68, EARTH_S, 0), L(0, 294, W, 294, 4),
            R(300, 246, 18, 24, GOLD, 3, rx=3), R(330, 252, 14, 18, WHITE, 3, rx=2, fill_opacity=0.7), M.coin(380, 260, 9, 3), M.coin(398, 262, 8, 3),
            frame()]
    return d, out


def paratrooper():
    d = [sky('sk', BLUE, FIRE1)]
    out = [R(0, 0, W, H, 'url(#sk)', 0), cloud(60, 60, 1.0, WHITE, 0.7), cloud(400, 110, 1.3, WHITE, 0.6),
           # burning plane far away
           P('M520,40 C560,60 600,110 660,200', None, 18, stroke=SMOKE, opacity=0.6),
           G([P('M-40,0 L30,-6 L44,0 L30,6 Z', STEEL, 3), poly([(-6, -4), (10, -26), (16, -26), (8, -4)], STEEL_S, 3),
              poly([(-36, -2), (-44, -14), (-36, -14), (-28, -2)], STEEL_S, 3)], 'translate(500 40) rotate(28)'),
           M.flame(492, 46, 0.5, rot=-60),
           poly([(0, 320), (60, 290), (120, 306), (200, 280), (300, 300), (400, 276), (520, 300), (640, 284), (640, 360), (0, 360)], GRASS_S, 0)]
    for x in range(10, 640, 46):
        out.append(C(x, 330 - (x % 3) * 6, 22, GRASS, 3))
    canopy = 'M-110,0 C-110,-80 110,-80 110,0 C92,-10 74,-10 55,0 C37,-10 18,-10 0,0 C-18,-10 -37,-10 -55,0 C-74,-10 -92,-10 -110,0 Z'
    out += [G([P(canopy, OLIVE_L, 0), P('M0,-60 C50,-60 110,-40 110,0 C92,-10 74,-10 55,0 C37,-10 18,-10 0,0 Z', OLIVE, 0), P(canopy, None, 5),
               P('M-55,0 C-50,-40 -30,-58 0,-60', None, 3, stroke=OLIVE_S), P('M55,0 C50,-40 30,-58 0,-60', None, 3, stroke=OLIVE_S)],
              'translate(250 110)'),
            L(140, 110, 244, 220, 2.5), L(195, 104, 248, 220, 2.5), L(305, 104, 252, 220, 2.5), L(360, 110, 256, 220, 2.5),
            G([soldier(0, 0, 1.1, arms_up=True)], 'translate(250 300)'), frame()]
    return d, out


def build():
    for name, fn in (('destroyed-apc', destroyed_apc), ('drowning-soldiers', drowning_soldiers), ('medic-tent', medic_tent),
                     ('mercenaries', mercenaries), ('paratrooper', paratrooper)):
        d, items = fn()
        write('Sprites/scenes/%s.svg' % name, svg(W, H, items, d))


if __name__ == '__main__':
    build()
