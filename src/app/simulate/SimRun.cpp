/*
 * Keeps one run's clocks, outcome and final figures, and reads those figures from the stored run
 * or a victory record.
 */
#include "app/simulate/SimRun.h"

#include "campaign/PlayerRunData.h"
#include "campaign/victory/VictoryRecord.h"
#include "presentation/victory/VictoryManager.h"

void SimRun::Tick(float seconds) {
    gameSeconds_ += seconds;
    sinceProgress_ += seconds;
}

void SimRun::Finish(Outcome outcome, const Figures& figures) {
    // A later ending must not overwrite the first one's figures, and Playing is no ending.
    if (Finished() || outcome == Outcome::Playing) return;
    outcome_ = outcome;
    figures_ = figures;
}

const char* SimRun::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Playing: return "playing";
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        case Outcome::Stuck: return "stuck";
    }
    return "playing";
}

SimRun::Figures SimRun::StoredFigures() {
    const RunState run = PlayerRunData::Read();
    return {run.day, run.health, run.money};
}

SimRun::Figures SimRun::WonFigures() {
    const VictoryRecord* record = nullptr;
    // A held record comes first; the victory screen's own is asked only when none is held.
    if (const auto& held = VictoryRecord::PeekHeld()) record = &*held;
    else if (VictoryManager* screen = VictoryManager::instance) record = &screen->Record();
    // Without a record of a run, the stored figures have to do.
    if (!record || !record->hadRun) return StoredFigures();
    Figures f;
    f.day = record->day;
    f.health = record->health;
    f.money = record->money;
    return f;
}
