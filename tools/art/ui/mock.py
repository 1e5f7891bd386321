import re, os
from lib import *
import kit

A = ROOT
n = [0]


def inc(rel, x, y, w=None, h=None):
    """Inline an asset SVG at (x, y) scaled to w x h."""
    s = open(os.path.join(A, rel + '.svg')).read()
    m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', s)
    vw, vh = float(m.group(1)), float(m.group(2))
    w = w or vw
    h = h or vh
    body = re.sub(r'^.*?<svg[^>]*>', '', s, flags=re.S)
    body = body.replace('</svg>', '')
    n[0] += 1
    p = 'i%d_' % n[0]
    body = re.sub(r'id="([^"]+)"', lambda mm: 'id="%s%s"' % (p, mm.group(1)), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda mm: 'url(#%s%s)' % (p, mm.group(1)), body)
    defs = ''.join(re.findall(r'<defs>(.*?)</defs>', body, flags=re.S))
    body = re.sub(r'<defs>.*?</defs>', '', body, flags=re.S)
    DEFS.append(defs)
    return '<g transform="translate(%s %s) scale(%s %s)">%s</g>' % (f(float(x)), f(float(y)), f(w / vw), f(h / vh), body)


def textbar(x, y, w, h=14, c=PAPER, o=0.9):
    return R(x, y, w, h, c, 0, rx=h / 2, opacity=o)


DEFS = []


def build():
    it = []
    DEFS.append(lingrad('bgsky', 0, 0, 0, 1, [(0, STEEL_L, 1), (1, PAPER_S, 1)]))
    it.append(R(0, 0, 1920, 1080, 'url(#bgsky)', 0))
    # a neutral board: 15 x 8 cells of 96 px
    bx, by, cs = 240, 250, 96
    for j in range(8):
        for i in range(15):
            c = GRASS if (i + j) % 2 == 0 else GRASS_L
            if i < 4:
                c = GRASS_S if (i + j) % 2 == 0 else GRASS
            it.append(R(bx + i * cs, by + j * cs, cs, cs, c, 0))
    it.append(R(bx, by, 15 * cs, 8 * cs, None, 4))
    # some units on the board (other helper's icons stand in)
    for (ux, uy, u) in ((1, 2, 'soldier'), (2, 4, 'shotgun'), (0, 5, 'tank'), (3, 1, 'sniper')):
        p = 'UI/units/%s' % u
        if os.path.exists(os.path.join(A, p + '.svg')):
            it.append(inc(p, bx + ux * cs, by + uy * cs, cs, cs))
            it.append(inc('UI/kit/gauge-back', bx + ux * cs + 8, by + uy * cs - 4, 80, 12))
            it.append(inc('UI/kit/gauge-fill', bx + ux * cs + 8, by + uy * cs - 4, 80, 12))
            it.append(inc('UI/kit/gauge-tick', bx + ux * cs + 46, by + uy * cs - 4, 5, 12))
            it.append(inc('UI/kit/armor-icon', bx + ux * cs - 12, by + uy * cs - 6, 16, 16))
    it.append(inc('UI/kit/speech-bubble', bx + 2 * cs + 40, by + 4 * cs - 110, 160, 96))
    it.append(textbar(bx + 2 * cs + 64, by + 4 * cs - 84, 100, 14, INK, 0.8))
    # top bar
    it.append(inc('UI/kit/topbar', 0, 0))
    for k, (name, w) in enumerate((('counter-day', 56), ('counter-turn', 40), ('counter-money', 70), ('counter-health', 90))):
        x = 24 + k * 260
        it.append(inc('UI/kit/' + name, x, 6))
        it.append(textbar(x + 90, 26, w, 22, WHITE))
    # speed buttons
    for k, b in enumerate(('button-pause-normal', 'button-play-pressed', 'button-fast-normal', 'button-settings-normal')):
        it.append(inc('UI/kit/' + b, 1480 + k * 104, 2, 84, 84))
    # relic bar
    relics = ['social-bounds', 'vengence', 'hand-grenade', 'chain-reaction', 'holo-sights', 'kill-list', 'hold-position']
    it.append(G(kit.panel(12 * 72 + 24, 96, UID, STEEL_S), 'translate(232 110)'))
    for k in range(12):
        p = 'UI/relics/%s' % relics[k] if k < len(relics) else 'UI/void-icon'
        it.append(inc(p, 246 + k * 72, 126, 64, 64))
    # description tooltip
    it.append(G([R(3, 6, 534, 88, INK, 0, rx=10, opacity=0.25), R(1.5, 1.5, 537, 90, PAPER, 3, rx=10), R(7, 7, 526, 78, None, 2, stroke=PAPER_S, rx=6)], 'translate(1140 110)'))
    it.append(textbar(1164, 132, 380, 16, INK, 0.8))
    it.append(textbar(1164, 162, 240, 12, INK, 0.5))
    # banner
    it.append(inc('UI/kit/banner', 510, 330))
    it.append(textbar(760, 388, 400, 34, WHITE))
    # slot bar
    units = ['soldier', 'soldier', 'shotgun', 'bazooka', 'medic', 'tank', None, None]
    it.append(G(kit.panel(8 * 124 + 28, 136), 'translate(440 944)'))
    for k, u in enumerate(units):
        x = 456 + k * 124
        it.append(inc('UI/kit/slot-selected' if k == 2 else 'UI/kit/slot', x, 956))
        p = 'UI/units/%s' % u if u else 'UI/void-icon'
        if u and not os.path.exists(os.path.join(A, p + '.svg')):
            p = 'UI/void-icon'
        it.append(inc(p, x + 8, 964, 96, 96) if u else inc(p, x + 32, 988, 48, 48))
    it.append(inc('UI/kit/button-normal', 1500, 968))
    it.append(textbar(1560, 994, 120, 20, WHITE))
    it.append(inc('UI/kit/button-disabled', 1500, 880, 240, 80))
    # dialogue box with the commander
    it.append(inc('UI/kit/dialogue-box', 260, 620))
    it.append(inc('UI/portraits/commander', 282, 642))
    it.append(inc('UI/kit/portrait-frame', 266, 626, 288, 288))
    it.append(inc('UI/kit/name-plate', 590, 594))
    it.append(textbar(640, 608, 160, 18, INK, 0.8))
    for r, w in enumerate((860, 720, 500)):
        it.append(textbar(600, 680 + r * 44, w, 20, WHITE))
    it.append(inc('UI/kit/continue-marker', 1600, 868))
    # reward card
    it.append(inc('UI/kit/reward-card-relic', 1530, 300))
    it.append(textbar(1590, 326, 240, 22, WHITE))
    it.append(textbar(1580, 378, 260, 18, INK, 0.8))
    it.append(inc('UI/relics/chain-reaction', 1620, 430, 180, 180))
    for k, ic in enumerate(('health-card-icon', 'damage-card-icon', 'range-card-icon', 'armor-card-icon')):
        it.append(inc('UI/card-icons/' + ic, 1566 + k * 74, 606, 36, 36))
        it.append(textbar(1604 + k * 74, 616, 20, 16, INK, 0.7))
    for r, w in enumerate((260, 220, 150)):
        it.append(textbar(1574, 664 + r * 30, w, 14, INK, 0.55))
    it.append(inc('UI/kit/squad-cost', 1846, 292))
    # map icons and a general portrait at the left edge
    it.append(inc('UI/generals/general-bob', 20, 250, 180, 180))
    it.append(inc('UI/promotions/promotion-3', 130, 380, 72, 72))
    for k, m in enumerate(('soldier-enemy', 'tank-enemy', 'event', 'shop')):
        it.append(inc('UI/map/' + m, 30 + (k % 2) * 96, 480 + (k // 2) * 100, 90, 90))
    for k, s in enumerate(('burn', 'stun', 'dodge', 'hold')):
        it.append(inc('UI/status/' + s, 30 + k * 48, 690, 44, 44))
    out = svg(1920, 1080, it, DEFS)
    open('mock-hud.svg', 'w').write(out)  # written where you run it


if __name__ == '__main__':
    build()
