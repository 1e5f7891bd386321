/*
 * Shared helpers with which behaviour classes place a shot, mark a unit's team and hand events to
 * the event queue, plus the attack event that animates its shooter.
 */
#include "behaviours/BehaviourTemplate.h"

#include "events/EventQueueManager.h"
#include "events/MultiEvent.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

// At y = 3.0 an ally (team 1) fires from 3.2 and an enemy (team -1) from 2.8.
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

void UnitAttackEvent::Start() {
    // The event may play after its shooter is gone; then only the animation is skipped and the
    // attack still starts.
    if (Unit* shooter = sourceUnit.Get(); shooter && !shooter->gameObject()->IsDestroyed()) {
        if (auto* animator = shooter->gameObject()->GetComponent<engine::Animator>())
            animator->SetTrigger(BehaviourTemplate::ATTACK_TRIGGER);
    }
    AttackEvent::Start();
}
