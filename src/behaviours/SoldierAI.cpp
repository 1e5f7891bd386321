/*
 * Plays the turn of a unit that shoots if it can and moves if it cannot. ProcessTurn gathers the
 * targets, Attack takes the best of them through GetTarget and queues the shot, and
 * hasFiredThisTurn links the shots of one turn so that later ones are weaker.
 */
#include "behaviours/SoldierAI.h"

#include <memory>
#include <vector>

#include "battle/GridManager.h"
#include "behaviours/BehaviourTemplate.h"
#include "effects/relics/RelicRules.h"

void SoldierAI::Start() {
    Unit::Start();
    BehaviourTemplate::ShowTeamMarker(*this);
    RelicRules::OnStart(*this);
}

void SoldierAI::ProcessTurn() {
    Unit::ProcessTurn();
    RelicRules::OnTurn(*this);
    // Cleared before the early return below, so that the next first shot has full strength again.
    hasFiredThisTurn = false;
    if (!CanAct() || !grid) return;
    availableTargets = grid->GetLinedUpUnitsInRange(this, static_cast<float>(GetRange()), false);
    if (CanAttack()) {
        for (int i = 0, n = RelicRules::AttacksPerTurn(*this, 1); i < n; ++i) Attack();
    } else if (CanMove()) {
        Move();
    }
}

engine::Ref<Unit> SoldierAI::GetTarget() {
    if (availableTargets.empty()) return {};
    SortTargetPriority(availableTargets, lastTarget);
    return availableTargets.front();
}

void SoldierAI::Attack() {
    OnAttack();
    engine::Ref<Unit> target = GetTarget();
    if (!target) return;
    lastTarget = target;
    int strength = GetStrength();
    // Strength is read anew for each shot, so the halving does not build up: with strength 5, the
    // first shot has 5 and every later one 2, as integer division rounds down.
    if (hasFiredThisTurn) strength /= 2;
    std::vector<std::unique_ptr<GameEvent>> events;
    events.push_back(std::make_unique<UnitAttackEvent>(this, strength, BehaviourTemplate::ShotSource(*this),
                                                       target->gameObject(), bulletPrefab));
    // Hand grenade: GrenadeEffect::ModifyAttack turns the shot into a throw once that effect lands.
    BehaviourTemplate::QueueVolley(std::move(events));
    hasFiredThisTurn = true;
}

void SoldierAI::OnUnitPlacementChanged() {
    Unit::OnUnitPlacementChanged();
    RelicRules::OnPlacementChanged(*this);
}

// Judged by the targets gathered in the last turn that got that far; any target there means it
// stays and shoots.
bool SoldierAI::WillMove() { return CanAttack() ? false : CanMove(); }
