// `trenchline simulate` playing one whole campaign per iteration: a new run, every battle with its planning,
// playback at full speed, reward screen and map walk, through the real scenes and store, to day 28 won
// (the first run of seed 1 goes all the way). The figure that matters is the CPU time of one campaign, and
// so campaigns per second per core.
#include <benchmark/benchmark.h>

#include "app/simulate/Simulation.h"

namespace {

void BM_SimulateCampaign(benchmark::State& state) {
    SimulateOptions options;
    options.progress = false;
    const int index = static_cast<int>(state.range(0));
    const uint64_t seed = Simulation::RunSeed(1, index);
    RunReport last;
    for (auto _ : state) {
        SimFailure failure;
        auto report = Simulation::PlayRun(options, index, seed, failure);
        if (!report) {
            state.SkipWithError(failure.message.c_str());
            return;
        }
        last = *report;
        benchmark::DoNotOptimize(last);
    }
    state.counters["days"] = last.figures.day;
    // Process CPU time is the clock here, so the rate is per core.
    state.counters["campaigns_per_cpu_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                               benchmark::Counter::kIsRate);
    state.SetLabel(SimRun::OutcomeName(last.outcome));
}
// Run 1 of seed 1 wins all 28 days; run 3 falls on day 23.
BENCHMARK(BM_SimulateCampaign)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
