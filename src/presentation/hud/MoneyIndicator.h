#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Animator;
class UIText;
}  // namespace engine

// The run's credits, polled at every fixed step; beats when the number changes.
class MoneyIndicator : public engine::Component {
public:
    MoneyIndicator() { MarkPresentationOnly(); }
    static constexpr const char* BEAT_TRIGGER = "beat";

    int currentMoney = 0;
    engine::Ref<engine::UIText> moneyText;
    engine::Ref<engine::Animator> animator;

    void Start() override;
    void FixedUpdate() override;
};
