#pragma once
#include <optional>

#include "battle/BattleRun.h"

// What a won campaign leaves behind, taken all at once as the final battle is won (or, opened with a run
// still stored, when the victory screen starts): the figures it shows, the achievements it completes, the
// statistics record, and the end of the run's save. Taking it in one store transaction means a game quit
// or killed on the way to or on the victory screen never replays the final battle nor counts the victory
// twice: afterwards there is no run to continue.
struct VictoryRecord {
    bool hadRun = false;  // false: the screen opened with no run stored, nothing was recorded
    int day = 0;          // the day of the final battle
    int allyDeaths = 1;
    int enemyDeaths = 1;
    int money = 0;
    int health = 0;     // the general's, as the campaign was won
    int promotion = 0;  // the level the campaign was won on
    // Sent by the statistics upload: the day after the final battle and no enemy army.
    RunStatistics statistics;

    static VictoryRecord Take();
    // The record taken as the battle was won, kept in memory for the victory screen to show.
    static void Hold(const VictoryRecord& record);
    static std::optional<VictoryRecord> TakeHeld();
    // The held record, left in place (what a won run ended with, for the simulator's line).
    static const std::optional<VictoryRecord>& PeekHeld();
    // The record sent for a won run, read from the store before it is deleted.
    static RunStatistics TakeVictoryStatistics();
};
