from lib import *
import motifs as M
from icons import thick_chevron

SH = 'M64,8 C80,16 96,18 112,18 C112,66 96,98 64,120 C32,98 16,66 16,18 C32,18 48,16 64,8 Z'


def laurel(side, n=5, col=GRASS, sh=GRASS_S):
    out = [P('M64,118 C%s,110 %s,80 %s,44' % (64 + side * -30, 64 + side * -50, 64 + side * -46), None, 3.5)]
    for i in range(n):
        t = i / (n - 1.0)
        x = 64 + side * -(22 + 26 * math.sin(t * 2.2) + 2)
        y = 112 - t * 66
        out.append(G([P('M0,0 C-6,-6 -6,-14 0,-20 C6,-14 6,-6 0,0 Z', col, 2.5)],
                     'translate(%s %s) rotate(%s)' % (f(x), f(y), f(side * -(30 + t * 20)))))
    return out


def shield(fill, shade, rim=INK):
    return [P(SH, fill, 0), P('M64,8 C80,16 96,18 112,18 C112,66 96,98 64,120 Z', shade, 0), P(SH, None, 4.5, stroke=rim)]


def promo(level):
    out = [E(64, 122, 34, 4, INK, 0, opacity=0.25)]
    if level == 0:
        out += [C(64, 64, 44, KHAKI, 0), P(crescent_d(64, 64, 44), KHAKI_S, 0), C(64, 64, 44, None, 4.5),
                C(64, 64, 36, None, 2.5, stroke=KHAKI_S), R(40, 58, 48, 12, OLIVE, 3.5, rx=3)]
        return out
    if level >= 4:
        out += laurel(1) + laurel(-1)
    if level == 5:
        out += [poly([(40, 96), (30, 124), (44, 116), (52, 126), (58, 100)], UIR, 3), poly([(88, 96), (98, 124), (84, 116), (76, 126), (70, 100)], UIR, 3)]
    fill, shade = (OLIVE, OLIVE_S) if level < 4 else ((UID_L, UID) if level == 4 else (UIR, RED_S))
    out += shield(fill, shade)
    if level >= 3:
        out.append(P('M64,14 C78,21 92,23 104,23 C104,64 90,92 64,112 C38,92 24,64 24,23 C36,23 50,21 64,14 Z', None, 3, stroke=GOLD))
    if level <= 3:
        n = level
        top = 26 if n == 3 else (36 if n == 2 else 46)
        for i in range(n):
            out.append(thick_chevron(64, top + i * 20, 54, 16, 12, GOLD, 3.5))
        if level == 3:
            out.append(P('M42,94 C52,102 76,102 86,94', None, 11))
            out.append(P('M42,94 C52,102 76,102 86,94', None, 6, stroke=GOLD))
    elif level == 4:
        out += [poly(star(64, 56, 26, 11), STEEL_L, 3.5), poly(star(64, 56, 12, 5), WHITE, 0, opacity=0.6),
                thick_chevron(64, 86, 44, 12, 8, GOLD, 3)]
    else:
        out += [poly(star(64, 42, 20, 8.5), GOLD, 3.5), poly(star(42, 72, 14, 6), GOLD, 3), poly(star(86, 72, 14, 6), GOLD, 3),
                thick_chevron(64, 90, 40, 10, 7, GOLD, 3), C(64, 8, 6, GOLD, 3)]
    return out


def build():
    for lv in range(6):
        write('UI/promotions/promotion-%d.svg' % lv, svg(128, 128, promo(lv)))


if __name__ == '__main__':
    build()
