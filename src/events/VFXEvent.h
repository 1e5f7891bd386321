/*
 * Pairs an object with an animation number and keeps both for Start and Describe. The object is a
 * Ref, tested in each of them, because it may be gone before they run.
 */
#pragma once
#include "events/GameEvent.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}

// A one-shot animation at an object, if it still exists; 0.2 s.
class VFXEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.2f;

    engine::Ref<engine::GameObject> gameObject;
    int anim;

    VFXEvent(engine::GameObject* obj, int anim);

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "VFXEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
