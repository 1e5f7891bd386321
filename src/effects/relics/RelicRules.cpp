/*
 * Builds the table of rule objects and passes each game moment to the rules that apply. Unit hooks
 * go through ForUnit, which asks the rule's ActsFor; side hooks go through ForSide, which asks
 * whether the allied team holds the relic. Hooks that carry a number hand each rule the result of
 * the one before. The rule objects are shared for the whole run of the program and their hooks are
 * const, so anything a rule changes has to live in the unit, the run or an event.
 */
#include "effects/relics/RelicRules.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/PlayerTeam.h"
#include "battle/Unit.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "effects/relics/HighMoraleRule.h"
#include "effects/relics/InTheZoneRule.h"
#include "effects/relics/LastWishRule.h"
#include "effects/relics/OneLineRules.h"
#include "effects/relics/PainkillersRule.h"
#include "effects/relics/ReaperRule.h"
#include "effects/relics/ShredAmmoRule.h"
#include "effects/relics/VengenceRule.h"

namespace {

using R = RelicId;
using T = UnitDescription::units;

using Rules = std::vector<std::unique_ptr<RelicRule>>;

template <class Rule>
void Add(Rules& rules, R id) {
    rules.push_back(std::make_unique<Rule>(id));
}
// For rules limited to certain unit types; the overload without a list makes a rule whose
// IsForType is always true.
template <class Rule>
void Add(Rules& rules, R id, std::vector<T> types) {
    rules.push_back(std::make_unique<Rule>(id, std::move(types)));
}

// The table: each behaviour relic, the unit types it acts for (none: every type, or the side) and its class.
// In id order; where two rules act at the same hook for the same unit, this is the order they act in.
Rules BuildRules() {
    Rules rules;
    Add<ExtraAttackRule>(rules, R::EXTRA_AMMO, {T::MACHINEGUN, T::MINIGUN, T::HELICOPTER});
    Add<BuckshotMk2Rule>(rules, R::BUCKSHOT_MK2, {T::SHOTGUN, T::RIOTSHIELD});
    // No type list, so the death of any unit type triggers it; the rule itself picks who benefits.
    Add<VengenceRule>(rules, R::VENGENCE);
    Add<PainkillersRule>(rules, R::PAINKILLERS, {T::SHOTGUN, T::RIOTSHIELD, T::MACHINEGUN, T::FLAMETHROWER});
    // Shares no type with EXTRA_AMMO above, so a side holding both relics still gets one extra
    // attack per unit: a machine gun goes from 1 to 2, not 3.
    Add<ExtraAttackRule>(rules, R::FAST_MAGAZINES, {T::SOLDIER, T::COMMANDO, T::MEDIC, T::JETPACK});
    Add<LastWishRule>(rules, R::LAST_WISH, {T::MEDIC, T::RIOTSHIELD});
    Add<InTheZoneRule>(rules, R::IN_THE_ZONE, {T::COMMANDO});
    Add<ReaperRule>(rules, R::REAPER, {T::COMMANDO, T::JETPACK, T::TRENCHSAMURAI});
    // This rule and the next two act through side hooks, where no unit type is consulted.
    Add<PlanningRule>(rules, R::PLANNING);
    Add<PillsRule>(rules, R::PILLS);
    Add<PiggyBankRule>(rules, R::PIGGY_BANK);
    Add<HighMoraleRule>(rules, R::HIGH_MORALE, {T::COMMANDO, T::JETPACK, T::MACHINEGUN, T::HELICOPTER});
    Add<ShredAmmoRule>(rules, R::SHRED_AMMO, {T::MACHINEGUN, T::HELICOPTER, T::FIRETANK, T::FLAK});
    return rules;
}

// Checks each rule just before its hook runs, so a rule sees what earlier ones did to the unit.
// The unit must outlive the whole loop.
template <class Hook>
void ForUnit(Unit& unit, Hook hook) {
    for (const auto& rule : RelicRules::GetRules())
        if (rule->ActsFor(unit)) hook(*rule);
}

// Looks only at the allied team's relics, so the same relic held by the other team has no effect
// here.
template <class Hook>
void ForSide(const BattleContext& battle, Hook hook) {
    for (const auto& rule : RelicRules::GetRules())
        if (battle.HasRelic(PlayerTeam::TEAM_ALLY, rule->GetId())) hook(*rule);
}

}  // namespace

// The table is built once, on the first hook or lookup, and the rules keep their addresses, so a
// pointer from Find stays good until exit.
const std::vector<std::unique_ptr<RelicRule>>& RelicRules::GetRules() {
    static const std::vector<std::unique_ptr<RelicRule>> rules = BuildRules();
    return rules;
}

const RelicRule* RelicRules::Find(Relic::ID id) {
    for (const auto& rule : GetRules())
        if (rule->GetId() == id) return rule.get();
    return nullptr;
}

// False both for a relic with a rule and for one that only has stat bonuses.
bool RelicRules::IsPending(Relic::ID id) {
    const auto& pending = GetPending();
    return std::any_of(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
}

void RelicRules::OnStart(Unit& unit) {
    ForUnit(unit, [&](const RelicRule& r) { r.OnStart(unit); });
}

void RelicRules::OnPlacementChanged(Unit& unit) {
    ForUnit(unit, [&](const RelicRule& r) { r.OnPlacementChanged(unit); });
}

void RelicRules::OnTurn(Unit& unit) {
    ForUnit(unit, [&](const RelicRule& r) { r.OnTurn(unit); });
}

void RelicRules::OnPostTurn(Unit& unit) {
    ForUnit(unit, [&](const RelicRule& r) { r.OnPostTurn(unit); });
}

// The lambda captures the parameter by reference and overwrites it, which chains the rules. With
// none acting, the caller's number comes back unchanged.
int RelicRules::AttacksPerTurn(Unit& unit, int attacks) {
    ForUnit(unit, [&](const RelicRule& r) { attacks = r.AttacksPerTurn(unit, attacks); });
    return attacks;
}

// Filters by the shooter's type and relics; the target is only passed along for the rules to
// inspect.
int RelicRules::ShotStrength(Unit& shooter, const Unit& target, int strength) {
    ForUnit(shooter, [&](const RelicRule& r) { strength = r.ShotStrength(shooter, target, strength); });
    return strength;
}

int RelicRules::SpreadReach(Unit& unit, int reach) {
    ForUnit(unit, [&](const RelicRule& r) { reach = r.SpreadReach(unit, reach); });
    return reach;
}

void RelicRules::OnKill(Unit& killer, Unit* victim) {
    ForUnit(killer, [&](const RelicRule& r) { r.OnKill(killer, victim); });
}

// Filters by the dead unit, so its own side must hold the relic, not its killer's.
void RelicRules::OnDeath(Unit& dead) {
    ForUnit(dead, [&](const RelicRule& r) { r.OnDeath(dead); });
}

void RelicRules::OnBattleEnd(BattleContext& battle, const BattleOutcome& outcome) {
    ForSide(battle, [&](const RelicRule& r) { r.OnBattleEnd(battle.Run(), outcome); });
}

void RelicRules::OnNextBattle(BattleContext& battle) {
    ForSide(battle, [&](const RelicRule& r) { r.OnNextBattle(battle.Run()); });
}

// With PLANNING held, a width of 3 becomes 4.
int RelicRules::PlacementWidth(const BattleContext& battle, int width) {
    ForSide(battle, [&](const RelicRule& r) { width = r.PlacementWidth(width); });
    return width;
}
