#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Animator;
class UIImage;
class UIText;
}  // namespace engine

// The battle's turn number (the controller's turn count + 1). Fully transparent during planning; in the
// battle phase it shows the number, and its animation integer "turn" follows it.
class TurnIndicator : public engine::Component {
public:
    TurnIndicator() { MarkPresentationOnly(); }
    static constexpr const char* TURN_INTEGER = "turn";
    static constexpr const char* BEAT_TRIGGER = "beat";

    int currentTurn = 0;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::UIImage> image;
    engine::Ref<engine::UIText> text;  // the number the "turn" animation shows

    void Start() override;
    void FixedUpdate() override;
    float GetAlpha() const;

private:
    void SetAlpha(float a);
};
