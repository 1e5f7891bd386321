/*
 * Runs the turn of a unit that holds its place and shoots. ProcessTurn gathers the lined-up units
 * the grid finds in range, narrows them to the field of fire and fires a burst. GetTarget and
 * Attack work from that gathered list, so it has to be filled first. lastTarget passes from shot
 * to shot and from turn to turn and feeds the sorting, while the shots themselves go out as queued
 * events.
 */
#include "behaviours/MinigunAI.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/GridManager.h"
#include "behaviours/BehaviourTemplate.h"
#include "effects/BatteryEffect.h"
#include "effects/relics/RelicRules.h"

namespace {
const std::vector<std::string> kTargetLines = {"TARGET AQUIRED", "*BEEP*"};
}

void MinigunAI::Start() {
    Unit::Start();
    BehaviourTemplate::ShowTeamMarker(*this);
    bulletPrefab = BehaviourTemplate::BULLET_PREFAB;
    AttachStatusEffect(std::make_unique<BatteryEffect>());
    RelicRules::OnStart(*this);
}

// Multiplying by team turns "ahead" into a positive number for both sides: from x = 3, a cell at x
// = 5 gives 2 for team 1 but -2 for team -1. The unit's own column gives 0 and is left out.
bool MinigunAI::IsInFieldOfFire(Vector2Int cell) const {
    Vector2Int here = GetGridPos();
    return std::abs(cell.y - here.y) <= MAX_Y_RANGE && (cell.x - here.x) * team > 0;
}

void MinigunAI::ProcessTurn() {
    Unit::ProcessTurn();
    RelicRules::OnTurn(*this);
    if (!CanAct() || !grid) return;
    availableTargets = grid->GetLinedUpUnitsInRange(this, static_cast<float>(GetRange()), false);
    // The null test has to come first, since the position is read through the same reference.
    std::erase_if(availableTargets, [this](const engine::Ref<Unit>& u) { return !u || !IsInFieldOfFire(u->GetGridPos()); });
    if (!CanAttack()) return;  // it never moves
    UnitDialogue(50, kTargetLines, false);
    // The shot count is fixed before the loop, but each shot picks its target anew.
    for (int i = 0, n = RelicRules::AttacksPerTurn(*this, BURST_SHOTS); i < n; ++i) Attack();
}

engine::Ref<Unit> MinigunAI::GetTarget() {
    if (availableTargets.empty()) return {};
    SortTargetPriority(availableTargets, lastTarget);
    return availableTargets.front();
}

void MinigunAI::Attack() {
    OnAttack();
    engine::Ref<Unit> target = GetTarget();
    if (!target) return;
    lastTarget = target;
    BehaviourTemplate::Queue(std::make_unique<UnitAttackEvent>(this, GetStrength(), BehaviourTemplate::ShotSource(*this),
                                                               target->gameObject(), bulletPrefab));
}

std::vector<Vector2Int> MinigunAI::GetTilesInRange() {
    if (!grid) return {};
    std::vector<Vector2Int> cells = grid->GetTilesInRange(GetGridPos(), static_cast<float>(GetRange()));
    std::erase_if(cells, [this](Vector2Int c) { return !IsInFieldOfFire(c); });
    return cells;
}

void MinigunAI::OnUnitPlacementChanged() {
    Unit::OnUnitPlacementChanged();
    RelicRules::OnPlacementChanged(*this);
}
