#pragma once
#include "events/GameEvent.h"
#include "platform/Object.h"
#include "platform/Resources.h"

namespace engine {
class GameObject;
}

// Heals a living unit after 0.15 s, with the ascend animation and, when given, an icon pop-up.
class HealUnitEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.15f;

    int strength;
    engine::Ref<engine::GameObject> target;
    engine::SpritePtr effectSprite;  // may be null

    HealUnitEvent(int strength, engine::GameObject* target, engine::SpritePtr effectSprite = nullptr);

    void SetAnimation() {}  // kept for callers; healing always shows the ascend animation
    engine::GameObject* GetTarget() const { return target.Get(); }

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "HealUnitEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
