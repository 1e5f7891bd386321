"""Checks the written assets: references resolve, clips are sane, SVGs keep to the subset and the palette."""
import glob, json, os, re, sys
ROOT = "/work/main/assets"
PAL = {"#2b2620", "#e9e2cf", "#cfc5a8", "#f4efe1", "#6b7a3f", "#4e5a2c", "#8d9b58", "#b59a64", "#8c744a", "#7b7f7a",
       "#565955", "#a3a69d", "#e0b48a", "#b07a52", "#8a6b43", "#654c2f", "#6f8f3e", "#526c2c", "#8fae4f", "#3f7fbf",
       "#2c5b8a", "#c0392b", "#8e2a1f", "#f2c14e", "#e8772e", "#c23b22", "#5a5753", "#8a8680", "#7fd6ff", "#d9a93b",
       "#2f3430", "#3e4540", "#5f8a3a", "#b5452f", "#000"}
NODE_KEYS = {"name", "tag", "position", "scale", "rotation", "sprite", "animator", "clip", "sortingOrder", "color", "material",
             "flipX", "oneShot", "particles", "trail", "children", "deathAnimation"}
PART_KEYS = {"sprite", "rate", "lifetime", "speed", "spread", "direction", "startSize", "endSize", "sortingOrder",
             "maxParticles", "gravity", "emitBox", "startColor", "endColor", "playOnStart"}
TRAIL_KEYS = {"width", "lifetime", "color", "sortingOrder"}
ALLOWED = {"svg", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "defs", "linearGradient",
           "radialGradient", "stop"}
errs = []

def exists(path, exts):
    return any(os.path.exists(os.path.join(ROOT, path + e)) for e in exts)

def clip_len(path):
    c = json.load(open(os.path.join(ROOT, path + ".clip.json")))
    fps = c.get("fps", 10)
    for fr in c["frames"]:
        if "sprite" in fr and not exists(fr["sprite"], [".svg", ".png"]):
            errs.append("clip %s: missing frame %s" % (path, fr["sprite"]))
    return sum(fr.get("duration", 1 / fps) for fr in c["frames"]), len(c["frames"]), c.get("loop", False)

def node(n, where):
    for k in n:
        if k not in NODE_KEYS:
            errs.append("%s: unknown key %s" % (where, k))
    if n.get("sprite") and not exists(n["sprite"], [".svg", ".png"]):
        errs.append("%s: missing sprite %s" % (where, n["sprite"]))
    if n.get("clip") and not exists(n["clip"], [".clip.json"]):
        errs.append("%s: missing clip %s" % (where, n["clip"]))
    if n.get("animator") and not exists(n["animator"], [".animator.json"]):
        errs.append("%s: missing animator %s" % (where, n["animator"]))
    if "particles" in n:
        for k in n["particles"]:
            if k not in PART_KEYS: errs.append("%s: unknown particle key %s" % (where, k))
        if not exists(n["particles"]["sprite"], [".svg"]): errs.append("%s: missing particle sprite" % where)
    if "trail" in n:
        for k in n["trail"]:
            if k not in TRAIL_KEYS: errs.append("%s: unknown trail key %s" % (where, k))
    if n.get("oneShot"):
        L, cnt, loop = clip_len(n["clip"])
        if loop: errs.append("%s: one-shot clip loops" % where)
        if not where.startswith("Prefabs/Vfx/Status/") and "Icon" not in where and not (4 <= cnt <= 8 and 0.3 <= L <= 0.61):
            errs.append("%s: one-shot %d frames %.2fs" % (where, cnt, L))
    for ch in n.get("children", []):
        node(ch, where + "/" + ch.get("name", "?"))

mine = [l.strip() for l in open("/work/shared/resource-paths.txt") if re.match(
    r"(Prefabs/(Tiles|Props|Weather|Vfx|Entities|Map|Debug)/|Prefabs/UI/(RangeIndicator|RangeIndicatorDisabled|SelectedTileIndicator)$|Sprites/vfx/)", l.strip())]
for p in mine:
    kinds = [".svg"] if p.startswith("Sprites/") else [".prefab.json"]
    if not exists(p, kinds):
        errs.append("missing named path " + p)
prefabs = glob.glob(ROOT + "/Prefabs/**/*.prefab.json", recursive=True)
own = re.compile(r"Prefabs/(Tiles|Props|Weather|Vfx|Entities|Map|Debug)/|Prefabs/UI/(RangeIndicator|RangeIndicatorDisabled|SelectedTileIndicator)\.")
n_pref = 0
for fn in prefabs:
    rel = os.path.relpath(fn, ROOT)
    if not own.match(rel): continue
    n_pref += 1
    node(json.load(open(fn)), rel[:-12])
for fn in glob.glob(ROOT + "/Sprites/**/*.animator.json", recursive=True):
    a = json.load(open(fn))
    for st in a["states"].values():
        if not exists(st["clip"], [".clip.json"]): errs.append("animator %s: missing clip" % fn)
svgs = [f for f in glob.glob(ROOT + "/**/*.svg", recursive=True) if own.match(os.path.relpath(f, ROOT)) or re.match(
    r"Sprites/(tiles|props|hazards|weather|markers|projectiles|vfx|map|debug)/", os.path.relpath(f, ROOT))]
for fn in svgs:
    s = open(fn).read()
    m = re.match(r'<svg xmlns="http://www.w3.org/2000/svg" width="([\d.]+)" height="([\d.]+)" viewBox="0 0 ([\d.]+) ([\d.]+)">', s)
    if not m or m.group(1) != m.group(3) or m.group(2) != m.group(4):
        errs.append("svg header " + fn)
    for tag in re.findall(r"<([a-zA-Z]+)", s):
        if tag not in ALLOWED: errs.append("%s: element %s" % (fn, tag))
    for col in re.findall(r'(?:fill|stroke)="(#[0-9a-fA-F]+)"', s):
        if col.lower() not in PAL: errs.append("%s: colour %s" % (fn, col))
print("%d named paths, %d templates, %d svgs checked" % (len(mine), n_pref, len(svgs)))
print("\n".join(errs) if errs else "no problems")
