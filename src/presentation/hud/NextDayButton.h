#pragma once
#include <string>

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
    // A tap while the squad may not fight: the refusal sound, and the reason on the phase banner.
    void OnRefused();
    int Refusals() const { return refusals_; }
    // Why the battle cannot start: an empty squad, or one over capacity (with both numbers).
    static std::string RefusalText();

    bool IsShown() const { return shown_; }
    bool HasStarted() const { return pressed_; }

private:
    bool shown_ = false;
    bool pressed_ = false;
    int refusals_ = 0;
};
