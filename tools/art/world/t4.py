from preview import *
import fx as X
rows = []
rows += [X.explosion(i) for i in range(6)]
rows += [X.rocket_explosion(i) for i in range(6)]
rows += [X.bullet_explosion(i) for i in range(4)]
rows += [X.mine_explosion(i) for i in range(7)]
rows += [X.zwing(i) for i in range(5)]
rows += [X.ascend(i) for i in range(6)]
rows += [X.drop_smoke(i) for i in range(6)]
rows += [X.walk_puff(i,1) for i in range(4)] + [X.walk_puff(i,2) for i in range(4)]
rows += [X.poof(i) for i in range(5)]
rows += [X.splat(i) for i in range(5)] + [X.splat(i, True) for i in range(5)]
rows += [X.slash(i) for i in range(5)]
rows += [X.status_badge(i) for i in range(3)] + [X.decal(1), X.decal(2), X.battery(True), X.battery(False)]
print(sheet("fx", rows, 128))
