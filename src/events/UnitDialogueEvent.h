#pragma once
#include <string>

#include "events/GameEvent.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}

// A unit's speech bubble, one world unit above the given point, on the interface layer. The bubble
// removes itself; the event holds the queue for 0.15 s.
class UnitDialogueEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.15f;
    static constexpr float RAISE = 1.0f;
    static constexpr const char* PREFAB = "Prefabs/UI/UnitDialogue";

    engine::Vector3 position;  // already raised
    std::string text;
    engine::Ref<engine::GameObject> bubble;

    UnitDialogueEvent(engine::Vector3 position, std::string text);

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "UnitDialogueEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;

    // Where a world point lands on an interface layer of that size (origin at its centre).
    static engine::Vector2 ToLayer(engine::Vector3 world, float width, float height);
};
