/*
 * Ties a status icon to a scene object that may disappear before the event starts, so the object
 * is kept as a Ref and tested before each use. Time alone ends the event.
 */
#pragma once
#include "events/GameEvent.h"
#include "platform/Object.h"
#include "platform/Resources.h"

namespace engine {
class GameObject;
}

// A status icon popping over an object, if it still exists; 0.4 s.
class StatusFXEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.4f;

    engine::Ref<engine::GameObject> gameObject;
    engine::SpritePtr sprite;

    StatusFXEvent(engine::GameObject* obj, engine::SpritePtr sprite);

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "StatusFXEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
