#pragma once
#include "events/GameEvent.h"
#include "platform/Math.h"
#include "platform/Resources.h"

// A surviving enemy hurts the general: icon, sound and the run's health lowered at start; 0.4 s.
class DamageGeneralEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.4f;
    static constexpr const char* SPRITE_PATH = "UI/general-damage-icon";

    engine::Vector3 position;
    int amount;
    engine::SpritePtr sprite;

    DamageGeneralEvent(engine::Vector3 position, int amount);

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "DamageGeneralEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
