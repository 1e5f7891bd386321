from lib import *
import motifs as M

BUFF, DEBUFF, NEUTRAL = UIG, UIR, GOLD

STATUS = [
    ('void', None, STEEL), ('burn', lambda: [M.flame(32, 54, 1.45)], DEBUFF), ('stun', M.m_dizzy, DEBUFF),
    ('social-bounds', M.m_social_bounds, BUFF), ('lone-wolf', M.m_lone_wolf, BUFF), ('protected', M.m_riot_shield, BUFF),
    ('ghost', M.m_ghost, BUFF), ('hothead', M.m_hothead, BUFF), ('leadership', M.m_leadership, BUFF),
    ('ambush', M.m_ambush, BUFF), ('berzerk', M.m_berzerk, BUFF), ('coward', M.m_coward, BUFF),
    ('snail', M.m_snail, DEBUFF), ('dodge', M.m_evasive_maneuvers, BUFF), ('grenade', M.m_hand_grenade, BUFF),
    ('fire-immune', M.m_fireproof_helmet, BUFF), ('last-stand', M.m_last_stand, BUFF), ('reflect', M.m_reflective_shield, BUFF),
    ('pliers', M.m_pliers, BUFF), ('knife', M.m_execution, BUFF), ('flashbang', M.m_flashbang, BUFF),
    ('tough', M.m_toughen_up, BUFF), ('battery', M.m_battery, NEUTRAL), ('hold', M.m_hold_position, NEUTRAL),
]


def disc(ring):
    return [C(32, 32, 29.5, UID_L, 3), C(30, 29, 20, STEEL_S, 0, opacity=0.4), C(32, 32, 25.5, None, 2, stroke=ring)]


def build():
    for name, fn, ring in STATUS:
        if fn is None:
            body = [C(32, 32, 29.5, UID_L, 3, opacity=0.5), C(32, 32, 25.5, None, 2, stroke=STEEL, opacity=0.6)]
        else:
            body = [disc(ring), G(fn(), tf(32, 33, 0.78))]
        write('UI/status/%s.svg' % name, svg(64, 64, body))


if __name__ == '__main__':
    build()
