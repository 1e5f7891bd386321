"""Tiny SVG writer for the world art: flat shapes, one ink outline, wrap copies for seamless tiles."""
import math, random

INK = "#2b2620"
PAPER, PAPER_S, WHITE = "#e9e2cf", "#cfc5a8", "#f4efe1"
OLIVE, OLIVE_S, OLIVE_L = "#6b7a3f", "#4e5a2c", "#8d9b58"
KHAKI, KHAKI_S = "#b59a64", "#8c744a"
STEEL, STEEL_S, STEEL_L = "#7b7f7a", "#565955", "#a3a69d"
SKIN, SKIN_S = "#e0b48a", "#b07a52"
EARTH, EARTH_S = "#8a6b43", "#654c2f"
GRASS, GRASS_S, GRASS_L = "#6f8f3e", "#526c2c", "#8fae4f"
BLUE, BLUE_S = "#3f7fbf", "#2c5b8a"
RED, RED_S = "#c0392b", "#8e2a1f"
FIRE1, FIRE2, FIRE3 = "#f2c14e", "#e8772e", "#c23b22"
SMOKE, SMOKE_L = "#5a5753", "#8a8680"
ELEC = "#7fd6ff"
GOLD = "#d9a93b"
UI_DARK, UI_DARK2, UI_GREEN, UI_RED = "#2f3430", "#3e4540", "#5f8a3a", "#b5452f"

def f(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s

def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)

def el(tag, **a):
    return "<%s %s/>" % (tag, attrs(a))

def ink(a, sw=4):
    """Adds the ink outline to an attribute dict unless it already has a stroke."""
    if "stroke" not in a:
        a["stroke"] = INK
        a["stroke_width"] = sw
    if a.get("stroke") and a["stroke"] != "none":
        a.setdefault("stroke_linejoin", "round")
        a.setdefault("stroke_linecap", "round")
    return a

def pts(p):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in p)

def poly(p, fill, sw=4, **a):
    a["fill"] = fill
    if sw:
        ink(a, sw)
    return el("polygon", points=pts(p), **a)

def pline(p, stroke=INK, sw=4, **a):
    a.setdefault("fill", "none")
    return el("polyline", points=pts(p), stroke=stroke, stroke_width=sw,
              stroke_linejoin="round", stroke_linecap="round", **a)

def line(x1, y1, x2, y2, stroke=INK, sw=4, **a):
    a.setdefault("stroke_linecap", "round")
    return el("line", x1=f(x1), y1=f(y1), x2=f(x2), y2=f(y2), stroke=stroke, stroke_width=sw, **a)

def rect(x, y, w, h, fill, sw=4, rx=None, **a):
    a["fill"] = fill
    if sw:
        ink(a, sw)
    return el("rect", x=f(x), y=f(y), width=f(w), height=f(h), rx=None if rx is None else f(rx), **a)

def circle(cx, cy, r, fill, sw=4, **a):
    a["fill"] = fill
    if sw:
        ink(a, sw)
    return el("circle", cx=f(cx), cy=f(cy), r=f(r), **a)

def ellipse(cx, cy, rx, ry, fill, sw=4, **a):
    a["fill"] = fill
    if sw:
        ink(a, sw)
    return el("ellipse", cx=f(cx), cy=f(cy), rx=f(rx), ry=f(ry), **a)

def path(d, fill, sw=4, **a):
    a["fill"] = fill
    if sw:
        ink(a, sw)
    return el("path", d=d, **a)

def g(body, transform=None, **a):
    if isinstance(body, (list, tuple)):
        body = "".join(body)
    if transform:
        a["transform"] = transform
    return "<g %s>%s</g>" % (attrs(a), body) if a else "<g>%s</g>" % body

def shadow(cx, cy, rx, ry):
    return el("ellipse", cx=f(cx), cy=f(cy), rx=f(rx), ry=f(ry), fill=INK, fill_opacity="0.25")

def blob(cx, cy, rx, ry, rng, n=9, jitter=0.18, rot=0.0):
    """Irregular rounded blob as a smooth closed path (quadratic through midpoints)."""
    p = []
    for i in range(n):
        a = rot + 2 * math.pi * i / n
        k = 1 + rng.uniform(-jitter, jitter)
        p.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return smooth_closed(p)

def smooth_closed(p):
    n = len(p)
    mids = [((p[i][0] + p[(i + 1) % n][0]) / 2, (p[i][1] + p[(i + 1) % n][1]) / 2) for i in range(n)]
    d = "M%s %s" % (f(mids[-1][0]), f(mids[-1][1]))
    for i in range(n):
        d += " Q%s %s %s %s" % (f(p[i][0]), f(p[i][1]), f(mids[i][0]), f(mids[i][1]))
    return d + " Z"

def star(cx, cy, r1, r2, n=5, rot=-90):
    p = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + 180.0 * i / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p

def wrap(fn, w, h, x, y, margin, wx=True, wy=True):
    """Draws fn(x, y) and the copies shifted by the tile size when the shape crosses an edge."""
    out = [fn(x, y)]
    xs = [0]
    ys = [0]
    if wx:
        if x - margin < 0: xs.append(w)
        if x + margin > w: xs.append(-w)
    if wy:
        if y - margin < 0: ys.append(h)
        if y + margin > h: ys.append(-h)
    for dx in xs:
        for dy in ys:
            if dx or dy:
                out.append(fn(x + dx, y + dy))
    return "".join(out)

class Pic:
    """One picture: size, body, optional pivot (0..1 of the viewBox, y from the top)."""
    def __init__(self, w, h, body, pivot=None):
        self.w, self.h, self.body, self.pivot = w, h, body if isinstance(body, str) else "".join(body), pivot

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>\n'
                % (f(self.w), f(self.h), f(self.w), f(self.h), self.body))

    def pivot_px(self):
        px, py = self.pivot if self.pivot else (0.5, 0.5)
        return px * self.w, py * self.h

def enlarge(pic, k):
    """The same picture drawn k times bigger (the pivot stays where it was, relatively)."""
    return Pic(pic.w * k, pic.h * k, '<g transform="scale(%s)">%s</g>' % (f(k), pic.body), pic.pivot)
