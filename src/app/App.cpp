/*
 * Turns the command line into one run of the program and its exit code. AppMain parses the
 * arguments and hands the result to one mode; help and version only print. Play and AssetsMode
 * each start the shared engine, register the game's content, do their work and shut the engine
 * down again. That order matters: scenes and prefabs are looked up after registration, and results
 * that depend on engine state are read before the shutdown. Errors go to the error stream with a
 * non-zero code.
 */
#include "app/App.h"

#include <chrono>
#include <iostream>

#include "app/AssetsCheck.h"
#include "app/CommandLine.h"
#include "app/GalleryScene.h"
#include "app/GameRegistry.h"
#include "app/ScriptRunner.h"
#include "app/simulate/Simulation.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

using Clock = std::chrono::steady_clock;
// Uses the steady clock, so a change of the system time during start-up cannot distort the
// figures.
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

int Play(const CommandLine& cl) {
    auto t0 = Clock::now();
    // Stays empty when no script was asked for. Loading it before the engine starts means a bad
    // script ends the run before anything has to be shut down.
    std::optional<ScriptRunner> script;
    if (!cl.script.empty()) {
        std::string error;
        script = ScriptRunner::Load(cl.script, error);
        if (!script) {
            std::cerr << "trenchline: bad script " << error << "\n";
            return 1;
        }
    }
    engine::EngineOptions o;
    o.headless = cl.headless;
    o.fixedTime = cl.fixedTime;
    o.debug = cl.debug;
    o.dataDir = cl.dataDir;
    o.assetsOverlay = cl.assets;
    o.seed = cl.seed.value_or(0);
    // Without --seed the seed field is 0, just as with "--seed 0"; this flag tells the two apart.
    o.seedGiven = cl.seed.has_value();
    o.windowWidth = cl.windowWidth;
    o.windowHeight = cl.windowHeight;
    o.windowGiven = cl.windowGiven;
    // Developer chatter goes to the log file; the terminal gets warnings, errors and the start-up line.
    engine::Log::SetTerminalLevel(cl.debug ? engine::Log::Level::Info : engine::Log::Level::Warning);
    auto& eng = engine::Engine::Get();
    std::string error;
    if (!eng.Init(o, error)) {
        std::cerr << "trenchline: " << error << "\n";
        return 1;
    }
    double tEngine = MsSince(t0);
    // The seed in use, so that a run seen in the log can be played again with --seed.
    engine::Log::Info("seed " + std::to_string(engine::Random::GetSeed()));
    // Must come before the scene lookup below, which would otherwise not know the game's scenes.
    RegisterGame();
    std::string scene = cl.scene.empty() ? DefaultScene() : cl.scene;
    if (!engine::SceneManager::Exists(scene)) {
        std::cerr << "trenchline: unknown scene \"" << scene << "\"; scenes are:";
        for (auto& n : engine::SceneManager::Names()) std::cerr << " " << n;
        std::cerr << "\n";
        // The engine is running by now, so this exit has to shut it down, unlike the failed Init
        // above.
        eng.Shutdown();
        return 2;
    }
    engine::Device::KeepScreenAwake(true);
    engine::SceneManager::LoadScene(scene, true);
    if (cl.debug) ShowDebugTools();
    double tScene = MsSince(t0);
    bool first = true;
    // The callback captures the locals by reference, which works because they all outlive Run.
    int code = eng.Run([&] {
        // Reports once, on frame 1. All three times count from t0, so they add up rather than
        // stand alone: engine 100 ms and scene 250 ms mean that the steps between the two readings
        // took 150 ms.
        if (first && engine::Time::frameCount == 1) {
            first = false;
            engine::Log::Notice("Start-up: engine " + std::to_string(static_cast<int>(tEngine)) + " ms, scene " +
                              std::to_string(static_cast<int>(tScene)) + " ms, first frame " +
                              std::to_string(static_cast<int>(MsSince(t0))) + " ms");
        }
        if (!script) return;
        // When BeforeFrame returns false, the check for a finished script is left out for this
        // frame.
        if (!script->BeforeFrame(eng.FrameDelta())) return;
        // Only a headless run quits here when its script is done; with a window the game stays
        // open.
        if (script->Finished() && eng.IsHeadless()) eng.Quit(script->ExitCode());
    });
    // A script error turns a successful exit code into 1, but a non-zero code from Run is kept.
    // The gallery check below follows the same rule.
    if (script && !script->Error().empty()) {
        std::cerr << "trenchline: script " << script->Error() << "\n";
        if (code == 0) code = 1;
    }
    // Asks for the active scene, so it has to run before Shutdown. It applies to scripted runs
    // only.
    if (script && engine::SceneManager::ActiveScene() == "Gallery" && GalleryMissingCount() > 0) {
        std::cerr << "trenchline: the gallery found " << GalleryMissingCount() << " missing assets\n";
        if (code == 0) code = 1;
    }
    eng.Shutdown();
    return code;
}

// Runs without a backend and with a store in memory, so the check needs no window and leaves no
// store file. A failed Init returns 2, which keeps it apart from the 1 that RunAssetsCheck gives
// for missing paths.
int AssetsMode(const CommandLine& cl) {
    engine::EngineOptions o;
    o.noBackend = true;
    o.storePath = ":memory:";
    o.assetsOverlay = cl.assets;
    // Developer chatter goes to the log file; the terminal gets warnings, errors and the start-up line.
    engine::Log::SetTerminalLevel(cl.debug ? engine::Log::Level::Info : engine::Log::Level::Warning);
    auto& eng = engine::Engine::Get();
    std::string error;
    if (!eng.Init(o, error)) {
        std::cerr << "trenchline: " << error << "\n";
        return 2;
    }
    // The check also accepts prefabs registered by code, so they have to be registered first.
    RegisterGame();
    int code = RunAssetsCheck(cl.checkFile, cl.assets, std::cout, std::cerr);
    eng.Shutdown();
    return code;
}

}  // namespace

// Needs argc of at least 1, as argv + 1 skips the program name.
int AppMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::cerr << "trenchline: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    // Each case returns, so the line after the switch is reached only by a mode that has no case
    // here.
    switch (cl->mode) {
        case CommandLine::Mode::Help: std::cout << CommandLine::Usage(); return 0;
        case CommandLine::Mode::Version: std::cout << "trenchline " << engine::Device::Version() << "\n"; return 0;
        case CommandLine::Mode::AssetsCheck: return AssetsMode(*cl);
        case CommandLine::Mode::Battle: return RunBattleSandbox(cl->setupFile, cl->seed, cl->assets, cl->dataDir);
        case CommandLine::Mode::Simulate: {
            SimulateOptions options;
            options.runs = cl->runs;
            options.seed = cl->seed;
            options.general = cl->general;
            options.promotion = cl->promotion;
            options.dataDir = cl->dataDir;
            options.assets = cl->assets;
            return RunSimulateCommand(options, std::cout, std::cerr);
        }
        case CommandLine::Mode::Play: return Play(*cl);
    }
    return 0;
}
