# Tiny SVG writer with a transform stack and bounding-box tracking (SDL2_image subset only).
import math, re

INK = "#2b2620"
P = dict(
    ink=INK, paper="#e9e2cf", paper_s="#cfc5a8", white="#f4efe1",
    olive="#6b7a3f", olive_s="#4e5a2c", olive_l="#8d9b58",
    khaki="#b59a64", khaki_s="#8c744a",
    steel="#7b7f7a", steel_s="#565955", steel_l="#a3a69d",
    skin="#e0b48a", skin_s="#b07a52",
    earth="#8a6b43", earth_s="#654c2f", grass="#6f8f3e", grass_s="#526c2c", grass_l="#8fae4f",
    blue="#3f7fbf", blue_s="#2c5b8a", red="#c0392b", red_s="#8e2a1f",
    fire1="#f2c14e", fire2="#e8772e", fire3="#c23b22", smoke="#5a5753", smoke_l="#8a8680",
    elec="#7fd6ff", gold="#d9a93b", uid="#2f3430", uid2="#3e4540", uigreen="#5f8a3a", uired="#b5452f",
)


def mat_mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Canvas:
    def __init__(self, w, h, k=1.0):
        self.w, self.h = w, h
        self.k = k            # stroke multiplier (icons draw thicker lines)
        self.out = []
        self.stack = [(1, 0, 0, 1, 0, 0)]
        self.depth = 0
        self.bb = [1e9, 1e9, -1e9, -1e9]

    # -- transforms -------------------------------------------------------------------------
    def _push(self, m):
        self.stack.append(mat_mul(self.stack[-1], m))
        self.out.append("  " * self.depth + '<g transform="matrix(%s)">' % ",".join(fmt(x) if i < 4 else fmt(x) for i, x in enumerate(m)))
        self.depth += 1
        return self

    def __enter__(self):
        return self

    def __exit__(self, *a):
        self.stack.pop()
        self.depth -= 1
        self.out.append("  " * self.depth + "</g>")

    def tr(self, x, y):
        return self._push((1, 0, 0, 1, x, y))

    def rot(self, deg, cx=0, cy=0):
        r = math.radians(deg)
        c, s = math.cos(r), math.sin(r)
        return self._push((c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy))

    def scl(self, sx, sy=None, cx=0, cy=0):
        sy = sx if sy is None else sy
        return self._push((sx, 0, 0, sy, cx - sx * cx, cy - sy * cy))

    def matrix(self, m):
        return self._push(m)

    def _pt(self, x, y, pad=0):
        m = self.stack[-1]
        X = m[0] * x + m[2] * y + m[4]
        Y = m[1] * x + m[3] * y + m[5]
        sc = math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))
        p = pad * sc
        self.bb[0] = min(self.bb[0], X - p); self.bb[1] = min(self.bb[1], Y - p)
        self.bb[2] = max(self.bb[2], X + p); self.bb[3] = max(self.bb[3], Y + p)

    # -- primitives ---------------------------------------------------------------------------
    def _attrs(self, fill, stroke, sw, extra):
        a = ['fill="%s"' % (fill or "none")]
        if stroke:
            a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(sw * self.k)))
        for key, v in extra.items():
            a.append('%s="%s"' % (key.replace("_", "-"), v if isinstance(v, str) else fmt(v)))
        return " ".join(a)

    def _emit(self, s):
        self.out.append("  " * self.depth + s)

    def rect(self, x, y, w, h, fill, rx=0, stroke=INK, sw=4, **ex):
        pad = (sw * self.k / 2) if stroke else 0
        for px, py in ((x, y), (x + w, y), (x, y + h), (x + w, y + h)):
            self._pt(px, py, pad)
        r = (' rx="%s"' % fmt(rx)) if rx else ""
        self._emit('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), r, self._attrs(fill, stroke, sw, ex)))

    def circle(self, cx, cy, r, fill, stroke=INK, sw=4, **ex):
        pad = (sw * self.k / 2) if stroke else 0
        for px, py in ((cx - r, cy), (cx + r, cy), (cx, cy - r), (cx, cy + r)):
            self._pt(px, py, pad)
        self._emit('<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), self._attrs(fill, stroke, sw, ex)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=4, **ex):
        pad = (sw * self.k / 2) if stroke else 0
        for px, py in ((cx - rx, cy), (cx + rx, cy), (cx, cy - ry), (cx, cy + ry)):
            self._pt(px, py, pad)
        self._emit('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), self._attrs(fill, stroke, sw, ex)))

    def poly(self, pts, fill, stroke=INK, sw=4, **ex):
        pad = (sw * self.k / 2) if stroke else 0
        for px, py in pts:
            self._pt(px, py, pad)
        self._emit('<polygon points="%s" %s/>' % (" ".join("%s,%s" % (fmt(a), fmt(b)) for a, b in pts), self._attrs(fill, stroke, sw, ex)))

    def pline(self, pts, stroke=INK, sw=4, raw=False, **ex):
        if raw:
            sw = sw / self.k
        for px, py in pts:
            self._pt(px, py, sw * self.k / 2)
        self._emit('<polyline points="%s" %s/>' % (" ".join("%s,%s" % (fmt(a), fmt(b)) for a, b in pts), self._attrs(None, stroke, sw, ex)))

    def line(self, x1, y1, x2, y2, stroke=INK, sw=2, **ex):
        self._pt(x1, y1, sw * self.k / 2); self._pt(x2, y2, sw * self.k / 2)
        self._emit('<line x1="%s" y1="%s" x2="%s" y2="%s" %s/>' % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), self._attrs(None, stroke, sw, ex)))

    def path(self, d, fill, stroke=INK, sw=4, **ex):
        # track coordinate pairs (arcs: only their end points matter for our shapes)
        toks = re.findall(r"[A-Za-z]|-?\d+(?:\.\d+)?", d)
        cmd, args = None, []
        def flush():
            if cmd == "A":
                for i in range(0, len(args) - 6, 7):
                    self._pt(args[i + 5], args[i + 6], (sw * self.k / 2) if stroke else 0)
            elif cmd in "MLQCT":
                for i in range(0, len(args) - 1, 2):
                    self._pt(args[i], args[i + 1], (sw * self.k / 2) if stroke else 0)
        for t in toks:
            if t.isalpha():
                if cmd:
                    flush()
                cmd, args = t, []
            else:
                args.append(float(t))
        if cmd:
            flush()
        self._emit('<path d="%s" %s/>' % (d, self._attrs(fill, stroke, sw, ex)))

    # -- compound helpers ---------------------------------------------------------------------
    def limb(self, pts, fill, w=10, ink=INK):
        """A capsule limb: ink polyline then a narrower colour polyline."""
        self.pline(pts, ink, w + 4 * self.k, raw=True)
        self.pline(pts, fill, max(1.0, w - 4 * self.k), raw=True)

    def svg(self, bg=None):
        head = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">' % (self.w, self.h, self.w, self.h)
        return "\n".join([head] + self.out + ["</svg>"]) + "\n"
