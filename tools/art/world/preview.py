import os, subprocess, sys
from svglib import *

OUT = "/work/tmp-art-world/out"
os.makedirs(OUT, exist_ok=True)

def inner(pic, x, y, sx=1, sy=1):
    """Places pic with its pivot at (x, y) of the composite, optionally mirrored."""
    px, py = pic.pivot_px()
    return '<g transform="translate(%s %s) scale(%s %s) translate(%s %s)">%s</g>' % (
        f(x), f(y), sx, sy, f(-px), f(-py), pic.body)

def sheet(name, pics, cell=128):
    files = []
    for i, p in enumerate(pics):
        fn = "%s/%s_%02d.svg" % (OUT, name, i)
        open(fn, "w").write(p.svg())
        files.append(fn)
    png = "%s/%s.png" % (OUT, name)
    subprocess.run(["/work/tools/svgsheet", png, str(cell)] + files, check=True)
    return png

def tiled(pic, n=3, m=3):
    w, h = pic.w, pic.h
    body = "".join(inner(pic, w / 2 + w * i, h / 2 + h * j) for i in range(n) for j in range(m))
    return Pic(w * n, h * m, body)
