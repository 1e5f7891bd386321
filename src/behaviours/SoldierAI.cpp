#include "behaviours/SoldierAI.h"

#include <memory>
#include <vector>

#include "battle/GridManager.h"
#include "behaviours/BehaviourTemplate.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"

void SoldierAI::Start() {
    Unit::Start();
    BehaviourTemplate::ShowTeamMarker(*this);
    // HAND_GRENADE: attaches a GrenadeEffect once that effect lands.
}

void SoldierAI::ProcessTurn() {
    Unit::ProcessTurn();
    hasFiredThisTurn = false;
    if (!CanAct() || !grid) return;
    availableTargets = grid->GetLinedUpUnitsInRange(this, static_cast<float>(GetRange()), false);
    if (CanAttack()) {
        Attack();
        if (HasRelic(Relic::ID::FAST_MAGAZINES)) Attack();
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
    if (hasFiredThisTurn) strength /= 2;
    std::vector<std::unique_ptr<GameEvent>> events;
    events.push_back(std::make_unique<UnitAttackEvent>(this, strength, BehaviourTemplate::ShotSource(*this),
                                                       target->gameObject(), bulletPrefab));
    // Hand grenade: GrenadeEffect::ModifyAttack turns the shot into a throw once that effect lands.
    BehaviourTemplate::QueueVolley(std::move(events));
    hasFiredThisTurn = true;
}

int SoldierAI::GetRange() { return Unit::GetRange() + (HasRelic(Relic::ID::HOLOSIGHTS) ? 1 : 0); }

int SoldierAI::GetMaxHealth() { return Unit::GetMaxHealth() + (HasRelic(Relic::ID::FLAK_JACKET) ? 2 : 0); }

void SoldierAI::OnUnitPlacementChanged() {
    Unit::OnUnitPlacementChanged();
    // SOCIAL_BOUNDS (SocialBoundsEffect) and GHOST (GhostEffect, AmbushEffect) attach here once those effects land.
}

bool SoldierAI::WillMove() { return CanAttack() ? false : CanMove(); }
