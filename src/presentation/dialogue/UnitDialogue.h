#pragma once
#include "platform/Component.h"

// One unit's speech bubble: shown for a second, then told to hide (animation flag "Hide") and faded out,
// gone three seconds after it appeared. Its clock is game time, so a paused game keeps it up.
class UnitDialogue : public engine::Component {
public:
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float HIDE_TIME = 2.0f;

    void Update() override;
    // Lets `seconds` of game time pass (Update calls it with the frame's scaled time).
    void Advance(float seconds);
    bool IsHiding() const { return hiding_; }

private:
    void SetAlpha(float alpha);
    float age_ = 0.0f;
    bool hiding_ = false;
    bool gone_ = false;
};
