#include "behaviours/CommandoAI.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/GridManager.h"
#include "behaviours/BehaviourTemplate.h"
#include "effects/DodgeEffect.h"
#include "effects/relics/RelicRules.h"

void CommandoAI::Start() {
    Unit::Start();
    BehaviourTemplate::ShowTeamMarker(*this);
    bulletPrefab = BehaviourTemplate::BULLET_PREFAB;
    AttachStatusEffect(std::make_unique<DodgeEffect>());
    RelicRules::OnStart(*this);
}

void CommandoAI::ProcessTurn() {
    Unit::ProcessTurn();
    RelicRules::OnTurn(*this);
    hasFiredThisTurn = false;
    if (!CanAct() || !grid) return;
    availableTargets = grid->GetLinedUpUnitsInRange(this, static_cast<float>(GetRange()), false);
    if (CanAttack()) {
        Volley(false);
    } else if (CanMove()) {
        Move();
        // Range from the cell just moved to; the line of fire is still traced from where it stands now.
        availableTargets = grid->GetLinedUpUnitsInRange(this, static_cast<float>(GetRange()), true);
        if (CanAttack()) Volley(true);
    }
}

void CommandoAI::Volley(bool fromEndTurnPosition) {
    for (int i = 0, n = RelicRules::AttacksPerTurn(*this, 1); i < n; ++i) Attack(fromEndTurnPosition);
}

engine::Ref<Unit> CommandoAI::GetTarget() {
    if (availableTargets.empty()) return {};
    SortTargetPriority(availableTargets, lastTarget);
    return availableTargets.front();
}

void CommandoAI::Attack(bool fromEndTurnPosition) {
    OnAttack();
    engine::Ref<Unit> target = GetTarget();
    if (!target) return;
    lastTarget = target;
    int strength = GetStrength();
    if (hasFiredThisTurn) strength /= 2;
    engine::Vector3 source = BehaviourTemplate::ShotSource(*this);
    // The shot leaves from where the unit will stand once its movement has played.
    if (fromEndTurnPosition) source.x = grid->CellToWorld(turnEndPosition).x;
    std::vector<std::unique_ptr<GameEvent>> events;
    events.push_back(std::make_unique<UnitAttackEvent>(this, strength, source, target->gameObject(), bulletPrefab));
    // Hand grenade: GrenadeEffect::ModifyAttack turns the shot into a throw once that effect lands.
    BehaviourTemplate::QueueVolley(std::move(events));
    hasFiredThisTurn = true;
}

void CommandoAI::OnKill(Unit* victim) { RelicRules::OnKill(*this, victim); }

void CommandoAI::OnUnitPlacementChanged() {
    Unit::OnUnitPlacementChanged();
    RelicRules::OnPlacementChanged(*this);
}

bool CommandoAI::WillMove() { return CanAttack() ? false : CanMove(); }
