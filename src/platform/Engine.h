#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace engine {

struct EngineOptions {
    bool headless = false;     // no window, no audio; frames as fast as the CPU allows
    bool noBackend = false;    // unit tests: no drawing at all
    bool fixedTime = false;    // every frame advances exactly 1/60 s
    bool debug = false;
    bool unwatched = false;    // no one sees or hears the run: presentation-only steps are left out
    std::string dataDir;       // empty: $XDG_DATA_HOME/trenchline or ~/.local/share/trenchline
    std::string storePath;     // empty: <dataDir>/prefs.sqlite; ":memory:" for an in-memory store
    bool reuseMemoryStore = false;  // with ":memory:": a sound in-memory store left by the last start is emptied, not made anew
    std::string assetsOverlay;
    uint64_t seed = 0;         // 0: from the clock
    bool seedGiven = false;
    int windowWidth = 1280, windowHeight = 720;
    bool windowGiven = false;  // --window was on the command line
};

// Runs frames: input, fixed steps, updates, routines, destruction, scene loads, network polling, drawing.
class Engine {
public:
    static Engine& Get();
    bool Init(const EngineOptions& options, std::string& error);
    // A minimal engine for tests: packaged assets, an in-memory store, no backend.
    static void InitForTests(uint64_t seed = 1);
    void Shutdown();

    // One frame of `realDelta` seconds.
    void Frame(float realDelta);
    // Runs frames until Quit() or the window closes; `beforeFrame` runs first each frame (the script runner).
    int Run(const std::function<void()>& beforeFrame = {});
    void Quit(int code = 0);
    bool QuitRequested() const { return quit_; }
    // Advances game time by whole fixed steps as fast as possible (headless tests and the battle sandbox).
    void RunFor(float gameSeconds);
    void RunUntil(const std::function<bool()>& done, float maxGameSeconds);

    Backend* backend() const { return backend_.get(); }
    const EngineOptions& options() const { return options_; }
    const std::string& DataDir() const { return dataDir_; }
    bool IsHeadless() const { return options_.headless || options_.noBackend; }
    float FrameDelta() const;  // the real time one frame stands for in fixed-time and headless modes

private:
    Engine() = default;
    void PaceFrame(std::chrono::steady_clock::time_point frameStart) const;
    EngineOptions options_;
    std::unique_ptr<Backend> backend_;
    std::string dataDir_;
    float accumulator_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool initialized_ = false;
};

}  // namespace engine
