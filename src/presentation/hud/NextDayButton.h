#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The battle scene's start button. Shown during planning while no dialogue is open, usable while the squad
// may fight (above 0 and within capacity); pressing it starts the battle, once.
class NextDayButton : public engine::Component {
public:
    engine::Ref<engine::UIButton> button;
    engine::Ref<engine::UIImage> image;
    engine::Ref<engine::UIText> label;

    void Awake() override;
    void Update() override;
    void OnPress();

    bool IsShown() const { return shown_; }
    bool HasStarted() const { return pressed_; }

private:
    bool shown_ = false;
    bool pressed_ = false;
};
