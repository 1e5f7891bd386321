#pragma once
#include "events/GameEvent.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}

// Removes an object after 0.1 s (if it still exists), with an optional animation where it stood.
class DestroyGOEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.1f;

    engine::Ref<engine::GameObject> gameObject;
    int animation = 2;  // shown only once SetAnimation enabled it
    bool hasAnimation = false;

    explicit DestroyGOEvent(engine::GameObject* obj);

    // An id of 0 or more is stored and shown; a negative one shows nothing.
    void SetAnimation(int id);

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "DestroyGOEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
