#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class UIImage;
}

// The general's health as a bar under the health counter: it slides toward the run's health at a fixed
// speed, red while it falls, green while it rises, white at rest. Shows; changes nothing.
class HealthGauge : public engine::Component {
public:
    static constexpr float BAR_SPEED = 0.4f;  // of the whole bar per second
    static constexpr engine::Color BASE_COLOR{1, 1, 1, 1};
    static constexpr engine::Color DAMAGE_COLOR{1, 128 / 255.0f, 128 / 255.0f, 1};
    static constexpr engine::Color HEAL_COLOR{128 / 255.0f, 1, 128 / 255.0f, 1};

    HealthGauge() { MarkPresentationOnly(); }

    engine::Ref<engine::UIImage> bar;  // its fill from the left is the shown fraction

    void Start() override;
    void FixedUpdate() override;

    float Shown() const { return shown_; }
    // The run's health over its maximum, within 0..1.
    static float Target();

    // A gauge of `size` at `pos` under `parent`: back, fill and the component.
    static HealthGauge* Build(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);

private:
    void Apply(const engine::Color& colour);
    float shown_ = 1.0f;
};
