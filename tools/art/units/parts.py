# Shared body parts and props for the unit pictures (facing +x, ground line GY).
import math
from svg import P, INK

GY = 104  # ground line of a 128x128 infantry picture


def star(cx, cy, r1, r2, n=8, rot=0.0, sx=1.0):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + math.cos(a) * r * sx, cy + math.sin(a) * r))
    return pts


def flash(c, x, y, size=1.0, angle=0.0):
    """Muzzle flash pointing along +x from (x, y)."""
    with c.rot(angle, x, y):
        s = size
        outer = [(x - 2 * s, y - 5 * s), (x + 6 * s, y - 10 * s), (x + 8 * s, y - 4 * s), (x + 20 * s, y - 3 * s),
                 (x + 11 * s, y), (x + 20 * s, y + 3 * s), (x + 8 * s, y + 4 * s), (x + 6 * s, y + 10 * s), (x - 2 * s, y + 5 * s)]
        c.poly(outer, P["fire2"], sw=2)
        inner = [(x, y - 3 * s), (x + 6 * s, y - 5 * s), (x + 11 * s, y), (x + 6 * s, y + 5 * s), (x, y + 3 * s)]
        c.poly(inner, P["fire1"], stroke=None)


def puff(c, x, y, s=1.0):
    """Small grey smoke puff (launch / mortar)."""
    c.circle(x - 6 * s, y + 2 * s, 6 * s, P["smoke_l"], sw=2)
    c.circle(x + 5 * s, y + 3 * s, 5 * s, P["smoke_l"], sw=2)
    c.circle(x, y - 3 * s, 7 * s, P["smoke_l"], sw=2)
    c.circle(x - 1 * s, y - 4 * s, 3 * s, P["paper_s"], stroke=None)


def boot(c, x, y=GY, col=None):
    col = col or P["earth_s"]
    c.path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (x - 6, y - 8, x + 3, y - 8, x + 11, y - 6, x + 11, y, x - 6, y), col, sw=3)


def leg(c, hip, knee, ankle, col, w=11):
    c.limb([hip, knee, ankle], col, w)


def legs(c, pose, cloth, cloth_s, hx=60, hy=78, gy=GY, boots=None):
    """Standing legs; walk = mid-stride."""
    ay = gy - 5
    if pose == "walk":
        back = [(hx - 2, hy), (hx - 8, hy + 11), (hx - 15, ay)]
        front = [(hx + 3, hy), (hx + 11, hy + 9), (hx + 13, ay)]
        bb, fb = hx - 16, hx + 12
    else:
        back = [(hx - 2, hy), (hx - 4, hy + 11), (hx - 6, ay)]
        front = [(hx + 3, hy), (hx + 6, hy + 11), (hx + 7, ay)]
        bb, fb = hx - 7, hx + 6
    leg(c, *back, cloth_s)
    boot(c, bb, gy, boots)
    leg(c, *front, cloth)
    boot(c, fb, gy, boots)


def kneel_legs(c, cloth, cloth_s, hx=60, hy=84, gy=GY):
    """Kneeling: back knee on the ground, front foot planted."""
    leg(c, (hx - 2, hy), (hx - 6, gy - 5), (hx - 20, gy - 5), cloth_s)
    c.path("M%s,%s L%s,%s L%s,%s Z" % (hx - 28, gy - 9, hx - 19, gy - 9, hx - 19, gy), P["earth_s"], sw=3)
    leg(c, (hx + 3, hy), (hx + 15, hy - 2), (hx + 16, gy - 5), cloth)
    boot(c, hx + 15, gy)


def torso(c, x, y, w, h, base, shade, rx=7, light=None):
    c.rect(x, y, w, h, base, rx=rx, stroke=None)
    c.rect(x, y, w * 0.38, h, shade, rx=rx, stroke=None)
    c.rect(x, y + h * 0.72, w, h * 0.28, shade, rx=rx, stroke=None)
    if light:
        c.rect(x + w * 0.55, y + 3, w * 0.25, h * 0.45, light, rx=3, stroke=None)
    c.rect(x, y, w, h, None, rx=rx)


def belt(c, x, y, w, col=None):
    c.rect(x, y, w, 5, col or P["khaki"], rx=1.5, sw=2)
    c.rect(x + w - 9, y - 1, 7, 7, P["khaki_s"], rx=1.5, sw=2)


def head(c, cx, cy, r=10, eye=True):
    c.circle(cx, cy, r, P["skin"], stroke=None)
    c.path("M%s,%s A%s,%s 0 0 0 %s,%s Q%s,%s %s,%s Z" % (cx - r * 0.35, cy - r * 0.94, r, r, cx - r * 0.05, cy + r,
                                                     cx - r * 0.55, cy + r * 0.1, cx - r * 0.35, cy - r * 0.94), P["skin_s"], stroke=None)
    c.circle(cx, cy, r, None)
    # nose bump toward +x
    c.path("M%s,%s Q%s,%s %s,%s" % (cx + r - 1, cy - 1, cx + r + 3, cy + 2, cx + r - 1, cy + 4), P["skin"], sw=2)
    if eye:
        c.circle(cx + r * 0.45, cy - r * 0.05, 1.8, INK, stroke=None)


def badge(c, x, y, r=4.2):
    """Round ally insignia."""
    c.circle(x, y, r, P["blue"], sw=2)
    c.circle(x - r * 0.3, y - r * 0.3, r * 0.35, P["white"], stroke=None, opacity=0.6)


def patch(c, x, y, s=6):
    """Square ally pennant/patch."""
    c.rect(x - s / 2, y - s / 2, s, s, P["blue"], sw=2)


def helmet(c, cx, cy, base=None, shade=None, light=None, r=14, with_badge=True, net=False):
    base = base or P["olive"]; shade = shade or P["olive_s"]; light = light or P["olive_l"]
    top = cy - r
    d = "M%s,%s A%s,%s 0 0 1 %s,%s Z" % (cx - r, cy, r, r * 0.95, cx + r, cy)
    c.path(d, base, stroke=None)
    c.path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (cx - r, cy, r, r * 0.95, cx - r * 0.1, cy), shade, stroke=None)
    c.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (cx - r * 0.55, cy - r * 0.55, r * 0.7, r * 0.7, cx + r * 0.35, cy - r * 0.82), None, stroke=light, sw=3)
    c.path(d, None)
    if net:
        for i in range(-2, 3):
            c.line(cx + i * 5 - 3, cy - r * 0.8, cx + i * 5 + 3, cy - 1, INK, 1.5, opacity=0.6)
    c.rect(cx - r - 3, cy - 2, 2 * r + 6, 5, shade, rx=2.5, sw=3)
    if with_badge:
        badge(c, cx - 2, cy - r * 0.5)
    return top


def hand(c, x, y, r=4.5):
    c.circle(x, y, r, P["skin"], sw=3)


def arm(c, shoulder, elbow, handpt, col, w=9, show_hand=True):
    c.limb([shoulder, elbow, handpt], col, w)
    if show_hand:
        hand(c, *handpt)


def shadow_under(c, cx, w, gy=GY):
    pass


def rifle(c, x, y, length=50, mag=True, stock=True):
    """Rifle with butt at (x, y) pointing +x; returns muzzle point."""
    if stock:
        c.poly([(x, y - 3), (x + 14, y - 2), (x + 14, y + 4), (x + 1, y + 7)], P["earth"], sw=3)
    c.rect(x + 12, y - 4, 20, 7, P["steel_s"], rx=1.5, sw=3)
    if mag:
        c.poly([(x + 22, y + 3), (x + 28, y + 3), (x + 30, y + 11), (x + 24, y + 12)], P["steel_s"], sw=3)
    c.rect(x + 30, y - 2, 16, 5, P["earth"], rx=1.5, sw=3)
    c.line(x + 46, y - 0.5, x + length, y - 0.5, INK, 4)
    c.line(x + length - 3, y - 0.5, x + length - 3, y - 4, INK, 2.5)
    return (x + length + 1, y - 0.5)


# ---------------------------------------------------------------- headgear ----------------
def boonie(c, cx, cy):
    c.ellipse(cx, cy, 19, 4.5, P["khaki"], sw=3)
    c.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (cx - 11, cy - 1, cx - 10, cy - 13, cx, cy - 13, cx + 10, cy - 13, cx + 11, cy - 1), P["khaki"], sw=3)
    c.path("M%s,%s L%s,%s" % (cx - 11, cy - 4, cx + 11, cy - 4), None, stroke=P["khaki_s"], sw=3)
    patch(c, cx - 3, cy - 8, 5)


def beret(c, cx, cy):
    c.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (cx - 12, cy + 1, cx - 16, cy - 10, cx - 2, cy - 11,
                                                              cx + 10, cy - 11, cx + 11, cy - 3, cx + 2, cy + 2, cx - 12, cy + 1), P["uid2"], sw=3)
    c.rect(cx - 11, cy - 1, 21, 4, P["uid"], rx=2, sw=2)
    badge(c, cx + 5, cy - 4, 3.2)


def peaked_cap(c, cx, cy):
    c.path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (cx - 13, cy, cx - 15, cy - 12, cx + 2, cy - 13, cx + 15, cy - 9,
                                                        cx + 14, cy - 3, cx + 5, cy, cx - 13, cy), P["olive"], sw=3)
    c.rect(cx - 13, cy - 4, 25, 5, P["gold"], rx=1.5, sw=2)
    c.path("M%s,%s L%s,%s Q%s,%s %s,%s Z" % (cx + 6, cy, cx + 20, cy + 1, cx + 16, cy + 4, cx + 6, cy + 3), P["uid"], sw=2.5)
    c.circle(cx + 5, cy - 8, 3.4, P["gold"], sw=2)


def fedora(c, cx, cy):
    c.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (cx - 20, cy + 2, cx, cy - 4, cx + 20, cy + 1, cx, cy + 4, cx - 20, cy + 2), P["uid2"], sw=3)
    c.path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (cx - 11, cy, cx - 10, cy - 11, cx, cy - 16, cx + 10, cy - 11, cx + 11, cy), P["uid2"], sw=3)
    c.rect(cx - 11, cy - 5, 22, 4, P["uid"], sw=2)


def crest_helmet(c, cx, cy):
    # crescent crest rising from the brow
    c.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        cx + 2, cy - 11, cx - 10, cy - 16, cx - 12, cy - 30, cx - 3, cy - 20, cx + 3, cy - 17,
        cx + 10, cy - 21, cx + 20, cy - 28, cx + 17, cy - 14, cx + 2, cy - 11), P["gold"], sw=3)
    helmet(c, cx, cy, P["uid2"], P["uid"], P["steel"], with_badge=False)
    # neck guard plates
    c.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (cx - 17, cy + 1, cx - 5, cy + 1, cx - 7, cy + 9, cx - 19, cy + 7), P["uid2"], sw=3)
    c.line(cx - 18, cy + 4, cx - 6, cy + 4.5, P["steel"], 2)
    badge(c, cx + 3, cy - 14, 3.2)


def goggles(c, cx, cy, col=None):
    c.rect(cx, cy - 3, 9, 6, col or P["elec"], rx=2.5, sw=2.5)


def ghillie(c, cx, cy, pose):
    """Shaggy camouflage hood over head and shoulders."""
    pts = []
    import math as _m
    n = 22
    for i in range(n + 1):
        a = _m.radians(200 + i * 150.0 / n)
        r = 17 + (4 if i % 2 else 0)
        pts.append((cx + _m.cos(a) * r, cy + 2 + _m.sin(a) * r))
    pts += [(cx + 12, cy + 6), (cx + 8, cy + 2), (cx - 14, cy + 18), (cx - 24, cy + 24), (cx - 19, cy + 16), (cx - 25, cy + 14), (cx - 18, cy + 8)]
    c.poly(pts, P["grass"], sw=3)
    for (x1, y1, x2, y2) in ((cx - 10, cy - 10, cx - 4, cy - 4), (cx - 2, cy - 13, cx + 1, cy - 6), (cx - 15, cy + 2, cx - 9, cy + 6), (cx + 6, cy - 11, cx + 6, cy - 5)):
        c.line(x1, y1, x2, y2, P["grass_s"], 3)
    c.line(cx - 8, cy - 16, cx - 3, cy - 9, P["grass_l"], 3)


# ---------------------------------------------------------------- weapons ------------------
def smg(c, x, y):
    c.rect(x, y - 4, 20, 7, P["steel_s"], rx=1.5, sw=3)
    c.poly([(x + 8, y + 3), (x + 13, y + 3), (x + 12, y + 13), (x + 8, y + 13)], P["steel_s"], sw=3)
    c.line(x - 8, y - 2, x, y - 1, INK, 3)
    c.line(x + 20, y - 1, x + 30, y - 1, INK, 4)
    return (x + 31, y - 1)


def pistol(c, x, y, silencer=False):
    c.rect(x, y - 4, 13, 6, P["steel_s"], rx=1.5, sw=3)
    c.poly([(x + 1, y + 1), (x + 6, y + 1), (x + 4, y + 9), (x - 1, y + 8)], P["earth_s"], sw=2.5)
    end = x + 13
    if silencer:
        c.rect(x + 12, y - 4, 13, 5, P["uid"], rx=2, sw=2.5)
        end = x + 25
    return (end + 1, y - 1.5)


def shotgun(c, x, y):
    c.poly([(x, y - 2), (x + 12, y - 3), (x + 12, y + 4), (x + 2, y + 7)], P["earth"], sw=3)
    c.rect(x + 11, y - 5, 14, 9, P["steel_s"], rx=2, sw=3)
    c.rect(x + 24, y - 5, 20, 7, P["steel_s"], rx=2, sw=3)
    c.rect(x + 26, y + 1, 13, 6, P["earth"], rx=2, sw=3)
    c.circle(x + 44, y - 1.5, 2, INK, stroke=None)
    return (x + 46, y - 1.5)


def sniper_rifle(c, x, y, length=72):
    c.poly([(x, y - 2), (x + 16, y - 2), (x + 18, y + 3), (x + 8, y + 3), (x + 1, y + 8)], P["earth"], sw=3)
    c.rect(x + 16, y - 4, 18, 7, P["steel_s"], rx=1.5, sw=3)
    c.rect(x + 32, y - 2.5, 20, 5, P["earth"], rx=1.5, sw=2.5)
    c.line(x + 52, y - 0.5, x + length, y - 0.5, INK, 3.5)
    c.rect(x + 18, y - 11, 18, 5, P["steel_s"], rx=2.5, sw=2.5)   # scope
    c.line(x + 22, y - 6, x + 22, y - 4, INK, 2.5); c.line(x + 31, y - 6, x + 31, y - 4, INK, 2.5)
    c.circle(x + 36, y - 8.5, 2, P["elec"], stroke=None)
    return (x + length + 1, y - 0.5)


def launcher_tube(c, x, y, length=62, r=5.5, col=None, shade=None):
    col = col or P["olive"]; shade = shade or P["olive_s"]
    c.rect(x, y - r, length, 2 * r, col, rx=2, stroke=None)
    c.rect(x, y + r * 0.2, length, r * 0.8, shade, rx=2, stroke=None)
    c.rect(x, y - r, length, 2 * r, None, rx=2)
    c.poly([(x - 7, y - r - 3), (x + 2, y - r + 1), (x + 2, y + r - 1), (x - 7, y + r + 3)], shade, sw=3)   # rear flare
    c.rect(x + length - 4, y - r - 1.5, 6, 2 * r + 3, P["steel_s"], rx=1.5, sw=3)
    return (x + length + 2, y), (x - 7, y)


def grenade(c, x, y, r=4):
    c.circle(x, y, r, P["olive_s"], sw=2.5)
    c.rect(x - 1.5, y - r - 3, 3, 3, P["steel_s"], sw=1.5)


def grenade_launcher(c, x, y):
    c.poly([(x, y - 2), (x + 12, y - 3), (x + 12, y + 4), (x + 2, y + 8)], P["earth"], sw=3)
    c.rect(x + 11, y - 4, 10, 7, P["steel_s"], rx=1.5, sw=3)
    c.rect(x + 18, y - 8, 14, 16, P["steel"], rx=4, sw=3)   # revolver drum
    for yy in (y - 4, y + 0.5, y + 4.5):
        c.line(x + 20, yy, x + 30, yy, P["steel_s"], 2)
    c.rect(x + 31, y - 6, 17, 11, P["steel_s"], rx=2, sw=3)  # fat barrel
    c.circle(x + 48, y - 0.5, 3.2, INK, stroke=None)
    return (x + 50, y - 0.5)


def katana(c, x, y, angle, length=50):
    """Blade from the hands at (x, y) along angle (deg, 0 = +x, negative = up)."""
    with c.rot(angle, x, y):
        c.path("M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (x + 7, y - 3, x + length - 8, y - 3.5, x + length, y - 4.5, x + length + 6, y - 10,
                                                               x + length + 2, y + 1, x + length - 8, y + 2.5, x + 7, y + 2.5), P["steel_l"], sw=3)
        c.line(x + 9, y - 1, x + length - 6, y - 2, P["white"], 2)
        c.rect(x + 4, y - 6, 4, 11, P["gold"], rx=1.5, sw=2.5)    # guard
        c.rect(x - 10, y - 2.5, 14, 5, P["uid2"], rx=2, sw=2.5)   # grip


def knife(c, x, y, angle=-30):
    with c.rot(angle, x, y):
        c.rect(x - 5, y - 2.5, 8, 5, P["earth_s"], rx=1.5, sw=2.5)
        c.path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (x + 3, y - 3, x + 15, y - 3, x + 20, y - 2, x + 21, y, x + 3, y + 2.5), P["steel_l"], sw=2.5)
        c.rect(x + 2, y - 5, 2.5, 10, P["steel_s"], sw=1.5)


# ---------------------------------------------------------------- vehicles -----------------
def wheel(c, x, y, r, phase=0, col=None, hub=None):
    c.circle(x, y, r, P["uid2"], sw=4)
    c.circle(x, y, r * 0.58, col or P["steel"], sw=2.5)
    import math as _m
    for i in range(3):
        a = _m.radians(phase + i * 120)
        c.line(x + _m.cos(a) * r * 0.2, y + _m.sin(a) * r * 0.2, x + _m.cos(a) * r * 0.5, y + _m.sin(a) * r * 0.5, P["steel_s"], 2)
    c.circle(x, y, r * 0.2, hub or P["steel_s"], sw=2)


def tracks(c, x0, x1, gy, h=24, phase=0, n=None):
    y0 = gy - h
    c.rect(x0, y0, x1 - x0, h, P["uid"], rx=h / 2, sw=4)
    r = h / 2 - 3.5
    xs = []
    n = n or max(3, int((x1 - x0 - h) / (2 * r + 3)) + 1)
    for i in range(n):
        xs.append(x0 + h / 2 + i * (x1 - x0 - h) / (n - 1))
    for x in xs:
        c.circle(x, y0 + h / 2, r, P["steel"], sw=2.5)
        c.circle(x, y0 + h / 2, r * 0.35, P["steel_s"], stroke=None)
    # tread teeth on the top run and the ground run; phase shifts them half a link
    step = 8
    off = (step / 2) if phase else 0
    x = x0 + h / 2 + off
    while x < x1 - h / 2:
        c.line(x, y0 + 1.5, x, y0 + 4, P["uid2"], 2)
        c.line(x + 2, gy - 1.5, x + 2, gy - 4, P["uid2"], 2)
        x += step


def hull_shape(c, pts, base, shade, light=None, shade_pts=None, light_pts=None, sw=4):
    c.poly(pts, base, stroke=None)
    if shade_pts:
        c.poly(shade_pts, shade, stroke=None)
    if light_pts:
        c.poly(light_pts, light, stroke=None)
    c.poly(pts, None, sw=sw)


def pennant(c, x, y, h=26):
    """Antenna with the square ally pennant."""
    c.line(x, y, x - 4, y - h, INK, 2.5)
    c.rect(x - 4, y - h, 9, 8, P["blue"], sw=2)
