from preview import *
import mapart as M
pics = [M.map_node(), M.enemy_node(), M.ally_node(), M.empty_node(), M.path_dot(True), M.path_dot(False), M.path_segment(), M.lake(), M.mountain(), M.tree(), M.trees(), M.trees2(), M.pawn()]
print(sheet("map", pics, 128))
print(sheet("paper", [tiled(M.paper(), 2, 2)], 600))
import status as S, proj as J
print(sheet("status", [S.symbol(n) for n in S.SYMBOLS], 128))
print(sheet("clouds", [J.clouds()], 600))
