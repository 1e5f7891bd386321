#pragma once
#include "events/GameEvent.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}

// The aiming cue: two sparkles over the unit that takes aim.
class PrepareEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.25f;

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::GameObject> anim;  // the last sparkle shown

    explicit PrepareEvent(engine::GameObject* obj);

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "PrepareEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
