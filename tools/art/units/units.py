# The 31 unit pictures. Each function draws one pose ("idle", "attack", "walk") on a Canvas.
from svg import P, INK
from parts import *

O, OS, OL = P["olive"], P["olive_s"], P["olive_l"]
UNITS = {}   # slug -> (function, (w, h))


INFANTRY_SCALE = 1.1


def unit(slug, w=128, h=128, dx=0, s=1.0):
    def reg(f):
        def g(c, pose):
            gy = h / 2 + 40
            with c.scl(s, s, w / 2, gy):
                with c.tr(dx, 0):
                    f(c, pose)
        UNITS[slug] = (g, (w, h))
        return f
    return reg


def inf(slug, w=128, h=128, dx=0):
    return unit(slug, w, h, dx, INFANTRY_SCALE)


def body(c, pose, hat, weapon, far_hand, near_hand, far_elbow=None, near_elbow=None, cloth=O, cloth_s=OS,
         back=None, chest=None, legs_fn=None, rec=0, torso_box=(47, 46, 27, 34), head_at=(63, 37), near_arm=True,
         far_shoulder=(56, 54), near_shoulder=(64, 53), arm_w=9, flash_size=1.0, flash_angle=0.0, weapon_top=False):
    """Standard infantry figure; weapon(rec) draws the weapon and returns the muzzle point."""
    if back:
        back()
    (legs_fn or (lambda: legs(c, pose, cloth, cloth_s)))()
    fh = (far_hand[0] + rec, far_hand[1])
    nh = (near_hand[0] + rec, near_hand[1])
    fe = far_elbow or ((far_shoulder[0] + fh[0]) / 2 - 4, max(far_shoulder[1], fh[1]) + 7)
    ne = near_elbow or ((near_shoulder[0] + nh[0]) / 2 - 2, max(near_shoulder[1], nh[1]) + 7)
    arm(c, far_shoulder, fe, fh, cloth_s, arm_w)
    x, y, w, h = torso_box
    torso(c, x, y, w, h, cloth, cloth_s, light=OL if cloth == O else None)
    belt(c, x, y + h - 9, w)
    if chest:
        chest()
    head(c, *head_at, 10.5)
    hat()
    m = weapon(rec) if (weapon and not weapon_top) else None
    if near_arm:
        arm(c, near_shoulder, ne, nh, cloth, arm_w)
    if weapon and weapon_top:
        m = weapon(rec)
    if pose == "attack" and m:
        flash(c, m[0], m[1], flash_size, flash_angle)
    return m


def rec_of(pose, amount=-3):
    return amount if pose == "attack" else 0


# ------------------------------------------------------------------------------ infantry --
@inf("soldier")
def soldier(c, pose):
    body(c, pose, lambda: helmet(c, 62, 33), lambda r: rifle(c, 54 + r, 58, 54),
         far_hand=(70, 62), near_hand=(88, 61),
         chest=lambda: c.rect(50, 58, 8, 9, P["khaki"], rx=1.5, sw=2), rec=rec_of(pose))


@inf("shotgun")
def shotgun_unit(c, pose):
    def chest():
        c.path("M50,48 L74,70 L74,76 L47,52 Z", P["khaki_s"], sw=2.5)   # shell belt
        for i in range(5):
            c.rect(50 + i * 4.6, 49 + i * 4.4, 3.4, 6, P["gold"], sw=1.5)
    body(c, pose, lambda: boonie(c, 62, 30), lambda r: shotgun(c, 56 + r, 63),
         far_hand=(70, 66), near_hand=(88, 67), chest=chest, rec=rec_of(pose, -4), torso_box=(46, 46, 30, 34), flash_size=1.2)


@inf("commando")
def commando(c, pose):
    rec = rec_of(pose)
    walk = pose == "walk"

    def crouch_legs():
        if walk:
            leg(c, (58, 84), (48, 92), (40, 99), OS); boot(c, 39)
            leg(c, (63, 84), (78, 86), (80, 99), O); boot(c, 80)
        else:
            leg(c, (58, 84), (50, 96), (44, 99), OS); boot(c, 43)
            leg(c, (63, 84), (76, 84), (75, 99), O); boot(c, 75)

    with c.tr(0, 0):
        crouch_legs()
    with c.rot(12, 60, 84):
        with c.tr(0, 8):
            arm(c, (56, 54), (62, 66), (78 + rec, 60), OS)
            torso(c, 47, 46, 27, 32, O, OS, light=OL)
            belt(c, 47, 69, 27)
            c.rect(46, 62, 5, 14, P["earth_s"], rx=2, sw=2)    # sheath
            head(c, 63, 37, 10.5)
            c.line(64, 38, 74, 38, OS, 2.5)                    # face paint
            beret(c, 62, 30)
            m = smg(c, 74 + rec, 58)
            arm(c, (64, 53), (66, 68), (76, 72), O)
            knife(c, 76, 72, -35)
            if pose == "attack":
                flash(c, m[0], m[1], 0.9)


@inf("sniper", 160, dx=16)
def sniper(c, pose):
    rec = rec_of(pose, -4)
    walk = pose == "walk"
    lf = (lambda: legs(c, "walk", O, OS, hy=80)) if walk else (lambda: kneel_legs(c, O, OS, hy=84))
    off = 0 if walk else 6
    with c.tr(0, 0):
        lf()
    with c.tr(0, off):
        arm(c, (56, 54), (58, 66), (72 + rec, 60), OS)
        torso(c, 47, 46, 27, 32, O, OS, light=OL)
        belt(c, 47, 69, 27)
        head(c, 63, 37, 10.5)
        ghillie(c, 61, 35, pose)
        m = sniper_rifle(c, 56 + rec, 56, 80)
        arm(c, (64, 53), (74, 66), (92 + rec, 59), O)
        if pose == "attack":
            flash(c, m[0], m[1], 0.8)


@inf("machinegun", 160, dx=16)
def machinegun(c, pose):
    rec = rec_of(pose, -2)
    gy = 104
    # prone body, legs to the back
    if pose == "walk":   # crawling: near knee drawn up
        leg(c, (50, 96), (34, 98), (20, 99), OS)
        c.path("M10,92 L18,92 L20,101 L10,101 Z", P["earth_s"], sw=3)
        leg(c, (52, 98), (42, 90), (28, 100), O)
        c.path("M18,95 L27,95 L29,104 L18,104 Z", P["earth_s"], sw=3)
    else:
        leg(c, (50, 96), (34, 98), (20, 99), OS)
        c.path("M10,92 L18,92 L20,101 L10,101 Z", P["earth_s"], sw=3)
        leg(c, (52, 98), (38, 100), (26, 101), O)
        c.path("M16,95 L25,95 L27,104 L16,104 Z", P["earth_s"], sw=3)
    c.rect(44, 86, 36, 16, O, rx=7, stroke=None)
    c.rect(44, 95, 36, 7, OS, rx=4, stroke=None)
    c.rect(44, 86, 36, 16, None, rx=7)
    c.rect(48, 83, 14, 6, P["khaki"], rx=2, sw=2)     # pack
    # ammo box and belt
    c.rect(82, 92, 14, 11, O, rx=1.5, sw=3)
    c.line(84, 96, 94, 96, OS, 2)
    # tripod
    c.line(100 + rec, 86, 92 + rec, gy, INK, 3.5)
    c.line(100 + rec, 86, 110 + rec, gy, INK, 3.5)
    c.line(100 + rec, 86, 101 + rec, gy - 1, P["steel_s"], 3)
    # gun
    c.rect(78 + rec, 80, 28, 9, P["steel_s"], rx=2, sw=3)
    c.rect(90 + rec, 76, 10, 5, P["steel"], rx=1.5, sw=2.5)
    c.rect(104 + rec, 81, 18, 6, P["steel"], rx=2, sw=2.5)   # barrel jacket
    for xx in (108, 112, 116):
        c.circle(xx + rec, 84, 1.2, INK, stroke=None)
    c.line(122 + rec, 84, 130 + rec, 84, INK, 4)
    for i in range(4):
        c.rect(86 + i * 3.2 + rec, 89, 2.6, 5 + i * 0.5, P["gold"], sw=1)
    head(c, 80, 82, 9.5)
    helmet(c, 79, 78, r=13)
    arm(c, (70, 90), (80, 96), (86 + rec, 88), O)
    if pose == "attack":
        flash(c, 131 + rec, 84, 0.9)
    return pose


@inf("minigun", 160, dx=10)
def minigun(c, pose):
    rec = rec_of(pose, -2)
    # stand
    c.line(92, 78, 80, 104, INK, 4); c.line(92, 78, 106, 104, INK, 4); c.line(92, 78, 93, 104, P["steel_s"], 4)
    c.rect(86, 74, 12, 8, P["steel_s"], rx=2, sw=3)
    # battery pack hung on the stand
    c.rect(70, 82, 16, 18, P["khaki"], rx=2, sw=3)
    c.rect(70, 92, 16, 8, P["khaki_s"], rx=2, stroke=None); c.rect(70, 82, 16, 18, None, rx=2, sw=3)
    c.rect(74, 85, 8, 3, P["elec"], sw=1.5)
    c.path("M78,82 Q80,74 88,74", None, sw=2.5)
    body(c, pose, lambda: helmet(c, 60, 33), None, far_hand=(84, 66), near_hand=(90, 70),
         torso_box=(45, 46, 27, 34), head_at=(61, 37), far_shoulder=(54, 54), near_shoulder=(62, 53), near_arm=False)
    # gun: housing and rotary barrel cluster
    with c.tr(rec, 0):
        c.rect(82, 62, 22, 14, P["steel_s"], rx=3, sw=3)
        c.rect(86, 58, 10, 5, P["steel"], rx=1.5, sw=2.5)
        spin = 2 if pose == "walk" else 0
        for i, yy in enumerate((64.5, 69, 73.5)):
            c.rect(103, yy - 2, 28, 4, P["steel"] if (i + spin) % 2 == 0 else P["steel_l"], rx=1.5, sw=2.5)
        c.rect(108, 61, 5, 16, P["steel_s"], rx=1.5, sw=2.5)
        c.rect(124, 61, 5, 16, P["steel_s"], rx=1.5, sw=2.5)
    arm(c, (62, 53), (70, 68), (84 + rec, 70), O)
    if pose == "attack":
        flash(c, 132 + rec, 69, 1.0)


@inf("bazooka", 144, dx=8)
def bazooka(c, pose):
    rec = rec_of(pose, -4)

    def weapon(r):
        front, rear = launcher_tube(c, 30 + r, 46, 62)
        c.rect(70 + r, 38, 6, 4, P["steel_s"], sw=2)
        c.rect(72 + r, 51, 5, 9, P["steel_s"], rx=1.5, sw=2.5)  # grip
        return front
    m = body(c, pose, lambda: helmet(c, 62, 33), weapon, far_hand=(76, 58), near_hand=(86, 52),
             near_elbow=(74, 66), far_elbow=(62, 66), rec=rec, flash_size=1.1)
    if pose == "attack":
        puff(c, 18 + rec, 46, 1.1)


@inf("antitank", 144, dx=8)
def antitank(c, pose):
    rec = rec_of(pose, -3)
    walk = pose == "walk"
    lf = (lambda: legs(c, "walk", O, OS)) if walk else (lambda: kneel_legs(c, O, OS, hy=84))
    off = 0 if walk else 6
    lf()
    with c.tr(0, off):
        arm(c, (56, 54), (60, 66), (74 + rec, 58), OS)
        torso(c, 47, 46, 27, 32, O, OS, light=OL)
        belt(c, 47, 69, 27)
        head(c, 63, 37, 10.5)
        helmet(c, 62, 33, net=True)
        with c.tr(rec, 0):
            launcher_tube(c, 26, 50, 76, r=7.5, col=P["steel"], shade=P["steel_s"])
            c.path("M104,44 Q116,46 118,50 Q116,54 104,56 Z", P["olive"], sw=3)   # warhead
            # shield plate
            c.poly([(84, 30), (96, 34), (96, 88), (84, 92)], P["steel"], sw=4)
            c.poly([(84, 62), (96, 62), (96, 88), (84, 92)], P["steel_s"], stroke=None)
            c.poly([(84, 30), (96, 34), (96, 88), (84, 92)], None, sw=4)
            c.line(88, 40, 88, 54, P["steel_l"], 3)
            badge(c, 90, 72, 4)
        arm(c, (64, 53), (70, 66), (80 + rec, 58), O)
    if pose == "attack":
        puff(c, 14 + rec, 50 + off, 1.2)
        flash(c, 119 + rec, 56, 1.0)


@inf("riotshield")
def riotshield(c, pose):
    rec = rec_of(pose, -3)
    body(c, pose, lambda: (helmet(c, 62, 33), c.rect(70, 33, 10, 9, P["steel_l"], rx=2, sw=2, opacity=0.9)),
         lambda r: shotgun(c, 56 + r, 46), far_hand=(70, 50), near_hand=(80, 62), near_arm=False, rec=rec,
         far_elbow=(60, 60))
    # shield in front, held by the near arm
    with c.tr(rec * 0.5, 0):
        arm(c, (64, 53), (70, 66), (80, 64), O, show_hand=False)
        c.rect(78, 46, 20, 56, P["steel_l"], rx=3, stroke=None)
        c.rect(78, 80, 20, 22, P["steel"], rx=3, stroke=None)
        c.rect(78, 46, 5, 56, P["steel"], rx=2, stroke=None)
        c.rect(78, 46, 20, 56, None, rx=3)
        c.rect(84, 52, 10, 7, P["uid2"], rx=1.5, sw=2)          # viewport
        c.line(86, 66, 86, 94, P["white"], 2, opacity=0.7)
        badge(c, 90, 72, 4.4)
    if pose == "attack":
        flash(c, 103 + rec, 44.5, 1.0)


def red_cross(c, x, y, s=3.2, bg=None):
    if bg:
        c.rect(x - s * 2, y - s * 2, s * 4, s * 4, bg, rx=1.5, sw=2)
    c.rect(x - s * 0.5, y - s * 1.5, s, s * 3, P["fire3"], stroke=None)
    c.rect(x - s * 1.5, y - s * 0.5, s * 3, s, P["fire3"], stroke=None)


@inf("medic")
def medic(c, pose):
    def hat():
        helmet(c, 62, 33, P["white"], P["paper_s"], P["white"], with_badge=False)
        c.circle(60, 25, 6.5, P["white"], sw=2)
        red_cross(c, 60, 25, 3.0)

    def back():
        c.rect(34, 54, 16, 20, P["khaki"], rx=3, sw=3)   # medical pack

    def chest():
        c.rect(51, 70, 13, 12, P["white"], rx=2, sw=2.5)   # satchel
        red_cross(c, 57.5, 76, 2.4)
        badge(c, 68, 56, 3.6)
    m = body(c, pose, hat, lambda r: rifle(c, 56 + r, 58, 44, mag=True), far_hand=(70, 62), near_hand=(86, 61),
             back=back, chest=chest, rec=rec_of(pose), near_arm=False)
    # near arm with white armband + cross
    rec = rec_of(pose)
    arm(c, (64, 53), (70, 66), (86 + rec, 61), O)
    with c.rot(60, 66, 58):
        c.rect(61, 55, 10, 8, P["white"], rx=1.5, sw=2)
        red_cross(c, 66, 59, 1.8)


@inf("spy")
def spy(c, pose):
    rec = rec_of(pose, -2)
    walk = pose == "walk"

    def lf():
        legs(c, pose, P["uid2"], P["uid"], boots=P["uid"])
        # long coat skirt
        if walk:
            c.poly([(47, 74), (74, 74), (82, 94), (62, 92), (44, 95)], P["khaki"], sw=4)
            c.poly([(47, 74), (56, 74), (54, 93), (44, 95)], P["khaki_s"], stroke=None)
            c.poly([(47, 74), (74, 74), (82, 94), (62, 92), (44, 95)], None, sw=4)
        else:
            c.poly([(47, 74), (74, 74), (77, 94), (45, 94)], P["khaki"], sw=4)
            c.poly([(47, 74), (57, 74), (56, 94), (45, 94)], P["khaki_s"], stroke=None)
            c.poly([(47, 74), (74, 74), (77, 94), (45, 94)], None, sw=4)
            c.line(64, 76, 64, 92, P["khaki_s"], 2)

    def chest():
        c.poly([(62, 46), (74, 46), (68, 62)], P["khaki_s"], sw=2.5)  # lapel
        c.rect(47, 71, 27, 5, P["earth_s"], rx=1.5, sw=2)
        badge(c, 69, 64, 3.2)
    m = body(c, pose, lambda: fedora(c, 62, 30), lambda r: pistol(c, 84 + r, 57, silencer=True),
             far_hand=(78, 62), near_hand=(84, 58), cloth=P["khaki"], cloth_s=P["khaki_s"], legs_fn=lf, chest=chest,
             rec=rec, far_elbow=(62, 68), near_elbow=(72, 64), flash_size=0.6)
    # coat collar up
    c.poly([(50, 44), (58, 40), (58, 50), (50, 50)], P["khaki"], sw=3)


@inf("flamethrower")
def flamethrower(c, pose):
    rec = rec_of(pose, -2)

    def back():
        for x0 in (30, 40):
            c.rect(x0, 46, 11, 34, P["khaki"], rx=5.5, stroke=None)
            c.rect(x0, 46, 4, 34, P["khaki_s"], rx=2, stroke=None)
            c.rect(x0, 46, 11, 34, None, rx=5.5, sw=3.5)
        c.rect(32, 44, 18, 4, P["steel_s"], rx=2, sw=2)
        c.path("M40,80 Q46,96 70,84", None, sw=6)
        c.path("M40,80 Q46,96 70,84", None, stroke=P["uid2"], sw=2.5)

    def hat():
        helmet(c, 62, 33)
        # gas mask
        c.rect(63, 36, 10, 11, P["uid2"], rx=4, sw=2.5)
        c.circle(72, 44, 4.5, P["steel"], sw=2.5)
        c.circle(67, 37, 3, P["steel_l"], sw=2)

    def weapon(r):
        c.rect(66 + r, 58, 34, 6, P["steel_s"], rx=2, sw=3)
        c.rect(70 + r, 63, 5, 8, P["steel_s"], rx=1.5, sw=2.5)
        c.rect(96 + r, 56, 8, 10, P["steel"], rx=2, sw=3)
        # pilot flame
        c.path("M%s,61 Q%s,55 %s,58 Q%s,61 %s,64 Z" % (104 + r, 110 + r, 112 + r, 110 + r, 104 + r), P["fire1"], sw=2)
        return (105 + r, 61)
    m = body(c, pose, hat, weapon, far_hand=(72, 66), near_hand=(90, 64), back=back, rec=rec, cloth=O)
    if pose == "attack":
        with c.tr(rec, 0):
            c.path("M104,61 Q114,50 126,52 Q122,58 127,62 Q120,67 126,72 Q113,72 104,63 Z", P["fire2"], sw=2.5)
            c.path("M104,61 Q112,56 119,58 Q116,61 120,66 Q111,66 104,62 Z", P["fire1"], stroke=None)


def rp(x, y, deg, cx, cy):
    import math as _m
    r = _m.radians(deg)
    return (cx + (x - cx) * _m.cos(r) - (y - cy) * _m.sin(r), cy + (x - cx) * _m.sin(r) + (y - cy) * _m.cos(r))


@inf("grenadier")
def grenadier(c, pose):
    ang, pc = -22, (58, 62)
    rec = rec_of(pose, -4)

    def chest():
        c.path("M72,47 L49,71 L53,76 L76,51 Z", P["khaki_s"], sw=2.5)   # bandolier
        for i in range(4):
            grenade(c, 70 - i * 6, 54 + i * 6, 3.6)

    def weapon(r):
        with c.rot(ang, *pc):
            grenade_launcher(c, 52 + r, 62)
        return rp(102 + r, 61.5, ang, *pc)
    body(c, pose, lambda: helmet(c, 62, 33, net=True), weapon,
         far_hand=rp(66, 66, ang, *pc), near_hand=rp(90, 68, ang, *pc), chest=chest, rec=rec, flash_size=1.0, flash_angle=ang, weapon_top=True)
    nh = rp(90, 68, ang, *pc)
    hand(c, nh[0] + rec, nh[1])
    if pose == "attack":
        grenade(c, 114, 30, 4.2)


@inf("specialist")
def specialist(c, pose):
    rec = rec_of(pose)
    walk = pose == "walk"

    def back():
        c.rect(34, 48, 15, 26, P["steel_s"], rx=4, sw=3)
        c.rect(37, 52, 9, 4, P["elec"], sw=1.5)
        c.rect(37, 60, 9, 4, P["elec"], sw=1.5)
        c.rect(35, 73, 12, 6, P["uid2"], rx=2, sw=2.5)   # dash nozzle
        if walk:
            c.path("M41,79 Q28,92 12,90 Q26,86 34,78 Z", P["elec"], sw=2)

    def chest():
        c.rect(49, 48, 24, 22, P["steel"], rx=5, stroke=None)
        c.rect(49, 60, 24, 10, P["steel_s"], rx=4, stroke=None)
        c.rect(49, 48, 24, 22, None, rx=5, sw=3)
        c.line(54, 52, 68, 52, P["steel_l"], 2.5)
        badge(c, 61, 63, 3.4)

    def hat():
        c.path("M48,34 A14,14 0 0 1 76,32 L77,37 L48,37 Z", P["steel"], sw=4)
        c.path("M52,30 A10,10 0 0 1 66,24", None, stroke=P["steel_l"], sw=3)
        goggles(c, 68, 35)
        c.rect(47, 35, 12, 9, P["steel_s"], rx=2, sw=3)  # ear guard
    lean = 8 if walk else 0
    with c.rot(lean, 60, 100):
        body(c, pose, hat, lambda r: smg(c, 72 + r, 58), far_hand=(74, 62), near_hand=(90, 58),
             back=back, chest=chest, rec=rec, flash_size=0.9)


@inf("jetpack")
def jetpack(c, pose):
    rec = rec_of(pose)
    walk = pose == "walk"
    lift = -12 if walk else -5

    def back():
        for x0 in (31, 40):
            c.rect(x0, 38, 10, 36, P["steel"], rx=5, stroke=None)
            c.rect(x0, 38, 4, 36, P["steel_s"], rx=2, stroke=None)
            c.rect(x0 + 5, 41, 3, 12, P["steel_l"], rx=1.5, stroke=None)
            c.rect(x0, 38, 10, 36, None, rx=5, sw=3.5)
            c.poly([(x0 + 1, 74), (x0 + 9, 74), (x0 + 11, 81), (x0 - 1, 81)], P["uid2"], sw=3)
            if walk:
                c.path("M%s,82 Q%s,96 %s,106 Q%s,96 %s,82 Z" % (x0, x0 + 1, x0 + 5, x0 + 9, x0 + 10), P["fire2"], sw=2)
                c.path("M%s,82 Q%s,90 %s,97 Q%s,90 %s,82 Z" % (x0 + 2, x0 + 3, x0 + 5, x0 + 7, x0 + 8), P["fire1"], stroke=None)
            else:
                c.path("M%s,82 Q%s,90 %s,96 Q%s,90 %s,82 Z" % (x0 + 1, x0 + 2, x0 + 5, x0 + 8, x0 + 9), P["fire2"], sw=2)
                c.path("M%s,82 Q%s,86 %s,90 Q%s,86 %s,82 Z" % (x0 + 3, x0 + 4, x0 + 5, x0 + 6, x0 + 7), P["fire1"], stroke=None)
        c.rect(34, 56, 16, 4, P["uid2"], sw=2)

    def hat():
        c.path("M48,36 A14,14 0 0 1 76,34 L76,38 L48,38 Z", P["earth"], sw=4)
        c.path("M52,31 A10,10 0 0 1 66,25", None, stroke=P["khaki"], sw=3)
        goggles(c, 64, 29, P["steel_l"])
        c.rect(50, 36, 8, 9, P["earth_s"], rx=3, sw=2.5)
        badge(c, 58, 28, 3.2)

    def chest():
        c.path("M50,46 L72,46 L70,52 L52,52 Z", P["khaki"], sw=2.5)   # scarf
    with c.tr(0, lift):
        body(c, pose, hat, lambda r: rifle(c, 58 + r, 58, 44), far_hand=(72, 62), near_hand=(88, 61),
             back=back, chest=chest, rec=rec)


@inf("trenchsamurai", 144, dx=8)
def trenchsamurai(c, pose):
    walk = pose == "walk"
    att = pose == "attack"

    def chest():
        c.path("M50,46 L73,68 L73,74 L48,52 Z", P["khaki"], sw=2.5)   # sash
        for yy in (50, 56, 62):
            c.line(48, yy, 56, yy, P["uid2"], 2)

    def shoulder():
        c.path("M48,50 Q56,44 66,50 L64,60 L50,60 Z", P["uid2"], sw=3)
        c.line(50, 55, 64, 55, P["steel"], 2)
    hands = (80, 64) if att else (72, 60)
    body(c, pose, lambda: crest_helmet(c, 62, 33), None, far_hand=(hands[0] - 4, hands[1] + 2), near_hand=hands,
         chest=chest, near_arm=False)
    shoulder()
    if att:
        # strike arc ahead and the blade swung down-forward
        c.path("M74,14 Q128,20 126,84 Q116,42 74,26 Z", P["white"], sw=3, opacity=0.95)
        katana(c, 80, 64, -8, 56)
        arm(c, (62, 53), (68, 64), (80, 64), O)
    else:
        katana(c, 72, 60, -55, 56)
        arm(c, (62, 53), (66, 66), (72, 60), O)


def harpoon(c, x, y, flying=False):
    c.line(x, y, x + 24, y, INK, 4)
    c.line(x, y, x + 24, y, P["steel_l"], 1.5)
    c.poly([(x + 22, y - 5), (x + 34, y), (x + 22, y + 5), (x + 25, y)], P["steel_l"], sw=2.5)
    c.line(x + 20, y, x + 17, y - 5, INK, 2.5); c.line(x + 20, y, x + 17, y + 5, INK, 2.5)


@inf("harponeer", 160, dx=12)
def harponeer(c, pose):
    rec = rec_of(pose, -3)
    att = pose == "attack"

    def hat():
        c.path("M49,34 Q50,20 62,19 Q75,20 76,32 Z", P["khaki_s"], sw=3.5)
        c.rect(48, 30, 29, 6, P["khaki"], rx=3, sw=3)
        badge(c, 60, 26, 3.2)

    def weapon(r):
        c.poly([(54 + r, 58), (68 + r, 57), (68 + r, 64), (56 + r, 67)], P["earth"], sw=3)
        c.rect(66 + r, 54, 34, 11, P["steel_s"], rx=3, sw=3)
        c.rect(74 + r, 64, 12, 9, P["khaki"], rx=4.5, sw=2.5)   # rope spool
        c.circle(80 + r, 68.5, 2, P["khaki_s"], stroke=None)
        c.line(72 + r, 51, 92 + r, 51, INK, 3)
        if not att:
            harpoon(c, 98 + r, 59)
        return (100 + r, 59)
    m = body(c, pose, hat, weapon, far_hand=(70, 64), near_hand=(92, 66), rec=rec, cloth=P["khaki"], cloth_s=P["khaki_s"],
             chest=lambda: (c.rect(47, 46, 27, 7, P["uid2"], rx=3, sw=2), c.line(50, 60, 72, 60, P["khaki_s"], 2)),
             flash_size=0.7)
    # rope coil on the hip
    c.ellipse(52, 80, 9, 7, None, sw=5); c.ellipse(52, 80, 9, 7, None, stroke=P["khaki"], sw=2.5)
    if att:
        c.path("M84,69 Q100,88 118,70 Q126,62 130,59", None, sw=4.5)
        c.path("M84,69 Q100,88 118,70 Q126,62 130,59", None, stroke=P["khaki"], sw=2)
        harpoon(c, 126, 59)


@inf("general")
def general(c, pose):
    att = pose == "attack"

    def lf():
        legs(c, pose, OS, P["uid2"], boots=P["uid"])
        c.poly([(47, 74), (75, 74), (77, 92), (45, 92)], O, sw=4)
        c.poly([(47, 74), (57, 74), (56, 92), (45, 92)], OS, stroke=None)
        c.poly([(47, 74), (75, 74), (77, 92), (45, 92)], None, sw=4)

    def chest():
        c.rect(45, 46, 10, 5, P["gold"], rx=2, sw=2)   # epaulette
        for i, col in enumerate((P["blue"], P["fire3"], P["olive_l"])):
            c.rect(59 + i * 4.4, 54, 4, 4, col, sw=1)
        for i in range(3):
            c.line(61 + i * 4.4, 58, 61 + i * 4.4, 62, INK, 1.5)
            c.circle(61 + i * 4.4, 63.5, 2.2, P["gold"], sw=1.5)
        c.rect(47, 71, 28, 5, P["earth_s"], rx=1.5, sw=2)
        c.circle(69, 73.5, 2.2, P["gold"], sw=1.5)
    if att:
        nh, ne = (98, 40), (82, 46)
    else:
        nh, ne = (74, 70), (70, 66)

    def weapon(r):
        if att:
            return None
        # baton tucked under the arm
        c.line(62, 58, 86, 68, INK, 5); c.line(62, 58, 86, 68, P["earth"], 2)
        return None
    body(c, pose, lambda: peaked_cap(c, 62, 30), weapon, far_hand=(52, 70), near_hand=nh, near_elbow=ne,
         far_elbow=(48, 64), legs_fn=lf, chest=chest, torso_box=(46, 46, 29, 32))
    if att:
        c.line(98, 40, 110, 36, INK, 5); c.line(98, 40, 110, 36, P["earth"], 2)  # baton points the way


@unit("mechtrooper", 128, 144)
def mechtrooper(c, pose):
    rec = rec_of(pose, -3)
    walk = pose == "walk"
    gy = 112
    A, AS, AL = P["olive"], P["olive_s"], P["olive_l"]
    ST, SS = P["steel"], P["steel_s"]
    if walk:
        bl, fl = [(58, 82), (50, 96), (44, gy - 7)], [(66, 82), (76, 94), (78, gy - 7)]
    else:
        bl, fl = [(58, 82), (55, 96), (52, gy - 7)], [(66, 82), (70, 96), (72, gy - 7)]

    def foot(x):
        c.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (x - 9, gy - 11, x + 6, gy - 11, x + 13, gy, x - 10, gy), SS, sw=3.5)
    c.limb(bl, AS, 16); foot(bl[2][0])
    c.rect(bl[1][0] - 7, bl[1][1] - 6, 14, 12, SS, rx=4, sw=3)
    # back power unit
    c.rect(32, 42, 18, 34, SS, rx=4, sw=3.5)
    c.rect(35, 48, 12, 4, P["elec"], sw=1.5)
    c.line(38, 42, 38, 34, INK, 3); c.line(44, 42, 44, 30, INK, 3)
    c.limb([(56, 50), (56, 64), (70 + rec, 64)], AS, 14)
    torso(c, 44, 40, 34, 44, A, AS, rx=9, light=AL)
    c.rect(50, 56, 22, 10, ST, rx=3, sw=3)
    badge(c, 56, 48, 4)
    c.limb(fl, A, 16); foot(fl[2][0])
    c.rect(fl[1][0] - 7, fl[1][1] - 6, 14, 12, ST, rx=4, sw=3)
    # helmet with visor
    c.path("M48,38 Q48,14 64,14 Q80,14 80,34 L80,42 L50,42 Z", A, sw=4)
    c.path("M52,22 Q58,16 66,16", None, stroke=AL, sw=3)
    c.rect(64, 26, 17, 7, P["elec"], rx=3, sw=3)
    c.rect(48, 34, 16, 9, AS, rx=2, sw=3)
    # heavy rifle
    with c.tr(rec, 0):
        c.rect(60, 60, 36, 12, SS, rx=3, sw=3.5)
        c.rect(94, 62, 18, 7, ST, rx=2, sw=3)
        c.line(112, 65.5, 120, 65.5, INK, 5)
        c.rect(70, 72, 8, 10, SS, rx=2, sw=3)
        c.rect(66, 55, 16, 6, ST, rx=2, sw=2.5)
    # pauldron + near arm
    c.limb([(64, 50), (72, 64), (90 + rec, 68)], A, 14)
    c.circle(90 + rec, 68, 6, SS, sw=3)
    c.path("M52,46 Q64,34 78,44 L76,56 L54,56 Z", A, sw=4)
    c.path("M54,52 L76,52", None, stroke=AS, sw=3)
    if pose == "attack":
        flash(c, 121 + rec, 65.5, 1.1)


# ------------------------------------------------------------------------------ vehicles --
def turret_hatch(c, x, y, w=20):
    c.rect(x, y, w, 6, P["olive_s"], rx=3, sw=3)


@unit("tank", 224, 128)
def tank(c, pose):
    rec = rec_of(pose, -6)
    ph = 1 if pose == "walk" else 0
    tracks(c, 46, 178, 104, 24, ph, n=6)
    hull_shape(c, [(40, 86), (48, 66), (170, 66), (186, 80), (180, 88), (44, 88)], O, OS, OL,
               shade_pts=[(42.4, 80), (186, 80), (180, 88), (44, 88)], light_pts=[(49, 67.5), (169, 67.5), (172, 70.5), (48, 70.5)])
    for x in range(56, 176, 16):
        c.circle(x, 76, 1.6, OS, stroke=None)
    pennant(c, 84, 46, 28)
    turret_hatch(c, 90, 40, 20)
    hull_shape(c, [(72, 66), (78, 46), (124, 44), (140, 54), (138, 66)], O, OS, OL,
               shade_pts=[(73.8, 60), (139, 60), (138, 66), (72, 66)], light_pts=[(80, 47.5), (122, 46), (126, 49), (79, 50.5)])
    badge(c, 102, 55, 6)
    with c.tr(rec, 0):
        c.rect(146, 51, 42, 7, P["steel_s"], rx=2, sw=3.5)
        c.rect(184, 49, 11, 11, P["uid2"], rx=2, sw=3)
    c.rect(134, 47, 14, 15, OS, rx=3, sw=3.5)
    if pose == "attack":
        flash(c, 196 + rec, 54.5, 1.1)


@unit("megatank", 256, 160)
def megatank(c, pose):
    rec = rec_of(pose, -6)
    ph = 1 if pose == "walk" else 0
    gy = 120
    tracks(c, 34, 222, gy, 30, ph, n=7)
    hull_shape(c, [(26, 100), (36, 76), (198, 76), (228, 96), (222, 104), (30, 104)], O, OS, OL,
               shade_pts=[(28.5, 94), (225, 94), (222, 104), (30, 104)], light_pts=[(37, 77.5), (197, 77.5), (201, 80.5), (36, 80.5)])
    # skirt plates
    for x in range(40, 212, 30):
        c.rect(x, 88, 28, 10, OS, rx=2, sw=2.5)
    c.rect(30, 66, 22, 12, P["steel_s"], rx=2, sw=3)   # exhaust box
    c.line(34, 66, 34, 58, INK, 4)
    pennant(c, 78, 40, 32)
    turret_hatch(c, 86, 34, 22)
    c.rect(118, 30, 16, 10, P["steel_s"], rx=2, sw=3)   # cupola MG
    c.line(134, 34, 150, 33, INK, 3.5)
    hull_shape(c, [(62, 76), (70, 42), (150, 38), (178, 54), (176, 76)], O, OS, OL,
               shade_pts=[(64.8, 66), (177.3, 66), (176, 76), (62, 76)], light_pts=[(72, 42), (148, 40), (153, 44), (71, 46)])
    c.line(84, 58, 160, 56, OS, 2.5)
    badge(c, 108, 60, 7.5)
    with c.tr(rec, 0):
        for yy in (48, 62):
            c.rect(178, yy, 50, 8, P["steel_s"], rx=2, sw=3.5)
            c.rect(224, yy - 2, 11, 12, P["uid2"], rx=2, sw=3)
    c.rect(170, 42, 16, 32, OS, rx=3, sw=3.5)
    if pose == "attack":
        flash(c, 236 + rec, 52, 0.9)
        flash(c, 236 + rec, 66, 0.9)


@unit("apc", 192, 128)
def apc(c, pose):
    rec = rec_of(pose, -2)
    ph = 60 if pose == "walk" else 0
    hull_shape(c, [(28, 90), (30, 54), (126, 54), (160, 70), (166, 90)], O, OS, OL,
               shade_pts=[(28.2, 82), (163.6, 82), (166, 90), (28, 90)], light_pts=[(31, 55.5), (125, 55.5), (131, 58.5), (31, 58.5)])
    c.rect(34, 60, 16, 20, None, rx=2, sw=2.5)   # rear door
    c.circle(46, 70, 1.6, INK, stroke=None)
    for x in (112, 128):
        c.rect(x, 62, 9, 3.5, P["uid"], rx=1, stroke=None)
    c.line(56, 62, 56, 82, OS, 2.5)
    badge(c, 80, 68, 6)
    pennant(c, 40, 54, 24)
    # small MG turret
    with c.tr(rec, 0):
        c.line(100, 47, 130, 47, INK, 4)
    c.rect(82, 42, 22, 12, OS, rx=3, sw=3.5)
    for x in (52, 96, 140):
        wheel(c, x, 91, 13, ph)
    if pose == "attack":
        flash(c, 131 + rec, 47, 0.8)


@unit("firetank", 224, 128)
def firetank(c, pose):
    ph = 1 if pose == "walk" else 0
    tracks(c, 46, 178, 104, 24, ph, n=6)
    hull_shape(c, [(40, 86), (48, 66), (170, 66), (186, 80), (180, 88), (44, 88)], O, OS, OL,
               shade_pts=[(42.4, 80), (186, 80), (180, 88), (44, 88)], light_pts=[(49, 67.5), (169, 67.5), (172, 70.5), (48, 70.5)])
    # fuel drums on the back deck
    for x in (46, 64):
        c.rect(x, 42, 17, 24, P["khaki"], rx=3, stroke=None)
        c.rect(x, 42, 6, 24, P["khaki_s"], rx=3, stroke=None)
        c.rect(x, 42, 17, 24, None, rx=3, sw=3.5)
        c.line(x + 1, 50, x + 16, 50, P["earth_s"], 2); c.line(x + 1, 58, x + 16, 58, P["earth_s"], 2)
    c.path("M72,44 Q80,34 92,44", None, sw=3.5)   # feed hose
    turret_hatch(c, 98, 40, 18)
    hull_shape(c, [(86, 66), (92, 46), (130, 44), (144, 54), (142, 66)], O, OS, OL,
               shade_pts=[(88, 60), (143, 60), (142, 66), (86, 66)], light_pts=[(94, 47.5), (128, 46), (131, 49), (93, 50.5)])
    badge(c, 112, 56, 6)
    # flame projector: short, thick, flared
    c.rect(140, 49, 26, 12, P["steel_s"], rx=3, sw=3.5)
    c.poly([(164, 47), (176, 44), (176, 66), (164, 63)], P["uid2"], sw=3.5)
    if pose == "attack":
        c.path("M176,55 Q190,36 222,40 Q212,50 223,58 Q210,66 221,76 Q192,76 176,58 Z", P["fire2"], sw=3)
        c.path("M176,55 Q188,46 206,48 Q200,54 208,60 Q194,66 176,57 Z", P["fire1"], stroke=None)
    else:
        c.path("M176,55 Q182,49 186,51 Q183,55 186,59 Q181,60 176,56 Z", P["fire1"], sw=2)


def rocket(c, x, y, length=30, r=3.5):
    c.rect(x, y - r, length, 2 * r, P["steel_l"], rx=1.5, sw=2.5)
    c.poly([(x + length, y - r), (x + length + 8, y), (x + length, y + r)], P["fire3"], sw=2.5)
    c.poly([(x - 1, y - r), (x - 6, y - r - 4), (x + 5, y - r)], P["steel_s"], sw=2)


@unit("rocketartillery", 224, 128)
def rocketartillery(c, pose):
    att = pose == "attack"
    ph = 60 if pose == "walk" else 0
    c.rect(34, 78, 162, 10, P["uid2"], rx=2, sw=3.5)          # chassis
    # rocket rack, raised toward +x
    with c.rot(-22, 60, 72):
        c.rect(40, 48, 92, 24, O, rx=3, stroke=None)
        c.rect(40, 62, 92, 10, OS, rx=3, stroke=None)
        c.rect(40, 48, 92, 24, None, rx=3, sw=4)
        for i, yy in enumerate((53, 60, 67)):
            if att and i == 0:
                c.circle(134, yy, 3.5, P["uid"], sw=2)
            else:
                rocket(c, 130, yy, 12, 3)
        c.line(48, 55, 124, 55, OS, 2); c.line(48, 62, 124, 62, OS, 2)
    c.poly([(54, 78), (66, 62), (80, 78)], P["steel_s"], sw=3)     # elevating strut
    c.rect(36, 70, 114, 10, O, rx=2, sw=3.5)                      # bed
    hull_shape(c, [(148, 88), (148, 52), (172, 52), (190, 68), (194, 88)], O, OS, OL,
               shade_pts=[(148, 80), (192.3, 80), (194, 88), (148, 88)])
    c.poly([(164, 56), (171, 56), (184, 68), (164, 68)], P["steel_l"], sw=3)
    c.line(168, 58, 172, 64, P["white"], 2)
    badge(c, 158, 76, 4.8)
    pennant(c, 152, 52, 22)
    for x in (60, 90, 170):
        wheel(c, x, 92, 12, ph)
    if att:
        c.path("M128,40 Q104,44 84,40 Q100,36 128,38 Z", P["fire2"], sw=2)
        puff(c, 30, 64, 1.3)
        with c.rot(-22, 160, 30):
            rocket(c, 160, 30, 26, 3.5)
            c.path("M159,30 Q148,24 134,30 Q148,36 159,30 Z", P["fire1"], sw=2)


@unit("flak", 192, 128)
def flak(c, pose):
    att = pose == "attack"
    ph = 60 if pose == "walk" else 0
    elev = -36 if pose != "walk" else -30
    # outriggers and pads
    c.line(44, 86, 30, 100, INK, 5); c.line(148, 86, 162, 100, INK, 5)
    c.rect(22, 99, 18, 5, P["steel_s"], rx=2, sw=2.5); c.rect(152, 99, 18, 5, P["steel_s"], rx=2, sw=2.5)
    c.rect(38, 80, 116, 10, O, rx=2, stroke=None); c.rect(38, 85, 116, 5, OS, rx=2, stroke=None); c.rect(38, 80, 116, 10, None, rx=2)
    for x in (70, 122):
        wheel(c, x, 94, 10, ph)
    c.rect(74, 70, 46, 12, P["steel_s"], rx=3, sw=3.5)   # turntable
    # seated gunner (behind the guns)
    leg(c, (66, 64), (78, 66), (80, 78), OS)
    torso(c, 56, 46, 18, 22, O, OS, rx=6)
    head(c, 66, 38, 9)
    helmet(c, 65, 34, r=12)
    # twin barrels
    with c.rot(elev, 102, 60):
        for yy in (52, 62):
            c.rect(110, yy, 62, 5, P["steel_s"], rx=2, sw=3)
            c.rect(166, yy - 1.5, 9, 8, P["uid2"], rx=1.5, sw=2.5)
        c.rect(88, 48, 30, 22, O, rx=4, stroke=None); c.rect(88, 60, 30, 10, OS, rx=4, stroke=None); c.rect(88, 48, 30, 22, None, rx=4)
        c.rect(96, 40, 14, 8, P["khaki"], rx=2, sw=2.5)     # magazine
        if att:
            flash(c, 176, 54.5, 0.9)
            flash(c, 176, 64.5, 0.9)
    # gun shield
    c.poly([(112, 48), (122, 44), (124, 74), (112, 76)], P["steel"], sw=3.5)
    badge(c, 117.5, 62, 4)
    arm(c, (66, 52), (78, 60), (90, 58), O, 8)


@inf("mortar", 160, 128, dx=8)
def mortar(c, pose):
    att = pose == "attack"
    walk = pose == "walk"
    # tube on baseplate with bipod
    c.poly([(88, 104), (118, 104), (114, 97), (92, 97)], P["steel_s"], sw=3.5)
    c.line(112, 70, 122, 104, INK, 4); c.line(112, 70, 130, 104, INK, 4)
    with c.rot(-64, 102, 98):
        c.rect(100, 92, 66, 12, P["olive"], rx=3, stroke=None)
        c.rect(100, 98, 66, 6, OS, rx=3, stroke=None)
        c.rect(100, 92, 66, 12, None, rx=3)
        c.rect(160, 90, 8, 16, OS, rx=2, sw=3)
        c.line(114, 92, 114, 104, OS, 2)
    c.rect(108, 64, 10, 8, P["steel_s"], rx=2, sw=2.5)
    # loader crew, kneeling behind the tube
    lf = (lambda: legs(c, "walk", O, OS, hx=56)) if walk else (lambda: kneel_legs(c, O, OS, hx=56, hy=84))
    off = 0 if walk else 6
    lf()
    with c.tr(-4, off):
        shell_hands = ((88, 40), (94, 46))
        arm(c, (56, 54), (66, 58), shell_hands[0] if not att else (64, 40), OS)
        torso(c, 47, 46, 27, 32, O, OS, light=OL)
        belt(c, 47, 69, 27)
        head(c, 63, 37, 10.5)
        helmet(c, 62, 33)
        if not att:
            arm(c, (64, 53), (76, 58), shell_hands[1], O)
            # shell held over the muzzle, fins up
            with c.rot(-64, 96, 36):
                c.path("M84,36 Q84,31 92,31 L102,32 Q108,36 102,40 L92,41 Q84,41 84,36 Z", OS, sw=3)
                c.line(88, 33, 88, 39, OL, 2)
                c.rect(78, 33, 7, 6, P["steel_s"], rx=1, sw=2)
                c.line(78, 31, 78, 41, INK, 2.5)
            hand(c, *shell_hands[1])
        else:
            arm(c, (64, 53), (70, 44), (66, 34), O)   # hands to the ears
    if att:
        puff(c, 136, 28, 1.4)
        flash(c, 132, 36, 0.8, -64)


# ------------------------------------------------------------------------------ mechs --------
@unit("mech", 192, 224)
def mech(c, pose):
    rec = rec_of(pose, -4)
    walk = pose == "walk"
    gy = 152
    ST, SS, SL = P["steel"], P["steel_s"], P["steel_l"]

    def chicken(hip, knee, ankle, col, jcol):
        c.limb([hip, knee, ankle], col, 18)
        c.circle(*knee, 8, jcol, sw=3)
        x = ankle[0]
        c.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (x - 14, gy - 10, x + 8, gy - 12, x + 22, gy, x - 16, gy), SS, sw=4)
        c.circle(*ankle, 6, jcol, sw=3)
    if walk:
        far = [(86, 98), (66, 122), (70, gy - 12)]
        near = [(100, 100), (124, 114), (118, gy - 12)]
    else:
        far = [(86, 98), (108, 118), (82, gy - 12)]
        near = [(100, 100), (124, 122), (108, gy - 12)]
    chicken(*far, OS, SS)
    # missile pod on the back
    c.rect(40, 34, 40, 26, OS, rx=3, sw=4)
    for i in range(3):
        c.circle(48 + i * 12, 47, 4.2, P["uid"], sw=2.5)
        c.circle(48 + i * 12, 47, 2, P["fire3"], stroke=None)
    pennant(c, 56, 34, 24)
    # body
    hull_shape(c, [(54, 50), (124, 46), (142, 66), (134, 100), (66, 104), (50, 82)], O, OS, OL,
               shade_pts=[(52.2, 88), (135.6, 92), (134, 100), (66, 104), (51, 85)],
               light_pts=[(57, 52), (122, 48), (126, 52), (58, 56)])
    c.poly([(118, 54), (130, 54), (138, 68), (118, 70)], SL, sw=3)    # canopy
    c.line(122, 57, 128, 66, P["white"], 2.5)
    c.line(64, 72, 110, 70, OS, 2.5)
    badge(c, 86, 84, 7)
    chicken(*near, O, ST)
    # cannon arm
    with c.tr(rec, 0):
        c.rect(110, 76, 30, 20, ST, rx=4, sw=4)
        c.rect(138, 80, 40, 10, SS, rx=2, sw=3.5)
        c.rect(174, 77, 10, 16, P["uid2"], rx=2, sw=3)
    c.circle(106, 80, 11, OS, sw=4)
    c.circle(106, 80, 4, SS, stroke=None)
    if pose == "attack":
        flash(c, 185 + rec, 85, 1.1)


@unit("spidermech", 256, 240)
def spidermech(c, pose):
    rec = rec_of(pose, -4)
    walk = pose == "walk"
    gy = 160
    ST, SS, SL = P["steel"], P["steel_s"], P["steel_l"]

    def sleg(hip, knee, foot, col, jcol):
        c.limb([hip, knee, (foot[0], foot[1] - 8)], col, 16)
        c.circle(*knee, 8, jcol, sw=3)
        fx, fy = foot
        c.poly([(fx - 8, fy - 12), (fx + 8, fy - 12), (fx + 5, fy), (fx - 5, fy)], SS, sw=3.5)
    w = 10 if walk else 0
    # far legs
    sleg((108, 90), (70, 40 + w), (52 + w, gy - 2), OS, SS)
    sleg((150, 90), (190, 40 - w * 0.5), (206 - w, gy - 2), OS, SS)
    # body
    hull_shape(c, [(76, 96), (88, 62), (122, 50), (160, 52), (186, 70), (190, 100), (170, 124), (96, 126)], O, OS, OL,
               shade_pts=[(78, 106), (189, 106), (170, 124), (96, 126), (80, 110)],
               light_pts=[(92, 62), (122, 52.5), (158, 54.5), (156, 58), (122, 56), (94, 65)])
    c.path("M98,72 L176,74", None, stroke=OS, sw=2.5)
    c.poly([(162, 62), (182, 70), (184, 84), (164, 80)], P["uid"], sw=3)     # sensor visor
    c.circle(172, 74, 5, P["elec"], sw=2)
    c.rect(116, 40, 24, 12, SS, rx=3, sw=3.5)     # top hatch
    pennant(c, 124, 40, 22)
    badge(c, 128, 92, 9)
    # near legs
    sleg((112, 108), (50, 56 - w * 0.5), (24 + w * 0.5, gy), O, ST)
    sleg((150, 110), (206, 58 + w), (232 - w, gy), O, ST)
    # twin cannons under the nose
    with c.tr(rec, 0):
        for yy in (106, 118):
            c.rect(176, yy, 56, 8, SS, rx=2, sw=3.5)
            c.rect(228, yy - 2, 10, 12, P["uid2"], rx=2, sw=3)
    c.rect(166, 102, 22, 26, ST, rx=4, sw=4)
    if pose == "attack":
        flash(c, 239 + rec, 110, 0.9)
        flash(c, 239 + rec, 122, 0.9)


@unit("helicopter", 224, 176)
def helicopter(c, pose):
    rec = rec_of(pose, -2)
    ph = pose == "walk"
    # tail boom, fin and tail rotor
    c.poly([(72, 68), (20, 64), (20, 72), (72, 84)], O, sw=4)
    c.poly([(72, 76), (20, 69), (20, 72), (72, 84)], OS, stroke=None)
    c.poly([(72, 68), (20, 64), (20, 72), (72, 84)], None, sw=4)
    c.poly([(14, 44), (26, 48), (28, 70), (16, 70)], O, sw=3.5)
    patch(c, 21, 58, 7)
    if ph:
        c.ellipse(20, 56, 4, 15, P["steel_l"], sw=2.5, fill_opacity=0.7)
    else:
        c.ellipse(20, 56, 15, 4, P["steel_l"], sw=2.5, fill_opacity=0.7)
    c.circle(20, 56, 3, SS if False else P["steel_s"], sw=2)
    # skids
    c.line(78, 100, 72, 112, INK, 4); c.line(146, 100, 152, 112, INK, 4)
    c.path("M62,112 L164,112 Q172,112 174,106", None, sw=4.5)
    # body
    c.path("M62,64 Q66,54 96,52 L146,54 Q172,60 182,84 Q180,98 160,102 L76,102 Q62,98 62,84 Z", O, stroke=None)
    c.path("M62,86 L181,86 Q180,98 160,102 L76,102 Q62,98 62,86 Z", OS, stroke=None)
    c.path("M70,58 Q90,55 120,55", None, stroke=OL, sw=4)
    c.path("M62,64 Q66,54 96,52 L146,54 Q172,60 182,84 Q180,98 160,102 L76,102 Q62,98 62,84 Z", None, sw=4)
    c.path("M142,58 Q166,62 178,82 L150,84 Z", P["steel_l"], sw=3.5)   # canopy
    c.line(152, 64, 160, 76, P["white"], 2.5)
    c.rect(86, 64, 22, 20, None, rx=2, sw=2.5)          # door
    badge(c, 124, 74, 6.5)
    # gun pod
    with c.tr(rec, 0):
        c.rect(140, 98, 24, 8, P["steel_s"], rx=3, sw=3)
        c.line(164, 102, 184, 102, INK, 4)
    # mast and rotor
    c.rect(108, 42, 10, 12, P["steel_s"], sw=3)
    if ph:
        c.ellipse(113, 40, 60, 5, P["steel_l"], sw=2.5, fill_opacity=0.55)
        c.line(70, 40, 156, 40, INK, 3)
    else:
        c.ellipse(113, 40, 96, 4, P["steel_l"], sw=2.5, fill_opacity=0.55)
        c.line(22, 40, 204, 40, INK, 3.5)
    c.rect(104, 36, 18, 7, P["uid2"], rx=3, sw=3)
    if pose == "attack":
        flash(c, 185 + rec, 102, 1.0)


# ------------------------------------------------------------------------------ fortifications
@unit("bunker")
def bunker(c, pose):
    ST, SS, SL = P["steel"], P["steel_s"], P["steel_l"]
    alt = pose == "walk"
    d = "M4,104 L10,66 Q14,52 32,50 L96,50 Q114,52 118,66 L124,104 Z"
    c.path(d, SL, stroke=None)
    c.path("M6,92 L122,92 L124,104 L4,104 Z", ST, stroke=None)
    c.path("M4,104 L10,66 Q14,52 32,50 L30,104 Z", ST, stroke=None)
    c.path("M30,54 L96,54", None, stroke=P["paper_s"], sw=3)
    c.path(d, None, sw=4)
    c.line(20, 70, 16, 88, SS, 2); c.line(100, 86, 108, 96, SS, 2)
    c.rect(38, 64, 56, 11, P["uid"], rx=3, sw=3.5)      # firing slit
    c.rect(38, 64, 56, 3, P["uid2"], stroke=None)
    bx = 2 if alt else 0
    c.line(84, 70, 112 + bx, 70 - bx, INK, 4.5)
    c.line(86, 70, 110 + bx, 70 - bx, P["steel_s"], 1.5)
    badge(c, 20, 80, 5.5)
    # a couple of sandbags at the foot
    for x in (88, 104):
        c.rect(x, 94, 17, 10, P["khaki"], rx=5, sw=3)
    pennant(c, 32, 50, 22 if not alt else 21)
    if pose == "attack":
        flash(c, 113, 70, 1.0)


@unit("sandbags")
def sandbags(c, pose):
    def bag(x, y, w=30, h=14, tilt=0):
        with c.rot(tilt, x + w / 2, y + h / 2):
            c.rect(x, y, w, h, P["khaki"], rx=7, stroke=None)
            c.rect(x, y + h * 0.55, w, h * 0.45, P["khaki_s"], rx=6, stroke=None)
            c.rect(x, y, w, h, None, rx=7, sw=3.5)
            c.line(x + 4, y + 3, x + 4, y + h - 3, P["earth_s"], 1.5)
            c.line(x + w - 4, y + 3, x + w - 4, y + h - 3, P["earth_s"], 1.5)
    shifted = pose == "walk"
    for i in range(4):
        bag(4 + i * 30, 90)
    for i in range(4):
        bag(12 + i * 28, 77, 28)
    for i in range(3):
        t = 6 if (shifted and i == 2) else 0
        bag(22 + i * 28, 64, 28, 14, t)
    badge(c, 62, 84, 4.5)
    pennant(c, 110, 66, 20)
    if pose == "attack":
        puff(c, 64, 60, 0.9)
