// The battle sandbox playing a 24-unit battle (12 a side, every unit type that can fight) from its setup to
// its outcome: engine and scene set-up, placement, every turn with its playback at full speed, the end
// routine and the log. The figure that matters is the CPU time of one battle; the baseline is the same
// battle reading every asset again (as each run did before the packaged assets stayed parsed). The whole
// `trenchline battle` process is timed against `trenchline --version`.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRatio.h"

#include "app/sandbox/BattleSandbox.h"
#include "app/sandbox/SandboxSetup.h"
#include "platform/Resources.h"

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

void PlayBattles(benchmark::State& state, bool coldAssets) {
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
        if (coldAssets) engine::Resources::ClearCache();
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
void BM_SandboxBattle24Units(benchmark::State& state) { PlayBattles(state, false); }
BENCHMARK(BM_SandboxBattle24Units)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SandboxBattle24UnitsColdAssets(benchmark::State& state) { PlayBattles(state, true); }
BENCHMARK(BM_SandboxBattle24UnitsColdAssets)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Seconds from fork to exit of the game binary with these arguments; negative on failure.
double TimeProcess(const std::vector<std::string>& args) {
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void TimeProcesses(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        double t = TimeProcess(args);
        if (t < 0) {
            state.SkipWithError("the game binary failed");
            return;
        }
        state.SetIterationTime(t);
    }
}

void BM_SandboxProcess(benchmark::State& state) {
    const std::string setup = (std::filesystem::temp_directory_path() / "tl-sandbox-bench.json").string();
    std::ofstream(setup) << kSetup;
    TimeProcesses(state, {TRENCHLINE_BINARY, "battle", "--setup", setup});
}
BENCHMARK(BM_SandboxProcess)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

void BM_VersionProcess(benchmark::State& state) { TimeProcesses(state, {TRENCHLINE_BINARY, "--version"}); }
BENCHMARK(BM_VersionProcess)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv,
                            {{"BM_SandboxBattle24Units", "", 5.0, true},
                             {"BM_SandboxBattle24Units", "BM_SandboxBattle24UnitsColdAssets", 0, true},
                             {"BM_SandboxProcess", "BM_VersionProcess", 1.3, false}});
}
