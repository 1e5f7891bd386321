#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class Animator;
class UIText;
}  // namespace engine

// The general's health as numbers (health and maximum), polled from the run state at every fixed step.
class HealthIndicator : public engine::Component {
public:
    HealthIndicator() { MarkPresentationOnly(); }
    static constexpr engine::Color disabled{1.0f, 0.196f, 0.196f, 1.0f};
    static constexpr engine::Color active{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr const char* BEAT_TRIGGER = "beat";

    int currentHealth = 0;
    int currentMaxHealth = 0;
    engine::Ref<engine::UIText> healthText;
    engine::Ref<engine::UIText> maxHealthText;
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void FixedUpdate() override;

private:
    void Colour(int health);
};
