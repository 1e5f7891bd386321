# Writes every unit asset into the repository: pictures, clips, animators, icons, templates, shadow, markers.
import json, os, math, re
from svg import Canvas, P, INK, fmt
import units

ROOT = "/work/main/assets"
SLUGS = ["soldier", "shotgun", "bazooka", "tank", "riotshield", "sniper", "helicopter", "mortar", "antitank", "megatank",
         "commando", "flamethrower", "medic", "machinegun", "apc", "rocketartillery", "bunker", "general", "sandbags",
         "minigun", "mech", "spy", "firetank", "grenadier", "specialist", "flak", "jetpack", "mechtrooper", "trenchsamurai",
         "harponeer", "spidermech"]
FEET = 40.0 / 128.0          # every unit picture has its feet 40 units below its centre (the pivot)
VEHICLES = {"tank", "megatank", "apc", "firetank", "rocketartillery", "flak"}
MECHS = {"mech", "spidermech"}
FORTS = {"bunker", "sandbags"}
# shadow width relative to the 0.69-cell shadow picture
SHADOW = {"machinegun": 1.45, "minigun": 1.15, "sniper": 1.05, "mortar": 1.25, "antitank": 1.05, "bazooka": 1.0,
          "harponeer": 1.05, "trenchsamurai": 1.0, "mechtrooper": 1.1, "tank": 1.75, "firetank": 1.75, "megatank": 2.4,
          "apc": 1.6, "rocketartillery": 1.9, "flak": 1.75, "mech": 1.5, "spidermech": 2.6, "helicopter": 1.45,
          "bunker": 1.55, "sandbags": 1.55}


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


_LAYOUT = {}


def layout(slug):
    """Grow the viewBox symmetrically (the centre stays the pivot) until every pose fits."""
    if slug not in _LAYOUT:
        f, (w, h) = units.UNITS[slug]
        px = py = 0.0
        for pose in ("idle", "attack", "walk"):
            c = Canvas(w, h)
            f(c, pose)
            x0, y0, x1, y1 = c.bb
            px = max(px, -x0 + 1, x1 - w + 1)
            py = max(py, -y0 + 1, y1 - h + 1)
        px = int(math.ceil(px / 4.0)) * 4 if px > 1 else 0
        py = int(math.ceil(py / 4.0)) * 4 if py > 1 else 0
        _LAYOUT[slug] = (w + 2 * px, h + 2 * py, px, py)
    return _LAYOUT[slug]


def draw(slug, pose, k=1.0):
    f, _ = units.UNITS[slug]
    W, H, px, py = layout(slug)
    c = Canvas(W, H, k)
    if px or py:
        with c.tr(px, py):
            f(c, pose)
    else:
        f(c, pose)
    return c


def jdump(obj):
    text = json.dumps(obj, indent=1)
    return re.sub(r"\[\s+([-\d.]+),\s+([-\d.]+)\s+\]", r"[\1, \2]", text) + "\n"


def r4(v):
    return round(v, 4)


def bob(sy):
    """A vertical squash/stretch about the centre that keeps the feet on the ground."""
    return {"sy": r4(sy), "dy": r4(FEET * (sy - 1.0))}


def clips(slug):
    base = "Sprites/units/" + slug
    idle_p, att_p, walk_p = base + "-ally", base + "/attack", base + "/walk"
    heavy = slug in VEHICLES or slug in MECHS or slug in FORTS
    if slug == "helicopter":
        # rotor alternates every frame while the whole craft hovers up and down
        frames = []
        for i in range(8):
            f = {"sprite": idle_p if i % 2 == 0 else walk_p, "dy": r4(0.025 * math.sin(i * math.pi / 4))}
            frames.append(f)
        idle = {"fps": 12, "loop": True, "frames": frames}
        walk = {"fps": 14, "loop": True, "frames": [dict(f, rot=-3) for f in frames]}
    elif slug in FORTS:
        idle = {"fps": 2, "loop": True, "frames": [{"sprite": idle_p}, dict({"sprite": idle_p}, **bob(1.01))]}
        walk = {"fps": 4, "loop": True, "frames": [{"sprite": idle_p}, dict({"sprite": walk_p}, **bob(1.01))]}
    elif slug in VEHICLES:
        idle = {"fps": 8, "loop": True, "frames": [{"sprite": idle_p}, dict({"sprite": idle_p}, **bob(1.012)),
                                                     {"sprite": idle_p}, dict({"sprite": idle_p}, **bob(0.992))]}
        walk = {"fps": 10, "loop": True, "frames": [{"sprite": idle_p}, dict({"sprite": walk_p}, **bob(1.015)),
                                                      dict({"sprite": idle_p}, dy=0.008), dict({"sprite": walk_p}, **bob(0.99))]}
    elif slug in MECHS:
        idle = {"fps": 3, "loop": True, "frames": [{"sprite": idle_p}, dict({"sprite": idle_p}, **bob(1.012)),
                                                     dict({"sprite": idle_p}, **bob(1.02)), dict({"sprite": idle_p}, **bob(1.012))]}
        walk = {"fps": 5, "loop": True, "frames": [dict({"sprite": walk_p}, dy=0.02), dict({"sprite": idle_p}, **bob(0.985)),
                                                     dict({"sprite": walk_p}, dy=0.03), dict({"sprite": idle_p}, **bob(0.99))]}
    else:
        idle = {"fps": 3, "loop": True, "frames": [{"sprite": idle_p}, dict({"sprite": idle_p}, **bob(1.015)),
                                                     dict({"sprite": idle_p}, **bob(1.025)), dict({"sprite": idle_p}, **bob(1.015))]}
        walk = {"fps": 7, "loop": True, "frames": [dict({"sprite": walk_p}, dy=0.03), dict({"sprite": idle_p}, **bob(0.98)),
                                                     dict({"sprite": walk_p}, dy=0.035, rot=-2), dict({"sprite": idle_p}, **bob(0.985))]}
    kick = -0.07 if slug in ("tank", "megatank", "firetank") else (-0.03 if heavy else -0.05)
    attack = {"loop": False, "frames": [
        {"sprite": att_p, "dx": r4(kick), "duration": 0.07},
        {"sprite": att_p, "dx": r4(kick * 0.7), "duration": 0.08},
        {"sprite": idle_p, "dx": r4(kick * 0.35), "duration": 0.1},
        {"sprite": idle_p, "dx": 0, "duration": 0.1}]}
    if slug == "helicopter":
        attack["frames"][1]["sprite"] = att_p
        attack["frames"][2]["sprite"] = walk_p
    flinch = -0.025 if heavy else -0.045
    hit = {"loop": False, "frames": [
        {"sprite": idle_p, "dx": r4(flinch), "alpha": 0.45, "duration": 0.05},
        {"sprite": idle_p, "dx": r4(flinch * 0.8), "alpha": 1, "duration": 0.05},
        {"sprite": idle_p, "dx": r4(flinch * 0.4), "alpha": 0.55, "duration": 0.05},
        {"sprite": idle_p, "dx": 0, "alpha": 1, "duration": 0.05}]}
    ghost = {"fps": 3, "loop": True, "frames": [dict(f, alpha=0.65) for f in idle["frames"][:4]]}
    if slug == "helicopter":
        ghost["fps"] = 12
        ghost["frames"] = [dict(f, alpha=0.65) for f in idle["frames"]]
    return {"idle": idle, "attack": attack, "walk": walk, "hit": hit, "ghost": ghost}


def animator(slug):
    b = "Sprites/units/%s/" % slug
    return {"default": "idle",
            "states": {"idle": {"clip": b + "idle"},
                       "attack": {"clip": b + "attack", "next": "idle"},
                       "walk": {"clip": b + "walk"},
                       "hit": {"clip": b + "hit", "next": "idle"},
                       "ghost": {"clip": b + "ghost"}},
            "transitions": [{"trigger": "Attack", "to": "attack"},
                            {"trigger": "Hit", "to": "hit"},
                            {"bool": "Walking", "equals": True, "from": "idle", "to": "walk"},
                            {"bool": "Walking", "equals": True, "from": "ghost", "to": "walk"},
                            {"bool": "Walking", "equals": False, "from": "walk", "to": "idle"},
                            {"bool": "Ghost", "equals": True, "from": "idle", "to": "ghost"},
                            {"bool": "Ghost", "equals": False, "from": "ghost", "to": "idle"}]}


def prefab(slug):
    sh = SHADOW.get(slug, 0.9)
    return {"name": slug[0].upper() + slug[1:],
            "sprite": "Sprites/units/%s-ally" % slug,
            "animator": "Sprites/units/" + slug,
            "children": [{"name": "Shadow", "position": [0, -FEET], "sprite": "Sprites/units/shadow",
                          "sortingOrder": -1, "scale": [sh, 1]}]}


def icon(slug):
    """96x96 unit icon: the idle picture fitted on a paper disc with an ink ring."""
    probe = draw(slug, "idle")
    x0, y0, x1, y1 = probe.bb
    w, h = x1 - x0, y1 - y0
    # fit inside the disc: keep the box within a circle of radius 40 around the disc centre
    s = min(74.0 / w, 72.0 / h, 45.0 / math.hypot(w / 2, h / 2))
    k = min(1.7, max(1.0, 0.78 / s))
    c = Canvas(96, 96)
    c.circle(48, 48, 44, P["paper"], sw=3)
    c.circle(48, 48, 39.5, None, stroke=P["paper_s"], sw=2)
    cx, cy = 48, 50
    feet_y = cy + h * s / 2
    c.ellipse(cx, feet_y - 1, min(32, w * s * 0.42), 4.5, INK, stroke=None, opacity=0.25)
    inner = draw(slug, "idle", k)
    tx = cx - (x0 + w / 2) * s
    ty = cy - (y0 + h / 2) * s
    body = "\n".join("  " + line for line in inner.out)
    return c.svg().replace("</svg>", '<g transform="matrix(%s,0,0,%s,%s,%s)">\n%s\n</g>\n</svg>' % (fmt(s), fmt(s), fmt(tx), fmt(ty), body))


def shadow_svg():
    c = Canvas(128, 32)
    c.ellipse(64, 16, 44, 10, INK, stroke=None, opacity=0.25)
    return c.svg()


def marker_ally():
    c = Canvas(80, 28)
    c.ellipse(40, 14, 35, 10, P["blue"], stroke=None, opacity=0.18)
    c.ellipse(40, 14, 35, 10, None, stroke=INK, sw=7)
    c.ellipse(40, 14, 35, 10, None, stroke=P["blue"], sw=3.5)
    return c.svg()


def marker_enemy():
    c = Canvas(80, 28)
    pts = [(5, 24.5), (75, 24.5), (40, 3.5)]
    c.poly(pts, P["red"], stroke=None, opacity=0.18)
    c.poly(pts, None, stroke=INK, sw=7)
    c.poly(pts, None, stroke=P["red"], sw=3.5)
    return c.svg()


def main():
    assert sorted(SLUGS) == sorted(units.UNITS), set(SLUGS) ^ set(units.UNITS)
    for slug in SLUGS:
        write("Sprites/units/%s-ally.svg" % slug, draw(slug, "idle").svg())
        write("Sprites/units/%s/attack.svg" % slug, draw(slug, "attack").svg())
        write("Sprites/units/%s/walk.svg" % slug, draw(slug, "walk").svg())
        for name, clip in clips(slug).items():
            write("Sprites/units/%s/%s.clip.json" % (slug, name), jdump(clip))
        write("Sprites/units/%s.animator.json" % slug, jdump(animator(slug)))
        write("UI/units/%s.svg" % slug, icon(slug))
        write("Prefabs/Units/%s.prefab.json" % (slug[0].upper() + slug[1:]), jdump(prefab(slug)))
    write("Sprites/units/shadow.svg", shadow_svg())
    write("Sprites/units/markers/ally.svg", marker_ally())
    write("Sprites/units/markers/enemy.svg", marker_enemy())
    print("wrote", len(SLUGS), "units")


if __name__ == "__main__":
    main()
