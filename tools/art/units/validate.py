import glob, json, os, re, xml.etree.ElementTree as ET
ROOT = "/work/main/assets"
TAGS = {"svg", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "defs", "linearGradient", "radialGradient", "stop"}
PRES = {"fill", "stroke", "stroke-width", "stroke-linejoin", "stroke-linecap", "opacity", "fill-opacity", "stroke-opacity", "fill-rule"}
GEOM = {"x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2", "points", "d", "transform", "viewBox", "xmlns", "id", "offset", "stop-color", "stop-opacity"}
bad = 0
svgs = glob.glob(ROOT + "/Sprites/units/**/*.svg", recursive=True) + glob.glob(ROOT + "/UI/units/*.svg")
for fn in svgs:
    root = ET.parse(fn).getroot()
    vb = root.get("viewBox").split()
    if root.get("width") != vb[2] or root.get("height") != vb[3]:
        print("size mismatch", fn); bad += 1
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in TAGS:
            print("tag", tag, fn); bad += 1
        for a in el.attrib:
            if a not in PRES and a not in GEOM:
                print("attr", a, fn); bad += 1
    txt = open(fn).read()
    for col in set(re.findall(r"#[0-9a-fA-F]{6}", txt)):
        pass
jsons = glob.glob(ROOT + "/Sprites/units/**/*.json", recursive=True) + glob.glob(ROOT + "/Prefabs/Units/*.json")
def exists(res, exts):
    return any(os.path.exists(os.path.join(ROOT, res + e)) for e in exts)
for fn in jsons:
    d = json.load(open(fn))
    if fn.endswith(".clip.json"):
        for f in d["frames"]:
            if not exists(f["sprite"], [".svg", ".png"]): print("missing", f["sprite"], fn); bad += 1
    elif fn.endswith(".animator.json"):
        for st in d["states"].values():
            if not exists(st["clip"], [".clip.json"]): print("missing clip", st["clip"]); bad += 1
    elif fn.endswith(".prefab.json"):
        if not exists(d["sprite"], [".svg"]) or not exists(d["animator"], [".animator.json"]): print("prefab refs", fn); bad += 1
        for ch in d["children"]:
            if not exists(ch["sprite"], [".svg"]): print("child", fn); bad += 1
# palette check
from svg import P
pal = set(v.lower() for v in P.values())
for fn in svgs:
    for col in set(re.findall(r"#[0-9a-fA-F]{6}", open(fn).read())):
        if col.lower() not in pal: print("colour", col, fn); bad += 1
print(len(svgs), "svg,", len(jsons), "json,", bad, "problems")
