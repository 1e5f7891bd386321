"""Writes every world picture, clip, animator and template into /work/main/assets."""
import json, os, shutil, sys
from svglib import *
import tiles as T, props as P, hazards as Z, fx as X, proj as J, status as S, mapart as M

ROOT = "/work/main/assets"
OWNED = ["Sprites/tiles", "Sprites/props", "Sprites/hazards", "Sprites/weather", "Sprites/markers", "Sprites/projectiles",
         "Sprites/vfx", "Sprites/map", "Sprites/debug", "Prefabs/Tiles", "Prefabs/Props", "Prefabs/Weather", "Prefabs/Vfx",
         "Prefabs/Entities", "Prefabs/Map", "Prefabs/Debug"]
MARKER_PREFABS = ["Prefabs/UI/RangeIndicator", "Prefabs/UI/RangeIndicatorDisabled", "Prefabs/UI/SelectedTileIndicator"]
written = []

def out(path, text):
    fn = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(fn), exist_ok=True)
    with open(fn, "w") as fh:
        fh.write(text)
    written.append(path)

def dump(obj):
    """Indented JSON with short arrays and flat objects (clip frames, colours) kept on one line."""
    def enc(o, ind):
        pad = "  " * ind
        if isinstance(o, dict):
            flat = all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))
                       for v in o.values())
            one = json.dumps(o, separators=(", ", ": "))
            if flat and len(one) + len(pad) <= 118:
                return one
            return "{\n" + ",\n".join(pad + "  " + json.dumps(k) + ": " + enc(v, ind + 1) for k, v in o.items()) + "\n" + pad + "}"
        if isinstance(o, list):
            if all(not isinstance(x, (dict, list)) for x in o):
                return json.dumps(o, separators=(", ", ": "))
            return "[\n" + ",\n".join(pad + "  " + enc(x, ind + 1) for x in o) + "\n" + pad + "]"
        return json.dumps(o)
    return enc(obj, 0) + "\n"

def sprite(path, pic):
    out(path + ".svg", pic.svg())
    if pic.pivot:
        out(path + ".sprite.json", dump({"pivot": [round(pic.pivot[0], 4), round(pic.pivot[1], 4)]}))
    return path

def clip(path, frames, fps=None, loop=False):
    d = {}
    if fps: d["fps"] = fps
    d["loop"] = loop
    d["frames"] = frames
    out(path + ".clip.json", dump(d))
    return path

def animator_single(path, clip_path, state="play"):
    out(path + ".animator.json", dump({"default": state, "states": {state: {"clip": clip_path}}, "transitions": []}))
    return path

def prefab(path, **d):
    d = {k.replace("_", ""): v for k, v in d.items()} if False else d
    out(path + ".prefab.json", dump(d))

def rgba(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [a]

# sorting orders, lowest first
GROUND, EDGE, LIP, ROAD, DECAL, HAZARD, MARK, SELECT = -1000, -990, -985, -980, -970, -960, -950, -940
BACK_FX, PROP, PROJ, FX, STATUS, WEATHER, OVERLAY = -8, -20, 60, 50, 120, 150, 200

def main():
    for d in OWNED:
        shutil.rmtree(os.path.join(ROOT, d), ignore_errors=True)

    # ---- tiles -----------------------------------------------------------------------
    tile_defs = [("Grass", "grass-1", T.grass(1), GROUND), ("Grass2", "grass-2", T.grass(2), GROUND),
                 ("Grass3", "grass-3", T.grass(3), GROUND), ("Grass4", "grass-4", T.grass(4), GROUND),
                 ("Grass5", "grass-5", T.grass(5), GROUND),
                 ("BackGrass", "back-grass-1", T.back_grass(1), GROUND), ("BackGrass2", "back-grass-2", T.back_grass(2), GROUND),
                 ("BackGrass3", "back-grass-3", T.back_grass(3), GROUND),
                 ("CliffCenter", "cliff-center-1", T.cliff_center(1), GROUND),
                 ("CliffCenter2", "cliff-center-2", T.cliff_center(2), GROUND),
                 ("CliffTop", "cliff-top-1", T.cliff_top(1), EDGE), ("CliffTop2", "cliff-top-2", T.cliff_top(2), EDGE),
                 ("CliffBottom", "cliff-bottom", T.cliff_bottom(), LIP),
                 ("TrenchCenter", "trench-center-1", T.trench_center(1), EDGE),
                 ("TrenchCenter2", "trench-center-2", T.trench_center(2), EDGE),
                 ("TrenchEnd", "trench-end", T.trench_end(), EDGE)]
    for name, slug, pic, order in tile_defs:
        prefab("Prefabs/Tiles/" + name, name=name, sprite=sprite("Sprites/tiles/" + slug, pic), sortingOrder=order)
    prefab("Prefabs/Tiles/DarkOverlay", name="DarkOverlay", sprite=sprite("Sprites/markers/dark-overlay", T.dark_overlay()),
           sortingOrder=OVERLAY)

    # ---- hazards (children of a board tile, at its centre) ----------------------------
    prefab("Prefabs/Tiles/Modifiers/Landmine", name="Landmine", sprite=sprite("Sprites/hazards/landmine", Z.landmine()),
           sortingOrder=HAZARD)
    prefab("Prefabs/Tiles/Modifiers/Barbwire", name="Barbwire", sprite=sprite("Sprites/hazards/barbwire", Z.barbwire()),
           sortingOrder=HAZARD)
    prefab("Prefabs/Tiles/Modifiers/MudPuddle", name="MudPuddle", sprite=sprite("Sprites/hazards/mud-puddle", Z.mud_puddle()),
           sortingOrder=HAZARD)
    fr = [sprite("Sprites/hazards/fire/%d" % i, Z.fire_frame(i)) for i in range(4)]
    c = clip("Sprites/hazards/fire", [{"sprite": s} for s in fr], fps=8, loop=True)
    prefab("Prefabs/Tiles/Modifiers/FireTile", name="FireTile", sprite=fr[0], sortingOrder=HAZARD, clip=c)

    # ---- board markers ----------------------------------------------------------------
    prefab("Prefabs/UI/RangeIndicator", name="RangeIndicator", sprite=sprite("Sprites/markers/range", Z.range_marker()),
           sortingOrder=MARK)
    prefab("Prefabs/UI/RangeIndicatorDisabled", name="RangeIndicatorDisabled",
           sprite=sprite("Sprites/markers/range-disabled", Z.range_marker_disabled()), sortingOrder=MARK)
    sel = sprite("Sprites/markers/selected", Z.selected_marker())
    c = clip("Sprites/markers/selected", [{"sprite": sel}, {"sprite": sel, "sx": 1.04, "sy": 1.04},
                                          {"sprite": sel, "sx": 1.08, "sy": 1.08, "alpha": 0.85},
                                          {"sprite": sel, "sx": 1.04, "sy": 1.04}], fps=6, loop=True)
    prefab("Prefabs/UI/SelectedTileIndicator", name="SelectedTileIndicator", sprite=sel, sortingOrder=SELECT, clip=c)

    # ---- props ------------------------------------------------------------------------
    prop_defs = [("Watchtower", "watchtower", P.watchtower()), ("Crate", "crate", P.crate()), ("Crate2", "crate-2", P.crate2()),
                 ("Crate3", "crate-3", P.crate3()), ("Barrel", "barrel", P.barrel()), ("Tent", "tent", P.tent(1)),
                 ("Tent2", "tent-2", P.tent(2)), ("Barracks", "barracks", P.barracks()),
                 ("CommandBunker", "command-bunker", P.command_bunker()),
                 ("Cliffs/Rock1", "cliffs/rock-1", P.rock_cluster(1)), ("Cliffs/Rock2", "cliffs/rock-2", P.rock_cluster(2)),
                 ("Cliffs/DeadTree1", "cliffs/dead-tree-1", P.dead_tree(1)),
                 ("Cliffs/DeadTree2", "cliffs/dead-tree-2", P.dead_tree(2)),
                 ("Cliffs/DeadTree3", "cliffs/dead-tree-3", P.dead_tree(3))]
    for name, slug, pic in prop_defs:
        prefab("Prefabs/Props/" + name, name=name.split("/")[-1], sprite=sprite("Sprites/props/" + slug, pic), sortingOrder=PROP)
    prefab("Prefabs/Props/ConcreteRoad", name="ConcreteRoad", sprite=sprite("Sprites/props/concrete-road", P.concrete_road()),
           sortingOrder=ROAD)

    # ---- weather (root placed at the board's centre) ----------------------------------
    rain = sprite("Sprites/weather/rain", J.rain_sheet())
    # slide the periodic sheet down half a cell per frame: 12 cells a second
    rc = clip("Sprites/weather/rain", [{"sprite": rain, "dy": -0.5 * k} for k in range(8)], fps=24, loop=True)
    sheets = [{"name": "Rain", "position": [x, y], "sprite": rain, "clip": rc, "sortingOrder": WEATHER}
              for y in (-6, -2, 2, 6, 10) for x in (-12, -8, -4, 0, 4, 8, 12)]
    prefab("Prefabs/Weather/RainEffect", name="RainEffect", children=sheets + [
        {"name": "Splashes", "position": [0, 0],
         "particles": {"sprite": sprite("Sprites/weather/rain-splash", J.rain_splash()), "rate": 35, "lifetime": 0.3,
                       "speed": 0, "spread": 0, "emitBox": [22, 9], "startSize": 0.16, "endSize": 0.34,
                       "startColor": [1, 1, 1, 0.8], "endColor": [1, 1, 1, 0], "sortingOrder": MARK + 5,
                       "playOnStart": True}}])
    prefab("Prefabs/Weather/AshEffect", name="AshEffect", children=[
        {"name": "Flakes", "position": [0, 6.5],
         "particles": {"sprite": sprite("Sprites/weather/ash-flake", J.ash_flake()), "rate": 14, "lifetime": 9, "speed": 0.9,
                       "spread": 50, "direction": 250, "emitBox": [26, 0.5], "startSize": 0.1, "endSize": 0.08,
                       "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0.2], "sortingOrder": WEATHER,
                       "playOnStart": True}},
        {"name": "Embers", "position": [0, 0],
         "particles": {"sprite": sprite("Sprites/weather/ember", J.ember()), "rate": 3, "lifetime": 3, "speed": 0.5,
                       "spread": 40, "direction": 80, "emitBox": [20, 9], "startSize": 0.1, "endSize": 0.04,
                       "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0], "sortingOrder": WEATHER, "playOnStart": True}}])
    # cloud shadows sway along x at about 0.03 units a second (the weather's "_Speed"), 1.5 cells each way
    cl = sprite("Sprites/weather/clouds", J.clouds())
    steps = 96
    sway = [k for k in range(steps)] + [steps - k for k in range(steps)]
    cc = clip("Sprites/weather/clouds", [{"sprite": cl, "dx": round((k - steps / 2) / 64, 4), "duration": 0.52} for k in sway],
              loop=True)
    prefab("Prefabs/Weather/Clouds", name="Clouds", children=[
        {"name": "Shadows", "position": [0, 0], "sprite": cl, "clip": cc, "sortingOrder": WEATHER - 10}])

    # ---- projectiles (face +x) --------------------------------------------------------
    def trail(width, life, col, a, **extra):
        t = {"name": "Trail", "trail": {"width": width, "lifetime": life, "color": rgba(col, a), "sortingOrder": PROJ - 1}}
        t.update(extra)
        return t
    def spin(name, slug, pic, fps=16):
        s = sprite("Sprites/projectiles/" + slug, pic)
        c = clip("Sprites/projectiles/" + slug, [{"sprite": s, "rot": -90 * k} for k in range(4)], fps=fps, loop=True)
        return s, c
    def flicker(slug, pics, fps=12):
        ss = [sprite("Sprites/projectiles/%s/%d" % (slug, i), p) for i, p in enumerate(pics)]
        c = clip("Sprites/projectiles/" + slug, [{"sprite": s} for s in ss], fps=fps, loop=True)
        return ss[0], c
    def puffs(spr, rate, life, size0, size1, a0=0.9):
        return {"sprite": spr, "rate": rate, "lifetime": life, "speed": 0.3, "spread": 360, "startSize": size0,
                "endSize": size1, "startColor": [1, 1, 1, a0], "endColor": [1, 1, 1, 0], "sortingOrder": PROJ - 2,
                "playOnStart": True}
    smoke = sprite("Sprites/projectiles/smoke", J.smoke_puff())
    ember = sprite("Sprites/projectiles/ember", J.ember())
    ent = "Prefabs/Entities/"
    prefab(ent + "Bullet", name="Bullet", sprite=sprite("Sprites/projectiles/bullet", enlarge(J.bullet(), 1.25)), sortingOrder=PROJ,
           children=[trail(0.05, 0.12, FIRE1, 0.7)])
    prefab(ent + "SniperBullet", name="SniperBullet", sprite=sprite("Sprites/projectiles/sniper-bullet", enlarge(J.sniper_bullet(), 1.25)),
           sortingOrder=PROJ, children=[trail(0.035, 0.3, WHITE, 0.85)])
    prefab(ent + "TankBullet", name="TankBullet", sprite=sprite("Sprites/projectiles/tank-bullet", enlarge(J.tank_bullet(), 1.25)),
           sortingOrder=PROJ, deathAnimation=4, children=[trail(0.1, 0.25, SMOKE_L, 0.6)])
    prefab(ent + "Rocket", name="Rocket", sprite=sprite("Sprites/projectiles/rocket", enlarge(J.rocket(), 1.25)), sortingOrder=PROJ,
           deathAnimation=4, children=[trail(0.12, 0.35, SMOKE_L, 0.7, position=[-0.28, 0],
                                             particles=puffs(smoke, 40, 0.5, 0.16, 0.42))])
    prefab(ent + "MortarShell", name="MortarShell", sprite=sprite("Sprites/projectiles/mortar-shell", enlarge(J.mortar_shell(), 1.25)),
           sortingOrder=PROJ, children=[trail(0.06, 0.25, SMOKE_L, 0.45)])
    prefab(ent + "GrenadierBullet", name="GrenadierBullet",
           sprite=sprite("Sprites/projectiles/grenadier-bullet", enlarge(J.grenadier_bullet(), 1.25)), sortingOrder=PROJ, deathAnimation=4,
           children=[trail(0.06, 0.2, SMOKE_L, 0.45)])
    s, c = spin("Grenade", "grenade", enlarge(J.grenade(), 1.25))
    prefab(ent + "Grenade", name="Grenade", sprite=s, sortingOrder=PROJ, clip=c, deathAnimation=4)
    s, c = spin("Knife", "knife", enlarge(J.knife(), 1.25), 20)
    prefab(ent + "Knife", name="Knife", sprite=s, sortingOrder=PROJ, clip=c, deathAnimation=13,
           children=[trail(0.04, 0.12, STEEL_L, 0.6)])
    s, c = flicker("fireball", [enlarge(J.fireball(i), 1.25) for i in range(3)])
    prefab(ent + "Fireball", name="Fireball", sprite=s, sortingOrder=PROJ, clip=c,
           children=[trail(0.16, 0.2, FIRE2, 0.75, particles=puffs(ember, 24, 0.4, 0.12, 0.04, 1.0))])
    prefab(ent + "FlashbangBullet", name="FlashbangBullet", sprite=sprite("Sprites/projectiles/flashbang", enlarge(J.flashbang(), 1.25)),
           sortingOrder=PROJ, deathAnimation=0, children=[trail(0.05, 0.2, WHITE, 0.6)])
    s, c = flicker("electric", [enlarge(J.electric(i), 1.25) for i in range(3)], 16)
    prefab(ent + "ElectricBullet", name="ElectricBullet", sprite=s, sortingOrder=PROJ, clip=c, deathAnimation=0,
           children=[trail(0.07, 0.18, ELEC, 0.8)])
    s, c = flicker("plasma", [enlarge(J.plasma(i), 1.25) for i in range(3)], 14)
    prefab(ent + "PlasmaBullet", name="PlasmaBullet", sprite=s, sortingOrder=PROJ, clip=c, deathAnimation=4,
           children=[trail(0.12, 0.22, ELEC, 0.7)])
    prefab(ent + "InvisibleBullet", name="InvisibleBullet", deathAnimation=-1)
    dust = sprite("Sprites/projectiles/dust", J.dust_puff())
    prefab(ent + "MovementTrail", name="MovementTrail",
           trail={"width": 0.3, "lifetime": 0.3, "color": rgba(PAPER_S, 0.5), "sortingOrder": BACK_FX},
           particles=dict(puffs(dust, 30, 0.35, 0.2, 0.42, 0.8), sortingOrder=BACK_FX))

    # ---- one-shot animations -----------------------------------------------------------
    shots = [("Zwing", "zwing", [X.zwing(i) for i in range(5)], 12, FX),
             ("Explosion", "explosion", [X.explosion(i) for i in range(6)], 12, FX),
             ("BulletExplosion", "bullet-explosion", [X.bullet_explosion(i) for i in range(4)], 12, FX),
             ("Ascend", "ascend", [X.ascend(i) for i in range(6)], 12, FX),
             ("RocketExplosion", "rocket-explosion", [X.rocket_explosion(i) for i in range(6)], 13, FX),
             ("DropSmoke", "drop-smoke", [X.drop_smoke(i) for i in range(6)], 12, FX),
             ("WalkPuff", "walk-puff", [X.walk_puff(i, 1) for i in range(4)], 12, BACK_FX),
             ("WalkPuff2", "walk-puff2", [X.walk_puff(i, 2) for i in range(4)], 12, BACK_FX),
             ("MineExplosion", "mine-explosion", [X.mine_explosion(i) for i in range(7)], 14, FX),
             ("Poof", "poof", [X.poof(i) for i in range(5)], 11, FX),
             ("Splat", "splat", [X.splat(i) for i in range(5)], 14, FX),
             ("MudSplat", "mud-splat", [X.splat(i, True) for i in range(5)], 12, FX),
             ("Slash", "slash", [X.slash(i) for i in range(5)], 15, FX)]
    for name, slug, pics, fps, order in shots:
        ss = [sprite("Sprites/vfx/%s/%d" % (slug, i), p) for i, p in enumerate(pics)]
        c = clip("Sprites/vfx/" + slug, [{"sprite": s} for s in ss], fps=fps)
        prefab("Prefabs/Vfx/" + name, name=name, sprite=ss[0], sortingOrder=order, clip=c, oneShot=True)
    # status badge: pops, rises and fades above the unit; the game sets the Icon child's sprite
    ss = [sprite("Sprites/vfx/status-effect/%d" % i, X.status_badge(min(i, 2))) for i in range(4)]
    frames = [{"sprite": ss[0], "dy": 0.5, "sx": 0.6, "sy": 0.6}, {"sprite": ss[1], "dy": 0.6, "sx": 1.12, "sy": 1.12},
              {"sprite": ss[2], "dy": 0.68}, {"sprite": ss[3], "dy": 0.74}, {"sprite": ss[3], "dy": 0.78, "alpha": 0.8},
              {"sprite": ss[3], "dy": 0.82, "alpha": 0.35}]
    c = clip("Sprites/vfx/status-effect", frames, fps=10)
    prefab("Prefabs/Vfx/StatusEffect", name="StatusEffect", sprite=ss[0], sortingOrder=STATUS, clip=c, oneShot=True,
           children=[{"name": "Icon", "position": [0, 0], "sprite": "", "sortingOrder": STATUS + 1,
                      "clip": clip("Sprites/vfx/status-effect-icon", [{k: v for k, v in fr_.items() if k != "sprite"}
                                                                      for fr_ in frames], fps=10), "oneShot": True}])
    # decals
    for i in (1, 2):
        p = X.decal(i)
        p.pivot = (0.5, 0.1)
        sprite("Sprites/vfx/explosion-decal-%d" % i, p)
    prefab("Prefabs/Vfx/ExplosionDecal", name="ExplosionDecal", sprite="Sprites/vfx/explosion-decal-1", sortingOrder=DECAL)
    sprite("Sprites/vfx/battery-full", X.battery(True))
    sprite("Sprites/vfx/battery-empty", X.battery(False))

    # status pop-ups: the symbol sits at the prefab's own path so the game can also load it as a sprite
    for name in S.SYMBOLS:
        sp = sprite("Prefabs/Vfx/Status/" + name, S.symbol(name))
        if name == "BurnStatus":
            fl = [sprite("Sprites/vfx/status/burn/%d" % i, Pic(64, 64, [Z.flame(32, 58, 46 + (i % 2) * 6, 15, [-3, 3, 0][i], 0)]))
                  for i in range(3)]
            c = clip("Sprites/vfx/status/burn", [{"sprite": s, "dx": -0.2, "dy": -0.08, "sx": 0.8, "sy": 0.8, "alpha": 0.95}
                                                 for s in fl], fps=10, loop=True)
            prefab("Prefabs/Vfx/Status/BurnStatus", name="BurnStatus", sprite=fl[0], sortingOrder=FX, clip=c)
            continue
        frames = [{"sprite": sp, "dy": 0.55, "sx": 0.7, "sy": 0.7}, {"sprite": sp, "dy": 0.65, "sx": 1.1, "sy": 1.1},
                  {"sprite": sp, "dy": 0.72}, {"sprite": sp, "dy": 0.78}, {"sprite": sp, "dy": 0.83, "alpha": 0.7},
                  {"sprite": sp, "dy": 0.88, "alpha": 0.3}]
        if name == "stun-status":
            st = [sprite("Sprites/vfx/status/stun/%d" % i, Pic(64, 64, S.stun(i))) for i in range(3)]
            for k, fr_ in enumerate(frames):
                fr_["sprite"] = st[k % 3]
        c = clip("Sprites/vfx/status/" + name, frames, fps=10)
        prefab("Prefabs/Vfx/Status/" + name, name=name, sprite=sp, sortingOrder=STATUS, clip=c, oneShot=True)

    # ---- campaign map (1 SVG unit = 1 layout unit = 1/128 world unit) ----------------
    def node(name, slug, pic, icon=True, reward=False):
        ch = [{"name": "Plate", "position": [0, 0], "sprite": sprite("Sprites/map/" + slug, pic), "sortingOrder": 10}]
        if icon:
            ch.append({"name": "Icon", "position": [0, 0.02], "sprite": "", "sortingOrder": 11})
        if reward:
            ch.append({"name": "Reward", "position": [0.34, -0.34], "scale": [0.5, 0.5], "sprite": "", "sortingOrder": 12})
        prefab("Prefabs/Map/" + name, name=name, children=ch)
    node("MapNode", "node", M.map_node(), reward=True)
    node("EnemyMapNode", "node-enemy", M.enemy_node())
    node("AllyMapNode", "node-ally", M.ally_node())
    node("EmptyMapNode", "node-empty", M.empty_node(), icon=False)
    sprite("Sprites/map/path-segment", M.path_segment())
    prefab("Prefabs/Map/MapPath", name="MapPath")
    lit = sprite("Sprites/map/dot-lit", M.path_dot(True))
    dim = sprite("Sprites/map/dot-dim", M.path_dot(False))
    clip("Sprites/map/dot-dim", [{"sprite": dim}], fps=1, loop=True)
    clip("Sprites/map/dot-lit", [{"sprite": lit}], fps=1, loop=True)
    clip("Sprites/map/dot-bounce", [{"sprite": lit, "sx": 1.2, "sy": 0.8}, {"sprite": lit, "dy": 0.06, "sx": 0.9, "sy": 1.15},
                                    {"sprite": lit, "dy": 0.1, "sx": 0.95, "sy": 1.05}, {"sprite": lit, "dy": 0.06},
                                    {"sprite": lit, "sx": 1.15, "sy": 0.85}, {"sprite": lit}], fps=20)
    out("Sprites/map/dot.animator.json", dump({
        "default": "dim",
        "states": {"dim": {"clip": "Sprites/map/dot-dim"}, "lit": {"clip": "Sprites/map/dot-lit"},
                   "bounce": {"clip": "Sprites/map/dot-bounce", "next": "lit"}},
        "transitions": [{"bool": "Active", "equals": True, "from": "dim", "to": "lit"},
                        {"bool": "Active", "equals": False, "to": "dim"},
                        {"trigger": "Bounce", "to": "bounce"}]}))
    prefab("Prefabs/Map/MapPathDot", name="MapPathDot", sprite=dim, animator="Sprites/map/dot", sortingOrder=5)
    for name, slug, pic in (("Lake", "lake", M.lake()), ("Mountain", "mountain", M.mountain()), ("Tree", "tree", M.tree()),
                            ("Trees", "trees", M.trees()), ("Trees-2", "trees-2", M.trees2())):
        prefab("Prefabs/Map/Props/" + name, name=name, sprite=sprite("Sprites/map/" + slug, pic), sortingOrder=2)
    pw = sprite("Sprites/map/pawn", M.pawn())
    c = clip("Sprites/map/pawn", [{"sprite": pw}, {"sprite": pw, "dy": 0.02, "sy": 1.03}, {"sprite": pw, "dy": 0.03, "sy": 1.04},
                                  {"sprite": pw, "dy": 0.01, "sy": 1.01}], fps=4, loop=True)
    prefab("Prefabs/Map/Pawn", name="Pawn", sprite=pw, sortingOrder=20,
           clip=c)
    sprite("Sprites/map/paper", M.paper())

    # ---- debug -------------------------------------------------------------------------
    prefab("Prefabs/Debug/DebugArrow", name="DebugArrow", sprite=sprite("Sprites/debug/arrow", J.debug_arrow()),
           sortingOrder=OVERLAY + 50)

    print(len(written), "files")

if __name__ == "__main__":
    main()
