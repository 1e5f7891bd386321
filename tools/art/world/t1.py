from preview import *
import tiles as T
pics = [T.grass(i) for i in range(1,6)] + [T.back_grass(i) for i in range(1,4)] + [T.cliff_center(1), T.cliff_center(2), T.cliff_top(1), T.cliff_top(2), T.cliff_bottom(), T.trench_center(1), T.trench_center(2), T.trench_end()]
print(sheet("tiles", pics, 128))
print(sheet("tiled", [tiled(p) for p in pics[:10]] + [tiled(T.trench_center(1),1,3)], 384))
