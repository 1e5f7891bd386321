from preview import *
import hazards as Z
pics = [Z.landmine(), Z.barbwire(), Z.mud_puddle()] + [Z.fire_frame(i) for i in range(4)] + [Z.range_marker(), Z.range_marker_disabled(), Z.selected_marker()]
import tiles as T
def on(p, t=T.grass(1)):
    return Pic(128,128,[t.body, p.body])
print(sheet("hazards", [on(p) for p in pics] + [tiled(Z.barbwire(),1,3)], 192))
