from preview import *
import props as P
pics = [P.watchtower(), P.crate(), P.crate2(), P.crate3(), P.barrel(), P.tent(1), P.tent(2), P.barracks(), P.command_bunker(), P.concrete_road(), P.rock_cluster(1), P.rock_cluster(2), P.dead_tree(1), P.dead_tree(2), P.dead_tree(3)]
print(sheet("props", pics, 256))
