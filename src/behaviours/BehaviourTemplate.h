#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "events/AttackEvent.h"
#include "events/GameEvent.h"
#include "platform/Math.h"

// What every behaviour class shares: where a shot leaves from, how a volley is queued and the team marker.
// Relics act through the hook points of RelicRules.
struct BehaviourTemplate {
    static constexpr const char* BULLET_PREFAB = "Prefabs/Entities/Bullet";
    static constexpr const char* TEAM_MARKER_CHILD = "TeamMarker";
    static constexpr const char* ALLY_MARKER_SPRITE = "Sprites/units/markers/ally";
    static constexpr const char* ENEMY_MARKER_SPRITE = "Sprites/units/markers/enemy";
    static constexpr const char* ATTACK_TRIGGER = "Attack";
    static constexpr float SHOT_LIFT = 0.2f;  // line shooters fire from chest height, toward their side

    // The unit's current world position raised by 0.2 x team, z = 0.
    static engine::Vector3 ShotSource(const Unit& unit);
    // The shown team marker under the unit's feet: ally or enemy ring, once the team is known.
    static void ShowTeamMarker(Unit& unit);
    // Queues the events as one MultiEvent (they play together).
    static void QueueVolley(std::vector<std::unique_ptr<GameEvent>> events);
    // Queues a single event.
    static GameEvent* Queue(std::unique_ptr<GameEvent> evt);
};

// A shot whose shooter plays its "Attack" animation the moment the shot leaves.
class UnitAttackEvent : public AttackEvent {
public:
    using AttackEvent::AttackEvent;
    void Start() override;
};
