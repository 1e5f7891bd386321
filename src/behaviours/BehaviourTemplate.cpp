#include "behaviours/BehaviourTemplate.h"

#include "campaign/PlayerRunData.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "events/EventQueueManager.h"
#include "events/HealUnitEvent.h"
#include "events/MultiEvent.h"
#include "events/StatusFXEvent.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

engine::Vector3 BehaviourTemplate::ShotSource(const Unit& unit) {
    engine::Vector3 p = unit.transform().position();
    p.y += SHOT_LIFT * static_cast<float>(unit.team);
    p.z = 0.0f;
    return p;
}

void BehaviourTemplate::ShowTeamMarker(Unit& unit) {
    engine::Transform* marker = unit.transform().Find(TEAM_MARKER_CHILD);
    if (!marker) return;
    auto* sr = marker->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sr) return;
    sr->SetSprite(unit.team == Unit::TEAM_ENEMY ? ENEMY_MARKER_SPRITE : ALLY_MARKER_SPRITE);
}

void BehaviourTemplate::QueueVolley(std::vector<std::unique_ptr<GameEvent>> events) {
    Queue(std::make_unique<MultiEvent>(std::move(events)));
}

GameEvent* BehaviourTemplate::Queue(std::unique_ptr<GameEvent> evt) {
    return EventQueueManager::GetInstance()->QueueEvent(std::move(evt));
}

void BehaviourTemplate::Painkillers(Unit& unit) {
    if (!unit.HasRelic(Relic::ID::PAINKILLERS) || unit.GetHealth() >= unit.GetMaxHealth()) return;
    Queue(std::make_unique<HealUnitEvent>(1, unit.gameObject(), engine::Resources::LoadSprite("UI/relics/painkillers")));
}

void BehaviourTemplate::HighMorale(Unit& unit) {
    if (!unit.HasRelic(Relic::ID::HIGH_MORALE)) return;
    if (PlayerRunData::GetHealth() != PlayerRunData::GetMaxHealth()) return;
    unit.AddHealthModifier(2);
    unit.AddStrengthModifier(1);
    Queue(std::make_unique<StatusFXEvent>(unit.gameObject(), engine::Resources::LoadSprite("UI/relics/high-morale")));
}

void BehaviourTemplate::Reaper(Unit& unit) {
    if (!unit.HasRelic(Relic::ID::REAPER)) return;
    unit.AddStrengthModifier(1);
    Queue(std::make_unique<HealUnitEvent>(2, unit.gameObject(), engine::Resources::LoadSprite("UI/relics/reaper")));
}

void UnitAttackEvent::Start() {
    if (Unit* shooter = sourceUnit.Get(); shooter && !shooter->gameObject()->IsDestroyed()) {
        if (auto* animator = shooter->gameObject()->GetComponent<engine::Animator>())
            animator->SetTrigger(BehaviourTemplate::ATTACK_TRIGGER);
    }
    AttackEvent::Start();
}
