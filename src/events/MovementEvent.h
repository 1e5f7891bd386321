#pragma once
#include "events/GameEvent.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}

// Walks (or, lobbing, hops) an object to a world point; 0.14 s unless set.
class MovementEvent : public GameEvent {
public:
    static constexpr float MOVEMENT_DURATION = 0.14f;
    static constexpr const char* TRAIL_PREFAB = "Prefabs/Entities/MovementTrail";

    engine::Ref<engine::GameObject> gameObject;
    engine::Vector3 destination;  // only x and y are used; the object keeps its depth
    engine::Vector3 startPosition;
    float movementDuration = MOVEMENT_DURATION;
    bool hasLobEffect = false;
    bool hasTrail = false;
    engine::Ref<engine::GameObject> trail;

    MovementEvent(engine::GameObject* obj, engine::Vector3 destination);

    void SetLobEffect(bool v) { hasLobEffect = v; }
    void SetTrail(bool v) { hasTrail = v; }
    void SetDuration(float d) { movementDuration = d; }

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "MovementEvent"; }
    float Duration() const override { return movementDuration; }
    void Describe(nlohmann::json& out) const override;

private:
    void SetWalking(bool walking);  // the walk clip plays while the unit moves
};
