/*
 * Runs a unit that must spend a turn aiming before it can fire bursts. ProcessTurn refreshes the
 * targets in line, then fires if already aimed, otherwise aims, otherwise moves. Aim persists
 * between turns in hasAimed, and each shot picks its own target through GetTarget, which ranks the
 * list by KeyOf.
 */
#include "behaviours/MachinegunAI.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/GridManager.h"
#include "behaviours/BehaviourTemplate.h"
#include "effects/relics/RelicRules.h"
#include "events/PrepareEvent.h"
#include "events/StatusFXEvent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace {
const std::vector<std::string> kBurstLines = {"RATATATA!", "PEW PEW PEW!"};

// Lexicographic rank, lower first; gone units last of all.
using TargetKey = std::tuple<int, int, int, int, int, int>;

// Ranks living targets before those already doomed by buffered damage, then others before
// sandbags, the previous target before new ones, low armor before high, and low health last. With
// no previous target, armor 0 and health 5 beats armor 1 and health 2, because armor is compared
// first.
TargetKey KeyOf(const Unit* u, const Unit* last) {
    if (!u || !u->gameObject() || u->gameObject()->IsDestroyed()) return {1, 0, 0, 0, 0, 0};
    return {0, u->IsDyingFromDamageBuffer() ? 1 : 0, u->GetUnitType() == UnitDescription::units::SANDBAGS ? 1 : 0,
            u == last ? 0 : 1, u->GetArmor(), u->GetHealth()};
}
}  // namespace

void MachinegunAI::Start() {
    Unit::Start();
    BehaviourTemplate::ShowTeamMarker(*this);
    bulletPrefab = BehaviourTemplate::BULLET_PREFAB;
    RelicRules::OnStart(*this);
}

void MachinegunAI::ProcessTurn() {
    Unit::ProcessTurn();
    RelicRules::OnTurn(*this);
    if (hasCanceledAim) hasCanceledAim = false;
    if (!grid) return;
    availableTargets = grid->GetLinedUpUnitsInRange(this, static_cast<float>(GetRange()), false);
    // The target list is refreshed before this exit, so it is current even on a turn when the unit
    // cannot act.
    if (!CanAct()) return;
    if (hasAimed && hasTargetAvailable()) {
        UnitDialogue(10, kBurstLines, true);
        attackedTargets.clear();
        for (int i = 0, n = RelicRules::AttacksPerTurn(*this, BURST_SHOTS); i < n; ++i) Attack();
        return;  // stays aimed: the next turn fires at once
    }
    if (CanAim()) {
        AimTarget();
    } else if (CanMove()) {
        // Moving costs the aim: the unit has to aim again before its next burst.
        if (hasAimed) CancelAim();
        Move();
    }
}

void MachinegunAI::AimTarget() {
    hasAimed = true;
    BehaviourTemplate::Queue(std::make_unique<PrepareEvent>(gameObject()));
}

void MachinegunAI::CancelAim() {
    hasAimed = false;
    BehaviourTemplate::Queue(
        std::make_unique<StatusFXEvent>(gameObject(), engine::Resources::LoadSprite(AIM_CANCEL_SPRITE)));
}

bool MachinegunAI::TargetLess(const Unit* a, const Unit* b, const Unit* lastTarget) {
    return KeyOf(a, lastTarget) < KeyOf(b, lastTarget);
}

engine::Ref<Unit> MachinegunAI::GetTarget() {
    if (availableTargets.empty()) return {};
    const Unit* last = lastTarget.Get();
    std::vector<std::pair<TargetKey, engine::Ref<Unit>>> keyed;
    keyed.reserve(availableTargets.size());
    // Keys are computed once, before sorting, and the handles are moved out of the list; the loop
    // after the sort puts each one back in its new place.
    for (auto& t : availableTargets) keyed.emplace_back(KeyOf(t.Get(), last), std::move(t));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) availableTargets[i] = std::move(keyed[i].second);
    return availableTargets.front();
}

void MachinegunAI::Attack() {
    OnAttack();
    engine::Ref<Unit> target = GetTarget();
    // With no target left the shot is dropped, although OnAttack has already run.
    if (!target) return;
    lastTarget = target;
    if (std::find(attackedTargets.begin(), attackedTargets.end(), target) == attackedTargets.end())
        attackedTargets.push_back(target);
    int strength = GetStrength();
    // Any armor costs one point, however high it is: strength 3 becomes 2 against armor 1 or 4.
    // The relic rules then work on the reduced value.
    if (target->GetArmor() > 0) strength -= 1;
    strength = RelicRules::ShotStrength(*this, *target, strength);
    auto shot = std::make_unique<UnitAttackEvent>(this, strength, BehaviourTemplate::ShotSource(*this),
                                                  target->gameObject(), bulletPrefab);
    shot->SetProjectileSpeed(PROJECTILE_SPEED);
    BehaviourTemplate::Queue(std::move(shot));  // alone: the shots of a burst play one after the other
}

void MachinegunAI::ProcessPostTurn() { RelicRules::OnPostTurn(*this); }

void MachinegunAI::OnUnitPlacementChanged() {
    Unit::OnUnitPlacementChanged();
    RelicRules::OnPlacementChanged(*this);
}

bool MachinegunAI::WillMove() {
    if (!CanAct() || hasAimed || CanAim()) return false;
    return CanMove();
}
