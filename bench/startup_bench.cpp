// Start-up: from process start to the first presented frame, for the game (demo scene and the gallery,
// which loads every asset) and, side by side, for a bare SDL2 program that presents one frame.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRatio.h"

namespace fs = std::filesystem;

namespace {

// Starts the program and returns the seconds until it reports its first presented frame on stderr
// (a line containing `marker`); the program is then stopped. Negative on failure.
double TimeToFirstFrame(const std::vector<std::string>& args, const std::string& marker) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TRENCHLINE_REPORT_FIRST_FRAME", "1", 1);
        dup2(fds[1], 2);
        close(fds[0]);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string seen;
    char buf[512];
    double result = -1;
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find(marker) != std::string::npos) {
            result = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            break;
        }
    }
    kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

std::string FirstFrameScript() {
    fs::path p = fs::temp_directory_path() / "tl-startup.script";
    std::ofstream(p) << "frames 3\nquit\n";
    return p.string();
}

void BM_BareSdlFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        double t = TimeToFirstFrame({BARE_SDL_BINARY}, "presented");
        if (t < 0) state.SkipWithError("bare SDL program failed");
        state.SetIterationTime(t);
    }
}

// `marker`: "first frame presented" (the window's first frame) or "Start-up:" (the scene's first frame).
void GameFirstFrame(benchmark::State& state, const std::string& scene, const std::string& marker, bool headless = false) {
    std::string script = FirstFrameScript();  // a second frame, so the first is presented before the report
    std::string data = (fs::temp_directory_path() / "tl-startup-data").string();
    std::vector<std::string> args = {TRENCHLINE_BINARY, "--scene", scene, "--fixed-time", "--data-dir", data, "--script", script};
    if (headless) args.push_back("--headless");
    // One untimed run fills the rendered-sound cache, as the first start on a machine does.
    TimeToFirstFrame(args, "Start-up:");
    for (auto _ : state) {
        double t = TimeToFirstFrame(args, marker);
        if (t < 0) state.SkipWithError("trenchline failed");
        state.SetIterationTime(t);
    }
}

void BM_GameFirstFrame(benchmark::State& state) { GameFirstFrame(state, "Demo", "first frame presented"); }
void BM_GameDemoSceneFirstFrame(benchmark::State& state) { GameFirstFrame(state, "Demo", "Start-up:"); }
void BM_GameGallerySceneFirstFrame(benchmark::State& state) { GameFirstFrame(state, "Gallery", "Start-up:"); }
void BM_GameHeadlessFirstFrame(benchmark::State& state) { GameFirstFrame(state, "Demo", "Start-up:", true); }

}  // namespace

BENCHMARK(BM_BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_GameDemoSceneFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_GameGallerySceneFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_GameHeadlessFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

int main(int argc, char** argv) {
    return benchratio::Main(argc, argv,
                            {{"BM_GameFirstFrame", "BM_BareSdlFirstFrame", 1.3},
                             {"BM_GameDemoSceneFirstFrame", "BM_BareSdlFirstFrame", 1.3},
                             {"BM_GameHeadlessFirstFrame", "BM_BareSdlFirstFrame", 2.0},
                             {"BM_GameGallerySceneFirstFrame", "BM_BareSdlFirstFrame", 0}});
}
