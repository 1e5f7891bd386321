#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate/SimRun.h"

// What `trenchline simulate` was asked for.
struct SimulateOptions {
    int runs = 1;
    std::optional<uint64_t> seed;  // none: drawn from the clock and printed
    int general = 0;
    int promotion = 0;
    std::string dataDir;  // empty: a store in memory, fresh for each run; else DIR's store, emptied per run
    std::string assets;
    bool quiet = true;     // no log lines on stderr
    bool progress = true;  // the progress line on stderr
};

// One campaign's line.
struct RunReport {
    int index = 0;  // from 1
    uint64_t seed = 0;
    int general = 0;
    int promotion = 0;
    SimRun::Outcome outcome = SimRun::Outcome::Stuck;
    SimRun::Figures figures;
    std::string note;  // why a stuck run is stuck
    std::map<std::string, int64_t> tallies;
};

// Why a run could not be played.
struct SimFailure {
    bool refused = false;  // an option the simulator refuses (exit 2), else the engine or the run failed
    std::string message;
};

// Whole campaigns played headless by the bot through the real scenes, store and events, as fast as the CPU
// allows: a new run under the general, then each scene's handler (SceneHandlers) until the run is won, lost
// or stuck.
class Simulation {
public:
    // Whole game time one run may take before it is called stuck, whatever its progress.
    static constexpr float MAX_RUN_SECONDS = 6 * 3600.0f;

    // Run `index`'s seed (from 1): a mix of the simulation's seed and the index, so runs differ and each can
    // be played again alone.
    static uint64_t RunSeed(uint64_t seed, int index);

    // Plays one campaign in a freshly set-up engine. None, with `failure` set, when the engine or the run
    // could not be set up (a general outside the table is refused).
    static std::optional<RunReport> PlayRun(const SimulateOptions& options, int index, uint64_t seed, SimFailure& failure);

    // "run 3 seed 1234 general 0 promotion 0 day 9 outcome lost health 0 money 14"
    static std::string FormatRun(const RunReport& report);
    // "summary runs 20 won 1 lost 18 stuck 1 winrate 0.050 meanday 11.40", then one line per day on which
    // runs were lost: "lost day 9 runs 5 #####", then one per tally a handler counted, over all runs and per
    // run: "total credits spent in shops 240 mean 12.00"
    static std::string FormatSummary(const std::vector<RunReport>& reports);
};

// `trenchline simulate`: plays the runs, a line each on `out`, then the summary; progress on `err`. Exit code
// 0 after the runs (whatever their outcomes), 2 for an option it refuses, 1 when a run could not be set up.
int RunSimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err);
