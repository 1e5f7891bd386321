#include "presentation/hud/HealthGauge.h"

#include <algorithm>

#include "campaign/PlayerRunData.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "presentation/hud/UiKit.h"

float HealthGauge::Target() {
    // The bar measures against the general's maximum: the side's own health is 1 and says nothing here.
    const int max = PlayerRunData::GetMaxHealth();
    if (max <= 0) return 0.0f;
    return std::clamp(static_cast<float>(PlayerRunData::GetHealth()) / static_cast<float>(max), 0.0f, 1.0f);
}

void HealthGauge::Start() {
    // A screen opens on the health as it is; only changes while it is open are animated.
    shown_ = Target();
    Apply(BASE_COLOR);
}

void HealthGauge::FixedUpdate() {
    const float target = Target();
    const float step = BAR_SPEED * engine::Time::fixedDeltaTime;
    if (shown_ > target) {
        shown_ = std::max(target, shown_ - step);
        Apply(DAMAGE_COLOR);
    } else if (shown_ < target) {
        shown_ = std::min(target, shown_ + step);
        Apply(HEAL_COLOR);
    } else {
        Apply(BASE_COLOR);
    }
}

void HealthGauge::Apply(const engine::Color& colour) {
    if (auto* b = bar.Get()) {
        b->fillAmount = shown_;
        b->color = colour;
    }
}

HealthGauge* HealthGauge::Build(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* obj = uikit::MakeObject("HealthGauge", parent, pos);
    uikit::MakeImage(&obj->transform(), "Back", "UI/kit/gauge-back", {0, 0}, size)->raycastTarget = false;
    engine::UIImage* fill = uikit::MakeImage(&obj->transform(), "Fill", "UI/kit/gauge-fill", {0, 0}, size);
    fill->raycastTarget = false;
    auto* gauge = obj->AddComponent<HealthGauge>();
    gauge->bar = fill;
    return gauge;
}
