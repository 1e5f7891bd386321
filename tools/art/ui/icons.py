from lib import *
import motifs as M


def tank_left(cx, cy, s=1.0, hull=STEEL, shade=STEEL_S):
    # enemy tank, facing -x; drawn around (0,0) in a 64 box
    it = [E(0, 16, 30, 4, INK, 0, opacity=0.25),
          R(-26, 4, 52, 12, UID_L, 3, rx=6)] + [C(-18 + i * 9, 10, 3.4, STEEL_L, 2) for i in range(5)] + [
          P('M-28,4 L-22,-6 H24 L28,4 Z', hull, 0), P('M-28,4 L-26,0 H28 V4 Z', shade, 0), P('M-28,4 L-22,-6 H24 L28,4 Z', None, 3),
          L(-34, -12, -8, -12, 6, INK), L(-34, -12, -8, -12, 2.5, STEEL_L),
          P('M-12,-6 C-12,-18 16,-20 16,-6 Z', hull, 0), P('M6,-17 C14,-14 16,-10 16,-6 H4 Z', shade, 0),
          P('M-12,-6 C-12,-18 16,-20 16,-6 Z', None, 3),
          poly([(6, -14), (0, -8), (12, -8)], RED, 2)]
    return G(it, 'translate(%s %s) scale(%s)' % (f(float(cx)), f(float(cy)), f(float(s))))


def enemy_helmet():
    return [M.helmet_front(32, 30, 34, STEEL, STEEL_S, face=True, insignia=False), poly([(32, 13), (27, 21), (37, 21)], RED, 2)]


def samurai():
    kat = [P('M-30,-2 C-6,-4 14,-5 30,-2 C24,2 0,3 -30,2 Z', STEEL_L, 3), R(-46, -3, 16, 6, INK, 0, rx=2), E(-30, 0, 2, 5, GOLD, 2)]
    face = [P('M18,26 C18,6 46,6 46,26 C46,44 40,52 32,52 C24,52 18,44 18,26 Z', SKIN, 0),
            P('M40,12 C46,18 46,24 46,28 C46,44 40,52 32,52 C40,44 42,28 40,12 Z', SKIN_S, 0),
            P('M18,26 C18,6 46,6 46,26 C46,44 40,52 32,52 C24,52 18,44 18,26 Z', None, 3),
            P('M18,22 C18,8 46,8 46,22 Z', INK, 0), R(16, 20, 32, 7, UIR, 3, rx=2), poly([(46, 22), (58, 18), (56, 28)], UIR, 2.5),
            P('M23,34 L29,33', None, 3), P('M41,34 L35,33', None, 3), L(28, 44, 36, 44, 2.5)]
    return [G(kat, 'translate(32 34) rotate(-35)'), face]


def shop():
    aw = [poly([(8, 22), (14, 10), (50, 10), (56, 22)], PAPER, 3)]
    for i in range(4):
        x = 8 + i * 12
        aw.append(poly([(x, 22), (x + 6, 10) if i else (14, 10), (x + 12, 10) if i < 3 else (50, 10), (x + 12, 22)], UIR, 0) if False else '')
    stripes = [poly([(14 + i * 12, 10), (20 + i * 12, 10), (19 + i * 12, 22), (12 + i * 12, 22)], UIR, 0) for i in range(3)]
    scal = [C(8 + i * 8 + 4, 22, 4, PAPER if i % 2 else UIR, 2.5) for i in range(6)]
    return [R(12, 22, 40, 32, EARTH, 3), R(12, 42, 40, 12, EARTH_S, 0), R(12, 22, 40, 32, None, 3),
            poly([(8, 22), (14, 10), (50, 10), (56, 22)], PAPER, 0), stripes, poly([(8, 22), (14, 10), (50, 10), (56, 22)], None, 3),
            scal, R(18, 34, 28, 20, UID, 3), M.coin(32, 44, 8, 2.5)]


def hospital():
    t = [(6, 52), (20, 16), (44, 16), (58, 52)]
    return [M.shadow(32, 54, 28, 4), poly(t, PAPER, 0), poly([(32, 16), (44, 16), (58, 52), (40, 52)], PAPER_S, 0), poly(t, None, 3),
            poly([(26, 52), (32, 32), (38, 52)], UID, 3), L(20, 16, 44, 16, 3),
            C(32, 24, 0.1, None, 0), poly(M.cross_shape(44, 32, 0, 0), None, 0),
            R(24, 18, 16, 12, WHITE, 2, rx=2), poly(M.cross_shape(32, 24, 5, 1.7), FIRE3, 0)]


def outpost():
    return [M.shadow(32, 56, 28, 4), L(44, 6, 44, 36, 4, INK), L(44, 6, 44, 36, 2, STEEL_L),
            R(45, 8, 14, 10, BLUE, 2.5), R(45, 14, 14, 4, BLUE_S, 0), R(45, 8, 14, 10, None, 2.5),
            R(12, 30, 40, 14, OLIVE, 3, rx=2), R(12, 38, 40, 6, OLIVE_S, 0), R(12, 30, 40, 14, None, 3, rx=2),
            R(20, 33, 24, 4, UID, 2), M.sandbags(6, 42, 4, 16, 10), C(32, 24, 5, BLUE, 2.5)]


def event():
    return [M.shadow(32, 58, 20, 3), R(29, 10, 6, 48, EARTH, 3, rx=2),
            poly([(10, 14), (44, 14), (52, 21), (44, 28), (10, 28)], PAPER, 3), L(16, 21, 38, 21, 2, PAPER_S),
            poly([(54, 32), (20, 32), (12, 39), (20, 46), (54, 46)], KHAKI, 3), L(26, 39, 48, 39, 2, KHAKI_S),
            C(32, 8, 3, EARTH_S, 2)]


def new_unit():
    return [M.helmet_front(30, 30, 34, OLIVE, OLIVE_S), C(48, 46, 12, UIG, 3), poly(M.cross_shape(48, 46, 8, 2.8), WHITE, 2)]


def thick_chevron(cx, y, w, h, t, fill, sw=3):
    return poly([(cx - w / 2, y + h), (cx, y), (cx + w / 2, y + h), (cx + w / 2, y + h + t), (cx, y + t), (cx - w / 2, y + h + t)], fill, sw)


def upgrade():
    return [thick_chevron(32, 6, 40, 14, 9, FIRE1), thick_chevron(32, 22, 40, 14, 9, GOLD), thick_chevron(32, 38, 40, 14, 9, KHAKI)]


def resource():
    return [M.shadow(32, 56, 26, 4), R(10, 26, 44, 28, KHAKI, 0), R(10, 44, 44, 10, KHAKI_S, 0), R(10, 26, 44, 28, None, 3),
            L(10, 26, 54, 54, 2.5, KHAKI_S), L(54, 26, 10, 54, 2.5, KHAKI_S), R(10, 26, 44, 28, None, 3),
            M.coin(24, 18, 10), M.coin(42, 20, 8)]


def squad():
    return [M.helmet_front(16, 40, 26, OLIVE_S, OLIVE_S, face=False, insignia=False),
            M.helmet_front(48, 40, 26, OLIVE_S, OLIVE_S, face=False, insignia=False),
            M.helmet_front(32, 46, 34, OLIVE, OLIVE_S, face=False)]


def broken_heart():
    left = 'M32,16 L28,26 L34,34 L29,44 L32,56 C20,48 6,38 6,24 C6,12 20,8 32,16 Z'
    right = 'M32,16 C44,8 58,12 58,24 C58,38 44,48 32,56 L29,44 L34,34 L28,26 Z'
    return [G([P(left, UIR, 3)], 'translate(-4 2) rotate(-8 32 40)'), G([P(right, UIR, 0), P('M58,24 C58,38 44,48 32,56 L40,40 Z', RED_S, 0),
                                                                            P(right, None, 3)], 'translate(4 2) rotate(8 32 40)'),
            L(32, 4, 32, 10, 3, FIRE1), L(22, 6, 25, 11, 3, FIRE1), L(42, 6, 39, 11, 3, FIRE1)]


def shield():
    sh = 'M32,6 C40,10 46,12 54,12 C54,34 46,48 32,58 C18,48 10,34 10,12 C18,12 24,10 32,6 Z'
    return [P(sh, STEEL_L, 0), P('M32,6 C40,10 46,12 54,12 C54,34 46,48 32,58 Z', STEEL, 0), P(sh, None, 3.5),
            P('M32,14 C37,16 42,18 46,18 C46,32 40,42 32,50', None, 2.5, stroke=STEEL_S)]


def damage():
    return [M.burst(32, 32, 27, 13, 10, FIRE2, FIRE1, 3.5), C(32, 32, 6, RED, 2.5)]


def rng():
    return [C(32, 32, 24, None, 8, stroke=INK), C(32, 32, 24, None, 4, stroke=STEEL_L), C(32, 32, 11, None, 7, stroke=INK),
            C(32, 32, 11, None, 3.5, stroke=ELEC)] + [
        x for a in (0, 90, 180, 270) for x in (
            G([L(0, -30, 0, -16, 7, INK), L(0, -30, 0, -16, 3.5, WHITE)], 'translate(32 32) rotate(%d)' % a),)] + [C(32, 32, 3, FIRE3, 2)]


def health_card():
    return [M.heart(32, 34, 26, sw=3.5), poly(M.cross_shape(32, 30, 9, 3.2), WHITE, 2.5)]


def build():
    def s48(name, items):
        write(name, svg(48, 48, [G(items, tf(24, 24, 0.75))]))
    s48('UI/money-icon.svg', M.coin(32, 32, 26, 3.5))
    s48('UI/heart-icon.svg', M.heart(32, 34, 26, sw=3.5))
    s48('UI/squad-size-icon.svg', squad())
    s48('UI/general-damage-icon.svg', broken_heart())
    write('UI/void-icon.svg', svg(48, 48, [C(24, 24, 19, UID, 2, stroke=STEEL, opacity=0.35),
                                           C(24, 24, 4, STEEL, 0, opacity=0.45)]))
    s48('UI/card-icons/health-card-icon.svg', health_card())
    s48('UI/card-icons/armor-card-icon.svg', shield())
    s48('UI/card-icons/damage-card-icon.svg', damage())
    s48('UI/card-icons/range-card-icon.svg', rng())
    maps = {'soldier-enemy': enemy_helmet(), 'tank-enemy': [tank_left(32, 36, 1.0)], 'samurai-enemy': samurai(),
            'shop': shop(), 'hospital': hospital(), 'outpost': outpost(), 'event': event(), 'new-unit-reward': new_unit(),
            'upgrade-reward': upgrade(), 'resource-reward': resource()}
    for k, v in maps.items():
        write('UI/map/%s.svg' % k, svg(96, 96, [G(v, tf(48, 48, 1.4))]))


if __name__ == '__main__':
    build()
