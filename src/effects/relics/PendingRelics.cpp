// The relics whose behaviour waits for effects, unit types or projectiles the game does not have yet. Their
// stat bonuses, where they have any, are already in Config/relic-bonuses; each note says what the rest does
// and where it hooks in once its pieces land.
#include "effects/RelicId.h"
#include "effects/relics/RelicRules.h"

namespace {
using R = RelicId;
}

// Gives the rows that IsPending searches. No hook walks this list, so a row here changes nothing
// in a battle; it only marks the id as known but without a rule. An id should be in one table at a
// time, as none of these is registered in BuildRules. REPAIRS, for example, makes IsPending true
// and Find null. When a relic gets its rule class and its line in BuildRules, delete its row here,
// because nothing compares the two tables and IsPending would go on answering true. The order of
// the rows does not affect the answer.
const std::vector<RelicRules::Pending>& RelicRules::GetPending() {
    // Built on the first call and kept until the program exits, so callers may hold the reference.
    // Each note is a string_view, which does not own its text; string literals last as long as the
    // program, but a note made from a temporary std::string would point at freed memory once this
    // statement ended. Keep new notes as literals, or change the field's type first.
    static const std::vector<Pending> pending = {
        {R::EXPLOSIVE_SHELLS, "anti-tank and mega tank shots also hit the four cells next to the target for half"},
        {R::LAST_STAND, "attaches a LastStandEffect: machine gun at start, flamethrower at placement"},
        {R::EXPLOSIVE_POWDER, "wider blasts for mortar and rocket artillery, a half-strength splash for the grenadier"},
        {R::ELECTRIC_BULLET, "sniper: ElectricBullet bounces from the target after each shot"},
        {R::SOCIAL_BOUNDS, "placement: SocialBoundsEffect on soldier, commando, medic, machine gun beside an ally"},
        {R::LONE_WOLF, "placement: LoneWolfEffect on shotgun, machine gun, flamethrower, jetpack with no ally beside"},
        {R::REPAIRS, "medics also heal armoured allies"},
        {R::GHOST, "placement: GhostEffect then AmbushEffect on soldier, commando, sniper with no ally beside"},
        {R::LEADERSHIP, "placement: riot shield and mega tank give LeadershipEffect to unarmoured allies around"},
        {R::HOTHEAD, "flame attacks burn for 3 a turn instead of 2"},
        {R::FIREPROOF_HELMET, "start: attaches a FireImmuneEffect (shotgun, riot shield, machine gun, flamethrower)"},
        {R::PLIERS, "start: attaches a PliersEffect (+2 health through it); clears obstacles next to the cell moved to"},
        {R::COWARD, "placement: CowardEffect on artillery with an ally in the cell in front"},
        {R::BERZERK, "on hit, alive at half health or less: attaches a BerzerkEffect (+2 strength)"},
        {R::INCENDIARY_BULLET, "sniper and machine gun shots carry a BurnEffect (2 a turn, 3 turns) unless fire immune"},
        {R::EJECT_BUTTON, "death of a tank, fire tank or helicopter: spawns a soldier on its cell unless the line was reached"},
        {R::HAND_GRENADE, "start: attaches a GrenadeEffect (soldier, commando, medic)"},
        {R::KILL_LIST, "sniper kill: money +2 and the relic's pop-up"},
        {R::REFLECTIVE_SHIELD, "riot shield start: attaches a ReflectEffect of 1 (+2 health through it)"},
        {R::MISSILE_BARRAGE, "helicopter: periodic salvos of guided missiles"},
        {R::CONCUSSION_POWDER, "anti-tank shots carry a StunEffect of 1 turn"},
        {R::PETROLEUM, "grenadier attacks deal double damage to burning targets"},
        {R::EVASIVE_MANEUVERS, "start: attaches a DodgeEffect (helicopter, jetpack, trench samurai)"},
        {R::EXECUTION, "jetpack start: attaches an ExecuteKnifeEffect"},
        {R::DYNAMO_SHIELD, "mech trooper: each attack also heals it by 1"},
        {R::POWER_ARMOR, "start: +4 health and a StunEffect of 1 turn (machine gun, riot shield, mech trooper)"},
        {R::FLASHBANG, "grenadier start: attaches a FlashbangEffect"},
        {R::CHERRY_PICK, "grenadier, sniper, jetpack attacks: CherryPickEffect raises shots at isolated enemies"},
        {R::TOUGHEN_UP, "start: attaches a ToughenUpEffect (shotgun, riot shield, flamethrower, mech trooper)"},
        {R::HOLD_POSITION, "minigun placement: HoldEffect on every ally in its hold formation cells"},
        {R::BRAVOURE, "post-turn, having fired nothing (machine gun: not aimed): BravoureDash one more cell forward"},
        {R::GUERILLA, "the battle reward pool also takes the entries of Config/guerilla-rewards"},
        {R::CHAIN_REACTION, "after a volley, each target left dead starts a ChainReactionBullet"},
    };
    return pending;
}
