// Start-up as a player sees it: from process start to the first game frame (the "Start-up:" line), windowed
// under an X server, headless with the dummy video driver, and on a first start with an empty sound cache;
// and the peak memory of a windowed run. Each figure is set against a bare SDL2 program that presents one
// frame, measured in the same run and under the same display.
//
// Windowed rows need an X server: $DISPLAY when set, else an Xvfb this benchmark starts (and stops) itself.
// Without either they are skipped with a message. TRENCHLINE_BINARY / BARE_SDL_BINARY in the environment time
// other builds (a copy of an older one, say) with the same figures.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatio.h"

namespace fs = std::filesystem;

namespace {

std::string Binary(const char* env, const char* fallback) {
    const char* v = std::getenv(env);
    return v && *v ? v : fallback;
}
const std::string& Game() {
    static const std::string s = Binary("TRENCHLINE_BINARY", TRENCHLINE_BINARY);
    return s;
}
const std::string& Bare() {
    static const std::string s = Binary("BARE_SDL_BINARY", BARE_SDL_BINARY);
    return s;
}

fs::path WorkDir() {
    static const fs::path p = [] {
        fs::path d = fs::temp_directory_path() / ("tl-startup-bench-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return p;
}

// The display windowed runs use; empty when there is none.
std::string& Display() {
    static std::string d;
    return d;
}
pid_t xvfbPid = 0;

void StartDisplay() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        Display() = d;
        return;
    }
    for (int n = 140; n < 180; ++n) {
        if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        const std::string name = ":" + std::to_string(n);
        pid_t pid = fork();
        if (pid == 0) {
            if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) break;
        for (int i = 0; i < 100; ++i) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                xvfbPid = pid;
                Display() = name;
                return;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // it failed (a display taken meanwhile, say)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        if (!xvfbPid) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) break;  // Xvfb does not work here at all
    }
}

void StopDisplay() {
    if (!xvfbPid) return;
    kill(xvfbPid, SIGTERM);
    waitpid(xvfbPid, nullptr, 0);
    xvfbPid = 0;
}

struct Run {
    std::vector<std::string> args;
    bool windowed = false;
    std::string cacheHome;  // XDG_CACHE_HOME: where the rendered sounds are kept
};

struct Outcome {
    double seconds = -1;  // to the marker; negative when it never came
    long maxRssKiB = 0;   // only when the program ran to its end
};

// Starts the program; returns the time until a line containing `marker` shows on its stderr. With
// `toExit`, lets it run to its end and also returns its peak resident size; else it is killed at the marker.
Outcome Start(const Run& run, const std::string& marker, bool toExit) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (run.windowed) {
            unsetenv("SDL_VIDEODRIVER");
            setenv("DISPLAY", Display().c_str(), 1);
        } else {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!run.cacheHome.empty()) setenv("XDG_CACHE_HOME", run.cacheHome.c_str(), 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        std::vector<char*> argv;
        for (auto& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    Outcome out;
    std::string seen;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        if (out.seconds >= 0) continue;  // draining until the end
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find(marker) != std::string::npos) {
            out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (!toExit) break;
        }
    }
    if (!toExit) kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (toExit) {
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
        out.maxRssKiB = usage.ru_maxrss;
    }
    return out;
}

std::string Script(const std::string& name, const std::string& text) {
    fs::path p = WorkDir() / name;
    std::ofstream(p) << text;
    return p.string();
}

// The menu, as a player starts the game. A second frame follows the first, so the first is presented before
// the line that reports it.
Run GameRun(bool windowed, const std::string& cacheHome, const std::string& dataDir, const std::string& script) {
    Run r;
    r.windowed = windowed;
    r.cacheHome = cacheHome;
    r.args = {Game(), "--data-dir", dataDir, "--script", script};
    if (!windowed) r.args.insert(r.args.end(), {"--headless", "--fixed-time"});
    return r;
}

std::string WarmCache() { return (WorkDir() / "cache-warm").string(); }
std::string WarmData() { return (WorkDir() / "data-warm").string(); }
std::string ShortScript() { return Script("first-frame.script", "frames 3\nquit\n"); }

// One whole run fills the sound cache and the store, as the first start on a machine does; the menu's
// music plays for a while, so the sounds a player hears are in memory when the run's peak is taken.
Outcome WholeRun(bool windowed) {
    return Start(GameRun(windowed, WarmCache(), WarmData(), Script("whole.script", "wait 3\nquit\n")), "Start-up:",
                 true);
}

bool NeedsDisplay(benchmark::State& state) {
    if (!Display().empty()) return true;
    state.SkipWithError("no X server (no $DISPLAY and Xvfb could not be started): windowed rows skipped");
    return false;
}

void Timed(benchmark::State& state, const Run& run, const std::string& marker) {
    for (auto _ : state) {
        double t = Start(run, marker, false).seconds;
        if (t < 0) {
            state.SkipWithError((run.args[0] + " did not report its first frame").c_str());
            break;
        }
        state.SetIterationTime(t);
    }
}

void BM_BareSdlWindowed(benchmark::State& state) {
    if (NeedsDisplay(state)) Timed(state, Run{{Bare()}, true, {}}, "presented");
}
void BM_GameWindowed(benchmark::State& state) {
    if (!NeedsDisplay(state)) return;
    WholeRun(true);
    Timed(state, GameRun(true, WarmCache(), WarmData(), ShortScript()), "Start-up:");
}
// A first start: no rendered sound and no store yet. The menu must be usable at once. Only the game's own
// cache is emptied: the GL driver's shader cache, in the same folder, is as warm as on any other start.
void BM_GameColdWindowed(benchmark::State& state) {
    if (!NeedsDisplay(state)) return;
    WholeRun(true);
    int i = 0;
    for (auto _ : state) {
        const std::string dir = (WorkDir() / ("cold-" + std::to_string(i++))).string();
        std::error_code ec;
        fs::remove_all(fs::path(WarmCache()) / "trenchline", ec);
        double t = Start(GameRun(true, WarmCache(), dir + "/data", ShortScript()), "Start-up:", false).seconds;
        fs::remove_all(dir, ec);
        if (t < 0) {
            state.SkipWithError("trenchline did not report its first frame");
            break;
        }
        state.SetIterationTime(t);
    }
}
void BM_BareSdlDummy(benchmark::State& state) { Timed(state, Run{{Bare()}, false, {}}, "presented"); }
void BM_GameHeadless(benchmark::State& state) {
    WholeRun(false);
    Timed(state, GameRun(false, WarmCache(), WarmData(), ShortScript()), "Start-up:");
}

double MedianMiB(std::vector<long> kib) {
    if (kib.empty()) return 0;
    std::sort(kib.begin(), kib.end());
    return static_cast<double>(kib[kib.size() / 2]) / 1024.0;
}

// Peak resident size (wait4's ru_maxrss) of a windowed run against the bare program's, medians of a few runs.
void PrintPeakRss() {
    if (Display().empty()) {
        std::printf("peak RSS windowed: skipped (no X server)\n");
        return;
    }
    std::vector<long> bare, game;
    for (int i = 0; i < 5; ++i) {
        Outcome b = Start(Run{{Bare()}, true, {}}, "presented", true);
        Outcome g = WholeRun(true);
        if (b.maxRssKiB > 0) bare.push_back(b.maxRssKiB);
        if (g.maxRssKiB > 0) game.push_back(g.maxRssKiB);
    }
    if (bare.empty() || game.empty()) {
        std::printf("peak RSS windowed: a run failed\n");
        return;
    }
    const double b = MedianMiB(bare), g = MedianMiB(game), ratio = g / b;
    std::printf("peak RSS windowed (menu, 3 s) vs bare SDL: %.1f vs %.1f MiB = %.2fx (goal <= 1.30x: %s)\n", g, b,
                ratio, ratio <= 1.3 ? "met" : "not met");
}

}  // namespace

BENCHMARK(BM_BareSdlWindowed)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_GameWindowed)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_GameColdWindowed)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_BareSdlDummy)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_GameHeadless)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

int main(int argc, char** argv) {
    StartDisplay();
    if (Display().empty()) std::printf("No X server: the windowed rows are skipped\n");
    else std::printf("Windowed rows on display %s\n", Display().c_str());
    int code = benchratio::Main(argc, argv,
                                {{"BM_GameWindowed", "BM_BareSdlWindowed", 1.3},
                                 {"BM_GameHeadless", "BM_BareSdlDummy", 2.0},
                                 {"BM_GameColdWindowed", "", 500},
                                 {"BM_GameColdWindowed", "BM_BareSdlWindowed", 0}});
    PrintPeakRss();
    StopDisplay();
    std::error_code ec;
    fs::remove_all(WorkDir(), ec);
    return code;
}
