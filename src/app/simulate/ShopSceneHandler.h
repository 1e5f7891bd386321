#pragma once
#include "app/simulate/SceneHandler.h"

// The bot in "ShopScene": buys the first offer it can afford (once), then leaves; what it paid is tallied
// as "credits spent in shops".
class ShopSceneHandler : public SceneHandler {
public:
    static constexpr const char* TALLY = "credits spent in shops";
    void Step(SimRun& run, float sinceOpened) override;

private:
    bool shopped_ = false, left_ = false;
};
