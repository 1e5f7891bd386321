#include "behaviours/CommandoAI.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/GridManager.h"
#include "behaviours/BehaviourTemplate.h"
#include "effects/DodgeEffect.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "effects/StatusKind.h"
#include "events/StatusFXEvent.h"
#include "platform/Resources.h"

namespace {
const std::vector<std::string> kInTheZoneLines = {"One more!"};
}

void CommandoAI::Start() {
    Unit::Start();
    BehaviourTemplate::ShowTeamMarker(*this);
    bulletPrefab = BehaviourTemplate::BULLET_PREFAB;
    AttachStatusEffect(std::make_unique<DodgeEffect>());
    // HAND_GRENADE: attaches a GrenadeEffect once that effect lands.
    BehaviourTemplate::HighMorale(*this);
}

void CommandoAI::ProcessTurn() {
    Unit::ProcessTurn();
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
    Attack(fromEndTurnPosition);
    if (HasRelic(Relic::ID::FAST_MAGAZINES)) Attack(fromEndTurnPosition);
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

void CommandoAI::OnKill(Unit* /*victim*/) {
    if (HasRelic(Relic::ID::IN_THE_ZONE) && !HasStatus(StatusEffect::effect::DODGE)) {
        UnitDialogue(7, kInTheZoneLines, false);
        AttachStatusEffect(std::make_unique<DodgeEffect>());
        BehaviourTemplate::Queue(
            std::make_unique<StatusFXEvent>(gameObject(), engine::Resources::LoadSprite("UI/relics/in-the-zone")));
    }
    BehaviourTemplate::Reaper(*this);
}

int CommandoAI::GetRange() { return Unit::GetRange() + (HasRelic(Relic::ID::HOLOSIGHTS) ? 1 : 0); }

int CommandoAI::GetMaxHealth() { return Unit::GetMaxHealth() + (HasRelic(Relic::ID::FLAK_JACKET) ? 2 : 0); }

void CommandoAI::OnUnitPlacementChanged() {
    Unit::OnUnitPlacementChanged();
    // SOCIAL_BOUNDS (SocialBoundsEffect) and GHOST (GhostEffect, AmbushEffect) attach here once those effects land.
}

bool CommandoAI::WillMove() { return CanAttack() ? false : CanMove(); }
