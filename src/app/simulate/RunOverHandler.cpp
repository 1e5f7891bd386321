#include "app/simulate/RunOverHandler.h"

#include "app/simulate/SimRun.h"

void RunOverHandler::Step(SimRun& run, float) {
    SimRun::Figures figures = SimRun::StoredFigures();
    if (ending_ == Ending::AfterDefeat) figures.health = 0;
    run.Finish(ending_ == Ending::AfterVictory ? SimRun::Outcome::Won : SimRun::Outcome::Lost, figures);
}
