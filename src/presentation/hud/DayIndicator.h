#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Animator;
class UIText;
}  // namespace engine

// The run's day: read when the object is made, shown with a beat when the screen starts.
class DayIndicator : public engine::Component {
public:
    static constexpr const char* BEAT_TRIGGER = "beat";

    int currentDay = 0;
    engine::Ref<engine::UIText> text;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void Start() override;
};
