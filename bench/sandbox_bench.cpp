// The battle sandbox playing a 24-unit battle (12 a side, every unit type that can fight) from its setup to
// its outcome: engine and scene set-up, placement, every turn with its playback at full speed, the end
// routine and the log. The figure that matters is the CPU time of one battle.
#include <benchmark/benchmark.h>

#include <string>

#include "app/sandbox/BattleSandbox.h"
#include "app/sandbox/SandboxSetup.h"

namespace {

const char* kSetup = R"({
  "day": 3,
  "allies": [
    {"type": "SOLDIER", "x": 3, "y": 0}, {"type": "SOLDIER", "x": 3, "y": 2}, {"type": "SHOTGUN", "x": 3, "y": 4},
    {"type": "COMMANDO", "x": 3, "y": 6}, {"type": "MACHINEGUN", "x": 2, "y": 1}, {"type": "RIOTSHIELD", "x": 2, "y": 3},
    {"type": "MINIGUN", "x": 2, "y": 5}, {"type": "SOLDIER", "x": 2, "y": 7}, {"type": "SHOTGUN", "x": 1, "y": 2},
    {"type": "MACHINEGUN", "x": 1, "y": 4}, {"type": "COMMANDO", "x": 1, "y": 6}, {"type": "SOLDIER", "x": 0, "y": 3}
  ],
  "enemies": [
    {"type": "SOLDIER", "x": 11, "y": 0}, {"type": "SOLDIER", "x": 11, "y": 2}, {"type": "SHOTGUN", "x": 11, "y": 4},
    {"type": "COMMANDO", "x": 11, "y": 6}, {"type": "MACHINEGUN", "x": 12, "y": 1}, {"type": "RIOTSHIELD", "x": 12, "y": 3},
    {"type": "MINIGUN", "x": 12, "y": 5}, {"type": "SOLDIER", "x": 12, "y": 7}, {"type": "SHOTGUN", "x": 13, "y": 2},
    {"type": "MACHINEGUN", "x": 13, "y": 4}, {"type": "COMMANDO", "x": 13, "y": 6}, {"type": "SOLDIER", "x": 14, "y": 3}
  ]
})";

void BM_SandboxBattle24Units(benchmark::State& state) {
    std::string error;
    auto setup = SandboxSetup::Parse(kSetup, error);
    if (!setup) {
        state.SkipWithError(error.c_str());
        return;
    }
    SandboxOptions options;
    options.quiet = true;
    int turns = 0, events = 0;
    std::string outcome;
    for (auto _ : state) {
        SandboxFailure failure;
        auto doc = BattleSandbox::Run(*setup, options, failure);
        if (!doc) {
            state.SkipWithError(failure.message.c_str());
            return;
        }
        turns = (*doc)["result"]["turns"].get<int>();
        events = 0;
        for (auto& t : (*doc)["turns"]) events += static_cast<int>(t["events"].size());
        outcome = (*doc)["result"]["outcome"].get<std::string>();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["turns"] = turns;
    state.counters["events"] = events;
    state.SetLabel(outcome);
}
BENCHMARK(BM_SandboxBattle24Units)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
