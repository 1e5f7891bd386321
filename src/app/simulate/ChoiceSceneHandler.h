#pragma once
#include "app/simulate/SceneHandler.h"

// The bot in "ChoiceScene": takes the first choice it may, once the choices are on screen.
class ChoiceSceneHandler : public SceneHandler {
public:
    // The event shows its buttons one after another; the bot waits for the last.
    static constexpr float REVEAL_WAIT = 3.0f;
    void Step(SimRun& run, float sinceOpened) override;

private:
    bool chosen_ = false;
};
