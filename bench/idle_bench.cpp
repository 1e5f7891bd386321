// CPU of the whole game process (every thread, a software GL's included) while the planning screen sits
// idle in a window: the game is started on the first battle, the commander's welcome is tapped through, and
// after it settles its CPU time is read from /proc over a stretch of wall time. Reported as CPU milliseconds
// per second of wall time (50 is 5 % of a core). With DISPLAY set it uses that X server (e.g. a private Xvfb,
// where GL is Mesa's software llvmpipe); without, SDL's dummy video driver. BM_IdleSoftwareRenderer forces
// SDL's software renderer. IDLE_BENCH_GAME=path measures another build of the game.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatio.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSettleSeconds = 12;
constexpr double kSampleSeconds = 10;
constexpr double kGoalMsPerSecond = 50;  // 5 % of a core

// utime + stime of the process, in seconds; negative when it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The command name may hold spaces: fields are counted after its closing parenthesis.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> f; ++i) {
        if (i == 14) utime = std::stoll(f);
        if (i == 15) {
            stime = std::stoll(f);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

fs::path WriteScript(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream s(dir / "idle.script");
    s << "until-scene GameScene\nwait 2.5\n";
    for (int i = 0; i < 12; ++i) s << "tap 960 300\nwait 0.4\n";
    s << "wait 600\nquit\n";
    return dir / "idle.script";
}

// CPU milliseconds per wall second of an idle planning screen; negative when the game did not stay up.
double IdleCpu(bool softwareRenderer) {
    fs::path dir = fs::temp_directory_path() / ("tl-idle-bench-" + std::to_string(getpid()));
    fs::path script = WriteScript(dir);
    pid_t pid = fork();
    if (pid == 0) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (softwareRenderer) setenv("SDL_RENDER_DRIVER", "software", 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        const std::string data = (dir / "data").string(), scriptPath = script.string();
        // Another build's game may be measured the same way (before and after a change).
        const char* game = std::getenv("IDLE_BENCH_GAME") ? std::getenv("IDLE_BENCH_GAME") : TRENCHLINE_BINARY;
        execl(game, game, "--scene", "GameScene", "--seed", "3", "--script", scriptPath.c_str(),
              "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    const double c0 = CpuSeconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kSampleSeconds));
    const double c1 = CpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (c0 < 0 || c1 < 0) return -1;
    return (c1 - c0) / wall * 1000.0;
}

void Run(benchmark::State& state, bool software) {
    for (auto _ : state) {
        const double ms = IdleCpu(software);
        if (ms < 0) return state.SkipWithError("the game did not stay up (is trenchline built?)");
        state.SetIterationTime(ms / 1000.0);  // reported as "ms": CPU milliseconds per second of wall time
    }
}
void BM_IdlePlanningCpuPerSecond(benchmark::State& state) { Run(state, false); }
void BM_IdleSoftwareRendererCpuPerSecond(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_IdlePlanningCpuPerSecond)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleSoftwareRendererCpuPerSecond)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv,
                            {{"BM_IdlePlanningCpuPerSecond", "", kGoalMsPerSecond, false},
                             {"BM_IdleSoftwareRendererCpuPerSecond", "", kGoalMsPerSecond, false}});
}
