#pragma once
#include "app/simulate/SceneHandler.h"

// The bot in a scene that comes after a run: the run is over. The battle scene has normally told how it
// ended already; if not, the scene says which way it went, with the stored figures (the menu cannot say:
// the run is reported stuck, with why).
class RunOverHandler : public SceneHandler {
public:
    enum class Ending { AfterDefeat, AfterVictory, Unexplained };
    explicit RunOverHandler(Ending ending) : ending_(ending) {}

    void Step(SimRun& run, float sinceOpened) override;

private:
    Ending ending_;
};
