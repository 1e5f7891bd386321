from lib import *
import motifs as M

HP, DMG, RNG, ECO, SPC = UIG, UIR, ELEC, GOLD, PAPER_S

RELICS = [
    ('flak-jacket', M.m_flak_jacket, HP), ('explosive-shells', M.m_explosive_shells, DMG),
    ('last-stand', M.m_last_stand, HP), ('explosive-powder', M.m_explosive_powder, DMG),
    ('extra-ammo', M.m_extra_ammo, DMG), ('range-finder', M.m_range_finder, RNG),
    ('electric-bullet', M.m_electric_bullet, DMG), ('buckshot-mk2', M.m_buckshot_mk2, DMG),
    ('social-bounds', M.m_social_bounds, HP), ('lone-wolf', M.m_lone_wolf, HP),
    ('repairs', M.m_repairs, SPC), ('vengence', M.m_vengence, DMG), ('ghost', M.m_ghost, SPC),
    ('hothead', M.m_hothead, DMG), ('leadership', M.m_leadership, DMG), ('painkillers', M.m_painkillers, HP),
    ('holo-sights', M.m_holo_sights, RNG), ('fireproof-helmet', M.m_fireproof_helmet, HP),
    ('pliers', M.m_pliers, SPC), ('fast-magazines', M.m_fast_magazines, DMG), ('coward', M.m_coward, DMG),
    ('berzerk', M.m_berzerk, DMG), ('incendiary-bullet', M.m_incendiary_bullet, DMG),
    ('platinum-armor', M.m_platinum_armor, HP), ('eject-button', M.m_eject_button, SPC),
    ('hand-grenade', M.m_hand_grenade, DMG), ('power-shells', M.m_power_shells, DMG),
    ('kill-list', M.m_kill_list, ECO), ('reflective-shield', M.m_reflective_shield, HP),
    ('missile-barrage', M.m_missile_barrage, DMG), ('last-wish', M.m_last_wish, HP),
    ('concussion-powder', M.m_concussion_powder, DMG), ('petroleum', M.m_petroleum, DMG),
    ('ballistic-glasses', M.m_ballistic_glasses, HP), ('evasive-maneuvers', M.m_evasive_maneuvers, SPC),
    ('execution', M.m_execution, DMG), ('in-the-zone', M.m_in_the_zone, SPC),
    ('dynamo-shield', M.m_dynamo_shield, HP), ('reaper', M.m_reaper, DMG), ('power-armor', M.m_power_armor, HP),
    ('flashbang', M.m_flashbang, SPC), ('cherry-pick', M.m_cherry_pick, DMG), ('toughen-up', M.m_toughen_up, HP),
    ('fuel-tank-mk2', M.m_fuel_tank_mk2, RNG), ('hold-position', M.m_hold_position, HP),
    ('hold-position-disabled', lambda: M.m_hold_position(True), STEEL_S),
    ('planning', M.m_planning, SPC), ('light-armor-mk2', M.m_light_armor_mk2, HP), ('pills', M.m_pills, ECO),
    ('bravoure', M.m_bravoure, SPC), ('guerilla', M.m_guerilla, SPC), ('piggy-bank', M.m_piggy_bank, ECO),
    ('high-morale', M.m_high_morale, DMG), ('chain-reaction', M.m_chain_reaction, DMG),
    ('shred-ammo', M.m_shred_ammo, DMG), ('healthkit', M.m_healthkit, HP), ('ambush', M.m_ambush, DMG),
]


PLATE_GRAD = radgrad('pl', 0.42, 0.38, 0.75, [(0, STEEL_S, 1), (0.6, UID_L, 1), (1, UID, 1)])


def plate(cat, dim=False):
    return [R(3, 3, 58, 58, UID_L, 3, rx=10), C(30, 28, 22, STEEL_S, 0, opacity=0.45), C(30, 28, 14, STEEL_S, 0, opacity=0.35),
            R(7, 7, 50, 50, None, 2, stroke=cat, rx=7, opacity=0.9 if not dim else 0.5)]


def relic_svg(fn, cat):
    return svg(64, 64, [plate(cat), G(fn(), tf(32, 32, 0.92))])


def build():
    for name, fn, cat in RELICS:
        write('UI/relics/%s.svg' % name, relic_svg(fn, cat))


if __name__ == '__main__':
    build()
