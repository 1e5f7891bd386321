#include "effects/relics/RelicRules.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/Unit.h"
#include "effects/relics/HighMoraleRule.h"
#include "effects/relics/InTheZoneRule.h"
#include "effects/relics/LastWishRule.h"
#include "effects/relics/OneLineRules.h"
#include "effects/relics/PainkillersRule.h"
#include "effects/relics/ReaperRule.h"
#include "effects/relics/ShredAmmoRule.h"
#include "effects/relics/VengenceRule.h"

namespace {

using R = Relic::ID;
using T = UnitDescription::units;

// In id order; where two rules act at the same hook for the same unit, this is the order they act in.
std::vector<std::unique_ptr<RelicRule>> BuildRules() {
    std::vector<std::unique_ptr<RelicRule>> rules;
    rules.push_back(std::make_unique<ExtraAttackRule>(R::EXTRA_AMMO, std::vector{T::MACHINEGUN, T::MINIGUN, T::HELICOPTER}));
    rules.push_back(std::make_unique<BuckshotMk2Rule>());
    rules.push_back(std::make_unique<VengenceRule>());
    rules.push_back(std::make_unique<PainkillersRule>());
    rules.push_back(std::make_unique<ExtraAttackRule>(R::FAST_MAGAZINES, std::vector{T::SOLDIER, T::COMMANDO, T::MEDIC, T::JETPACK}));
    rules.push_back(std::make_unique<LastWishRule>());
    rules.push_back(std::make_unique<InTheZoneRule>());
    rules.push_back(std::make_unique<ReaperRule>());
    rules.push_back(std::make_unique<PlanningRule>());
    rules.push_back(std::make_unique<PillsRule>());
    rules.push_back(std::make_unique<PiggyBankRule>());
    rules.push_back(std::make_unique<HighMoraleRule>());
    rules.push_back(std::make_unique<ShredAmmoRule>());
    return rules;
}

template <class Hook>
void ForUnit(Unit& unit, Hook hook) {
    for (const auto& rule : RelicRules::GetRules())
        if (rule->ActsFor(unit)) hook(*rule);
}

template <class Hook>
void ForSide(const GameManager& game, Hook hook) {
    for (const auto& rule : RelicRules::GetRules())
        if (game.HasRelic(rule->GetId())) hook(*rule);
}

}  // namespace

const std::vector<std::unique_ptr<RelicRule>>& RelicRules::GetRules() {
    static const std::vector<std::unique_ptr<RelicRule>> rules = BuildRules();
    return rules;
}

const RelicRule* RelicRules::Find(Relic::ID id) {
    for (const auto& rule : GetRules())
        if (rule->GetId() == id) return rule.get();
    return nullptr;
}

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

int RelicRules::AttacksPerTurn(Unit& unit, int attacks) {
    ForUnit(unit, [&](const RelicRule& r) { attacks = r.AttacksPerTurn(unit, attacks); });
    return attacks;
}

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

void RelicRules::OnDeath(Unit& dead) {
    ForUnit(dead, [&](const RelicRule& r) { r.OnDeath(dead); });
}

void RelicRules::OnBattleEnd(const GameManager& game, const BattleOutcome& outcome) {
    ForSide(game, [&](const RelicRule& r) { r.OnBattleEnd(outcome); });
}

void RelicRules::OnNextBattle(const GameManager& game) {
    ForSide(game, [&](const RelicRule& r) { r.OnNextBattle(); });
}

int RelicRules::PlacementWidth(const GameManager& game, int width) {
    ForSide(game, [&](const RelicRule& r) { width = r.PlacementWidth(width); });
    return width;
}
