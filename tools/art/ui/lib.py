"""Tiny SVG writer for the interface art (subset the game's rasteriser reads)."""
import math, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets'))

INK = '#2b2620'; PAPER = '#e9e2cf'; PAPER_S = '#cfc5a8'; WHITE = '#f4efe1'
OLIVE = '#6b7a3f'; OLIVE_S = '#4e5a2c'; OLIVE_L = '#8d9b58'
KHAKI = '#b59a64'; KHAKI_S = '#8c744a'
STEEL = '#7b7f7a'; STEEL_S = '#565955'; STEEL_L = '#a3a69d'
SKIN = '#e0b48a'; SKIN_S = '#b07a52'
EARTH = '#8a6b43'; EARTH_S = '#654c2f'
GRASS = '#6f8f3e'; GRASS_S = '#526c2c'; GRASS_L = '#8fae4f'
BLUE = '#3f7fbf'; BLUE_S = '#2c5b8a'; RED = '#c0392b'; RED_S = '#8e2a1f'
FIRE1 = '#f2c14e'; FIRE2 = '#e8772e'; FIRE3 = '#c23b22'
SMOKE = '#5a5753'; SMOKE_L = '#8a8680'; ELEC = '#7fd6ff'
GOLD = '#d9a93b'; UID = '#2f3430'; UID_L = '#3e4540'; UIG = '#5f8a3a'; UIR = '#b5452f'


def f(v):
    if isinstance(v, float):
        s = ('%.2f' % v).rstrip('0').rstrip('.')
        return '0' if s in ('-0', '') else s
    return str(v)


def el(tag, **a):
    parts = []
    for k, v in a.items():
        if v is None:
            continue
        parts.append('%s="%s"' % (k.rstrip('_').replace('_', '-'), f(v)))
    return '<%s %s/>' % (tag, ' '.join(parts))


def _st(fill, sw, stroke):
    d = {'fill': fill if fill else 'none'}
    if sw and stroke:
        d.update(stroke=stroke, stroke_width=sw, stroke_linejoin='round', stroke_linecap='round')
    return d


def P(d, fill=None, sw=3, stroke=INK, **kw):
    return el('path', d=d, **_st(fill, sw, stroke), **kw)


def pts(points):
    return ' '.join('%s,%s' % (f(float(x)), f(float(y))) for x, y in points)


def poly(points, fill=None, sw=3, stroke=INK, **kw):
    return el('polygon', points=pts(points), **_st(fill, sw, stroke), **kw)


def pline(points, sw=3, stroke=INK, **kw):
    return el('polyline', points=pts(points), **_st(None, sw, stroke), **kw)


def C(cx, cy, r, fill=None, sw=3, stroke=INK, **kw):
    return el('circle', cx=float(cx), cy=float(cy), r=float(r), **_st(fill, sw, stroke), **kw)


def E(cx, cy, rx, ry, fill=None, sw=3, stroke=INK, **kw):
    return el('ellipse', cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **_st(fill, sw, stroke), **kw)


def R(x, y, w, h, fill=None, sw=3, stroke=INK, rx=0, **kw):
    return el('rect', x=float(x), y=float(y), width=float(w), height=float(h), rx=(float(rx) if rx else None),
              **_st(fill, sw, stroke), **kw)


def L(x1, y1, x2, y2, sw=3, stroke=INK, **kw):
    return el('line', x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke, stroke_width=sw,
              stroke_linecap='round', **kw)


def G(items, t=None, **kw):
    a = ''.join(' %s="%s"' % (k.replace('_', '-'), f(v)) for k, v in kw.items())
    tt = ' transform="%s"' % t if t else ''
    return '<g%s%s>%s</g>' % (tt, a, ''.join(flat(items)))


def flat(items):
    out = []
    for i in items:
        if isinstance(i, (list, tuple)):
            out.extend(flat(i))
        elif i:
            out.append(i)
    return out


def tf(x=0, y=0, s=1, rot=0, cx=32, cy=32):
    """Place a motif drawn around (cx, cy) at (x, y), scaled by s and turned by rot degrees."""
    t = 'translate(%s %s)' % (f(float(x)), f(float(y)))
    if rot:
        t += ' rotate(%s)' % f(float(rot))
    if s != 1:
        t += ' scale(%s)' % f(float(s))
    t += ' translate(%s %s)' % (f(float(-cx)), f(float(-cy)))
    return t


def svg(w, h, items, defs=None):
    d = '<defs>%s</defs>' % ''.join(defs) if defs else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
            % (w, h, w, h, d, ''.join(flat(items))))


def lingrad(id_, x1, y1, x2, y2, stops, user=False):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(float(o)), c, f(float(a)))
                for o, c, a in stops)
    u = ' gradientUnits="userSpaceOnUse"' if user else ''
    c = (lambda v: f(float(v))) if user else (lambda v: f(float(v) * 100) + '%')
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
            % (id_, c(x1), c(y1), c(x2), c(y2), u, s))


def radgrad(id_, cx, cy, r, stops, user=False):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(float(o)), c, f(float(a)))
                for o, c, a in stops)
    u = ' gradientUnits="userSpaceOnUse"' if user else ''
    c = (lambda v: f(float(v))) if user else (lambda v: f(float(v) * 100) + '%')
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>'
            % (id_, c(cx), c(cy), c(r), c(cx), c(cy), u, s))


WRITTEN = []


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(text)
    WRITTEN.append(rel)


# ---------- shape helpers ----------

def star(cx, cy, ro, ri, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def ngon(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)), cy + r * math.sin(math.radians(rot + i * 360.0 / n)))
            for i in range(n)]


def heart_d(cx, cy, s):
    def p(x, y):
        return '%s,%s' % (f(cx + x * s), f(cy + y * s))
    return ('M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z' %
            (p(0, 0.95), p(-0.25, 0.72), p(-1, 0.25), p(-1, -0.3), p(-1, -0.85), p(-0.4, -1.05), p(0, -0.55),
             p(0.4, -1.05), p(1, -0.85), p(1, -0.3), p(1, 0.25), p(0.25, 0.72), p(0, 0.95)))


def heart(cx, cy, s, fill=UIR, shade=RED_S, sw=3):
    return [P(heart_d(cx, cy, s), fill, 0),
            P('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
                f(cx + 0.95 * s), f(cy - 0.2 * s), f(cx + 0.9 * s), f(cy + 0.35 * s), f(cx + 0.2 * s), f(cy + 0.75 * s),
                f(cx), f(cy + 0.95 * s), f(cx + 0.3 * s), f(cy + 0.45 * s), f(cx + 0.75 * s), f(cy + 0.2 * s),
                f(cx + 0.95 * s), f(cy - 0.2 * s)), shade, 0),
            E(cx - 0.5 * s, cy - 0.45 * s, 0.22 * s, 0.14 * s, WHITE, 0, opacity=0.55, transform='rotate(-35 %s %s)' % (
                f(cx - 0.5 * s), f(cy - 0.45 * s))),
            P(heart_d(cx, cy, s), None, sw)]


def burst(cx, cy, ro, ri, n=8, fill=FIRE1, inner=FIRE2, sw=3, rot=-90):
    out = [poly(star(cx, cy, ro, ri, n, rot), fill, sw)]
    if inner:
        out.append(poly(star(cx, cy, ro * 0.55, ri * 0.55, n, rot + 180.0 / n), inner, 0))
    return out


def shadow(cx, cy, rx, ry):
    return E(cx, cy, rx, ry, INK, 0, opacity=0.25)


def crescent_d(cx, cy, r, a1=-30, a2=150, k=1.45):
    """Lower-right shade crescent inside a circle."""
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    x2, y2 = cx + r * math.cos(math.radians(a2)), cy + r * math.sin(math.radians(a2))
    return 'M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 0 %s,%s Z' % (
        f(x1), f(y1), f(r), f(r), f(x2), f(y2), f(r * k), f(r * k), f(x1), f(y1))


def ball(cx, cy, r, fill, shade, sw=3, hl=True):
    out = [C(cx, cy, r, fill, 0), P(crescent_d(cx, cy, r), shade, 0)]
    if hl:
        out.append(E(cx - r * 0.38, cy - r * 0.42, r * 0.28, r * 0.16, WHITE, 0, opacity=0.5,
                     transform='rotate(-35 %s %s)' % (f(cx - r * 0.38), f(cy - r * 0.42))))
    out.append(C(cx, cy, r, None, sw))
    return out
