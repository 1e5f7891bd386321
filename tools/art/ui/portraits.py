from lib import *
import motifs as M

CX = 128


def frame_bg(col, col_l, extra=None):
    d = [radgrad('vg', 0.5, 0.42, 0.62, [(0, col_l, 1), (1, col, 1)])]
    items = [R(2, 2, 252, 252, 'url(#vg)', 0, rx=18)]
    if extra:
        items += extra
    return d, items


def torso(col, shade, collar=None):
    body = 'M20,256 C24,214 52,196 92,190 L128,204 L164,190 C204,196 232,214 236,256 Z'
    out = [P(body, col, 0), P('M150,196 L164,190 C204,196 232,214 236,256 H176 C176,230 168,210 150,196 Z', shade, 0), P(body, None, 4)]
    if collar:
        out += [poly([(92, 190), (128, 204), (112, 230)], collar, 3.5), poly([(164, 190), (128, 204), (144, 230)], collar, 3.5)]
    return out


def neck():
    return [R(106, 160, 44, 44, SKIN, 4, rx=8), R(128, 160, 22, 44, SKIN_S, 0), R(106, 160, 44, 44, None, 4, rx=8)]


HEAD = 'M80,118 C80,62 176,62 176,118 C176,160 156,186 128,186 C100,186 80,160 80,118 Z'


def head(skin=SKIN, shade=SKIN_S):
    return [E(80, 126, 10, 15, skin, 4), E(176, 126, 10, 15, shade, 4),
            P(HEAD, skin, 0), P('M150,76 C168,86 176,100 176,118 C176,160 156,186 128,186 C150,170 160,120 150,76 Z', shade, 0),
            P(HEAD, None, 4)]


def eyes(y=122, kind='open', col=INK):
    if kind == 'open':
        return [E(108, y, 8, 6, WHITE, 3), E(148, y, 8, 6, WHITE, 3), C(110, y, 3.5, col, 0), C(150, y, 3.5, col, 0)]
    if kind == 'narrow':
        return [P('M98,%d C104,%d 114,%d 118,%d' % (y, y - 5, y - 5, y), None, 4), P('M138,%d C142,%d 152,%d 158,%d' % (y, y - 5, y - 5, y), None, 4),
                C(109, y - 1, 2.5, INK, 0), C(149, y - 1, 2.5, INK, 0)]
    if kind == 'happy':
        return [P('M98,%d C102,%d 114,%d 118,%d' % (y + 2, y - 6, y - 6, y + 2), None, 4.5), P('M138,%d C142,%d 154,%d 158,%d' % (y + 2, y - 6, y - 6, y + 2), None, 4.5)]
    return []


def brows(y=106, tilt=0, col=INK, w=5):
    return [L(96, y + tilt, 118, y - tilt, w, col), L(138, y - tilt, 160, y + tilt, w, col)]


def nose():
    return [P('M128,124 L122,146 H132', None, 3.5)]


def mouth(kind='smile'):
    if kind == 'smile':
        return [P('M110,160 C118,170 138,170 146,160 Z', WHITE, 3.5)]
    if kind == 'grin':
        return [P('M108,158 C116,168 140,168 150,156', None, 4)]
    if kind == 'flat':
        return [L(114, 162, 142, 162, 4)]
    if kind == 'frown':
        return [P('M112,166 C120,160 136,160 144,166', None, 4)]
    return []


def bob():
    d, bg = frame_bg(OLIVE_S, OLIVE_L)
    return d, [bg, torso(OLIVE, OLIVE_S, OLIVE_L), neck(), head(),
               P('M84,104 C84,58 172,58 172,104 C160,90 96,90 84,104 Z', EARTH, 4),
               eyes(124, 'happy'), brows(104, 2, EARTH_S), nose(), mouth('smile'),
               P('M102,150 C112,144 122,146 128,150 C134,146 144,144 154,150 C146,156 136,154 128,152 C120,154 110,156 102,150 Z', EARTH, 3),
               E(100, 146, 8, 5, UIR, 0, opacity=0.25), E(156, 146, 8, 5, UIR, 0, opacity=0.25),
               P('M74,96 C74,54 182,54 182,96 Z', OLIVE, 0), P('M150,60 C170,68 182,80 182,96 H160 C160,80 156,68 150,60 Z', OLIVE_S, 0),
               P('M74,96 C74,54 182,54 182,96 Z', None, 4),
               P('M70,96 H186 C190,96 190,106 184,106 H72 C66,106 66,96 70,96 Z', OLIVE_S, 4),
               C(128, 76, 10, BLUE, 3.5), C(128, 76, 4, WHITE, 0),
               C(70, 226, 10, GOLD, 3), C(186, 226, 10, GOLD, 3)]


def gwen():
    d, bg = frame_bg(KHAKI_S, KHAKI)
    hair = 'M78,124 C70,60 120,46 150,56 C180,64 188,100 180,150 C176,130 172,104 160,96 C140,100 110,94 96,86 C90,100 86,112 84,150 Z'
    return d, [bg, torso(UID_L, UID, STEEL_S), neck(), P('M80,110 C70,160 84,186 100,186 L96,110 Z', INK, 4), P('M176,110 C186,160 172,186 160,186 L162,110 Z', INK, 4), head(),
               P(hair, INK, 4), eyes(124, 'narrow'), brows(110, -2, INK, 4.5), L(98, 119, 94, 115, 2.5), L(158, 119, 162, 115, 2.5), nose(),
               P('M104,160 C112,166 144,166 152,160 C146,170 110,170 104,160 Z', RED_S, 2.5),
               E(104, 146, 7, 4, UIR, 0, opacity=0.2), E(152, 146, 7, 4, UIR, 0, opacity=0.2),
               P('M92,196 C100,182 156,182 164,196 L156,214 C140,206 116,206 100,214 Z', UID, 4),
               P('M70,82 C72,58 120,44 168,54 C190,60 196,70 188,80 C170,86 120,84 70,82 Z', UID, 4),
               P('M74,80 C110,84 160,86 190,78', None, 3, stroke=STEEL_S), C(160, 66, 7, GOLD, 3),
               R(62, 220, 36, 10, STEEL_S, 3, rx=3)]


def kazy():
    extra = [G(M.burst(128, 118, 130, 70, 14, FIRE1, FIRE2, 0), opacity=0.55)]
    d, bg = frame_bg(FIRE3, FIRE2, extra)
    spikes = [(82, 104), (78, 70), (96, 82), (100, 50), (116, 72), (128, 40), (140, 72), (158, 48), (160, 82), (180, 66), (176, 104),
              (160, 90), (100, 90)]
    return d, [bg, torso(KHAKI, KHAKI_S, OLIVE), neck(), head(), poly(spikes, EARTH_S, 4),
               P('M92,112 H164 C168,112 168,116 166,122 L160,134 C156,138 140,138 136,132 L132,122 H124 L120,132 C116,138 100,138 96,134 L90,122 C88,116 88,112 92,112 Z', INK, 3),
               L(100, 120, 110, 120, 3, STEEL_L), L(140, 120, 150, 120, 3, STEEL_L),
               nose(), mouth('grin'), L(150, 150, 156, 148, 3), P('M96,150 C100,160 104,168 106,172', None, 3, stroke=SKIN_S),
               R(64, 222, 28, 16, OLIVE, 3, rx=3)]


def rando():
    d, bg = frame_bg(STEEL_S, STEEL)
    return d, [bg, torso(FIRE2, FIRE3, STEEL_S), R(112, 204, 32, 52, STEEL_L, 3), neck(), head(),
               P('M86,132 C84,176 104,196 128,196 C152,196 172,176 170,132 C164,160 150,170 128,170 C106,170 92,160 86,132 Z', SMOKE_L, 4),
               P('M106,160 C114,152 142,152 150,160 C140,158 116,158 106,160 Z', SMOKE_L, 3),
               eyes(124, 'open'), brows(108, 0, SMOKE, 6), nose(), L(118, 166, 138, 166, 3.5),
               P('M74,100 C74,44 182,44 182,100 Z', FIRE1, 0), P('M150,54 C170,64 182,80 182,100 H162 C162,80 158,64 150,54 Z', GOLD, 0),
               P('M74,100 C74,44 182,44 182,100 Z', None, 4), R(118, 48, 20, 52, GOLD, 3, rx=4),
               P('M64,100 H192 C196,100 196,110 190,110 H66 C60,110 60,100 64,100 Z', GOLD, 4),
               E(106, 86, 15, 11, ELEC, 4), E(150, 86, 15, 11, ELEC, 4), L(121, 86, 135, 86, 4), E(102, 82, 5, 3, WHITE, 0, opacity=0.7),
               E(146, 82, 5, 3, WHITE, 0, opacity=0.7)]


def naomi():
    d, bg = frame_bg(GRASS_S, GRASS)
    return d, [bg, P('M160,80 C196,90 206,150 196,210 C190,190 186,160 172,140 Z', INK, 4),
               torso(OLIVE_S, UID_L, KHAKI), neck(), head(),
               P('M82,112 C78,70 120,60 150,64 C170,70 178,90 176,112 C166,96 110,92 82,112 Z', INK, 4),
               P('M78,94 C90,70 160,66 180,92 L178,104 C160,86 98,86 80,106 Z', UIR, 4), poly([(176, 96), (204, 88), (198, 110)], UIR, 3.5),
               poly([(180, 100), (206, 112), (188, 120)], RED_S, 3.5),
               eyes(124, 'open'), brows(110, -3, INK, 5), nose(), mouth('flat'),
               L(98, 140, 116, 138, 5, OLIVE), L(140, 138, 158, 140, 5, OLIVE), L(100, 148, 114, 146, 4, OLIVE),
               pline([(48, 240), (96, 196)], 8), pline([(48, 240), (96, 196)], 4, KHAKI_S)]


def locked():
    d, bg = frame_bg(UID, UID_L)
    sil = [P('M20,256 C24,214 52,196 92,190 L128,204 L164,190 C204,196 232,214 236,256 Z', INK, 0, opacity=0.7),
           R(106, 160, 44, 44, INK, 0, opacity=0.7), P(HEAD, INK, 0, opacity=0.7), P('M74,96 C74,54 182,54 182,96 Z', INK, 0, opacity=0.7),
           R(66, 94, 124, 12, INK, 0, rx=6, opacity=0.7)]
    lock = [P('M104,130 V110 C104,84 152,84 152,110 V130', None, 16), P('M104,130 V110 C104,84 152,84 152,110 V130', None, 8, stroke=STEEL_L),
            R(90, 128, 76, 62, GOLD, 4, rx=8), R(90, 166, 76, 24, KHAKI_S, 0, rx=6), R(90, 128, 76, 62, None, 4, rx=8),
            C(128, 152, 8, INK, 0), R(124, 152, 8, 20, INK, 0)]
    return d, [bg, sil, lock]


def commander():
    d, bg = frame_bg(UID, STEEL_S)
    return d, [bg, torso(OLIVE_S, UID_L, OLIVE),
               R(60, 214, 14, 8, UIR, 2), R(74, 214, 14, 8, ELEC, 2), R(60, 222, 14, 8, GOLD, 2), R(74, 222, 14, 8, GRASS, 2),
               C(186, 222, 9, GOLD, 3), poly(star(186, 222, 6, 2.6), WHITE, 0),
               neck(), head(SKIN, SKIN_S),
               P('M82,120 C80,104 84,96 90,92 L92,132 Z', SMOKE_L, 3), P('M174,120 C176,104 172,96 166,92 L164,132 Z', SMOKE_L, 3),
               P('M90,150 C94,176 110,188 128,188 C146,188 162,176 166,150', None, 3, stroke=SKIN_S),
               C(100, 170, 1.4, SMOKE, 0), C(110, 176, 1.4, SMOKE, 0), C(146, 176, 1.4, SMOKE, 0), C(156, 170, 1.4, SMOKE, 0),
               C(120, 180, 1.4, SMOKE, 0), C(136, 180, 1.4, SMOKE, 0),
               eyes(126, 'narrow'), brows(112, 3, SMOKE_L, 7), nose(),
               P('M100,156 C108,146 124,148 128,152 C132,148 148,146 156,156 C150,164 138,158 128,158 C118,158 106,164 100,156 Z', SMOKE_L, 3.5),
               L(116, 168, 140, 168, 3.5),
               P('M150,108 L160,140', None, 4, stroke=RED_S), L(150, 116, 156, 114, 2, RED_S), L(153, 126, 159, 124, 2, RED_S),
               P('M68,92 C64,64 96,48 128,48 C160,48 192,64 188,92 Z', OLIVE_S, 0), P('M150,50 C176,56 190,70 188,92 H164 C164,74 160,60 150,50 Z', UID_L, 0),
               P('M68,92 C64,64 96,48 128,48 C160,48 192,64 188,92 Z', None, 4),
               R(76, 86, 104, 16, GOLD, 4, rx=3), P('M70,102 H186 C186,112 166,116 128,116 C90,116 70,112 70,102 Z', INK, 0),
               C(128, 70, 11, GOLD, 3.5), poly(star(128, 70, 7, 3), WHITE, 0)]


def build():
    for name, fn in (('general-bob', bob), ('general-gwen', gwen), ('general-kazy', kazy), ('general-rando', rando),
                     ('general-naomi', naomi), ('general-locked', locked)):
        d, items = fn()
        write('UI/generals/%s.svg' % name, svg(256, 256, [items, R(2, 2, 252, 252, None, 4, rx=18)], d))
    d, items = commander()
    write('UI/portraits/commander.svg', svg(256, 256, [items, R(2, 2, 252, 252, None, 4, rx=18)], d))


if __name__ == '__main__':
    build()
