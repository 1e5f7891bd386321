/*
 * Closes a run that reached a scene after its end while still undecided; the ending set at
 * construction picks outcome and figures.
 */
#include "app/simulate/RunOverHandler.h"

#include "app/simulate/SimRun.h"

void RunOverHandler::Step(SimRun& run, float) {
    if (run.Finished()) return;
    SimRun::Figures figures = SimRun::StoredFigures();
    switch (ending_) {
        case Ending::AfterDefeat:
            // Zeroed here, because the store may still hold earlier health.
            figures.health = 0;
            run.Finish(SimRun::Outcome::Lost, figures);
            break;
        case Ending::AfterVictory: run.Finish(SimRun::Outcome::Won, SimRun::WonFigures()); break;
        case Ending::Unexplained:
            run.SetBlocker("the run left for the menu before it was won or lost");
            run.Finish(SimRun::Outcome::Stuck, figures);
            break;
    }
}
