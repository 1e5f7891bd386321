/*
 * Sets up the engine's services and then drives the game frame by frame. Init chooses folders,
 * store, seed, sound mode and backend; Frame advances input, fixed steps, updates, routines, loads
 * and drawing in one set order. Run, RunFor and RunUntil are loops around Frame that differ in
 * where the time step comes from and when they stop. Quitting is a flag these loops test between
 * frames, so a frame under way finishes.
 */
#include "platform/Engine.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/audio/SoundLoader.h"
#include "platform/net/HttpClient.h"
#include "platform/store/PlayerPrefs.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebLoop.h"
#endif

namespace fs = std::filesystem;

namespace engine {
namespace {

// Relies on Linux's /proc; where the link can't be read the result is an empty path, and the
// caller then leaves out the folders beside the program.
fs::path ExeDir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p.parent_path();
}

fs::path FindPackagedAssets() {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("TRENCHLINE_ASSETS")) candidates.emplace_back(env);
    fs::path exe = ExeDir();
    if (!exe.empty()) {
        candidates.push_back(exe / "assets");
        candidates.push_back(exe / ".." / "assets");
    }
#ifdef TRENCHLINE_SOURCE_ASSETS
    candidates.emplace_back(TRENCHLINE_SOURCE_ASSETS);
#endif
#ifdef TRENCHLINE_INSTALL_ASSETS
    candidates.emplace_back(TRENCHLINE_INSTALL_ASSETS);
#endif
    // The first candidate that holds a Config folder or FORMATS.md wins, so the environment
    // variable goes before the folders beside the program. If none qualifies, the last candidate
    // is returned unchecked.
    for (auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c / "Config", ec) || fs::is_regular_file(c / "FORMATS.md", ec))
            return fs::weakly_canonical(c, ec);
    }
    return candidates.empty() ? fs::path("assets") : candidates.back();
}

// A variable set to empty text counts as unset. With XDG_DATA_HOME=/x the result is /x/trenchline;
// without it, $HOME/.local/share/trenchline; without HOME, a folder under the temporary directory.
fs::path XdgDir(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) return fs::path(v) / "trenchline";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / fallback / "trenchline";
    return fs::temp_directory_path() / "trenchline";
}

}  // namespace

Engine& Engine::Get() {
    static Engine e;
    return e;
}

float Engine::FrameDelta() const {
    if (options_.fixedTime) return 1.0f / 60.0f;
    return Time::fixedDeltaTime;
}

bool Engine::Init(const EngineOptions& options, std::string& error) {
    options_ = options;
    quit_ = false;
    exitCode_ = 0;
    accumulator_ = 0;
    Time::Reset();

    dataDir_ = options.dataDir.empty() ? XdgDir("XDG_DATA_HOME", ".local/share").string() : options.dataDir;
    std::error_code ec;
    // An in-memory store also means no data folder is created and no log file is opened.
    if (options.storePath != ":memory:") fs::create_directories(dataDir_, ec);
    if (!options.noBackend && options.storePath != ":memory:") Log::SetFile((fs::path(dataDir_) / "trenchline.log").string());

    std::vector<fs::path> roots;
    if (!options.assetsOverlay.empty()) {
        if (!fs::is_directory(options.assetsOverlay, ec)) {
            error = "--assets: \"" + options.assetsOverlay + "\" is not a folder";
            return false;
        }
        roots.emplace_back(options.assetsOverlay);
    }
    roots.push_back(FindPackagedAssets());
    Resources::SetRoots(roots);
    fs::path cache = XdgDir("XDG_CACHE_HOME", ".cache");
    // create_directories returns false for a folder that already exists, so the error code is
    // tested instead of the result. The cache folder is set only once it is known to exist.
    if (fs::create_directories(cache, ec); !ec || fs::is_directory(cache, ec)) Resources::SetCacheDir(cache);

    std::string storePath = options.storePath.empty() ? (fs::path(dataDir_) / "prefs.sqlite").string() : options.storePath;
    // Emptying the open store is allowed only if it is itself in memory, reports no problem and
    // has nothing unsaved; otherwise a new store is opened.
    if (options.reuseMemoryStore && storePath == ":memory:" && PlayerPrefs::Store().Path() == ":memory:" &&
        PlayerPrefs::Store().Problem().kind == SaveProblem::Kind::None && PlayerPrefs::Store().UnsavedChanges() == 0)
        PlayerPrefs::DeleteAll();
    else
        PlayerPrefs::Use(PreferenceStore::Open(storePath));

    // seedGiven decides, not the value, so an explicit seed of 0 is used as it stands.
    uint64_t seed = options.seedGiven ? options.seed
                                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);
    World::Get().SetUnwatched(options.unwatched);

    // Nothing plays headless, so no sound is made there; a window gets its sounds made after its first frame.
    SoundLoader::Stop();
    SoundLoader::SetMode(options.headless ? SoundLoader::Mode::Off
                                          : options.noBackend ? SoundLoader::Mode::Now : SoundLoader::Mode::Worker);

    // The previous backend is destroyed before another is created, so two never exist at once.
    backend_.reset();
    if (!options.noBackend) {
        backend_ = options.headless ? CreateHeadlessBackend() : CreateSdlBackend();
        BackendOptions bo;
        bo.headless = options.headless;
        bo.audio = !options.headless;
        bo.windowWidth = options.windowWidth;
        bo.windowHeight = options.windowHeight;
        if (options.headless && options.windowGiven) {
            // A phone-sized twin of the window: screenshots at that size, letterboxed as the window would be.
            bo.shotWidth = options.windowWidth;
            bo.shotHeight = options.windowHeight;
        }
        if (!backend_->Init(bo, error)) {
            backend_.reset();
            return false;
        }
    }
    initialized_ = true;
    return true;
}

void Engine::InitForTests(uint64_t seed) {
    EngineOptions o;
    o.noBackend = true;
    o.headless = true;
    o.storePath = ":memory:";
    o.seed = seed;
    o.seedGiven = true;
    o.dataDir = (fs::temp_directory_path() / "trenchline-tests").string();
    // Leftovers of an earlier test are cleared before Init, so each test starts with an empty
    // world, no routines and fresh input.
    World::Get().DestroyAll();
    Routines::Clear();
    CameraShaker::Instance().Clear();
    Input::Reset();
    Audio::SetDevice(nullptr);
    std::string error;
    Get().Init(o, error);
    // Init has just chosen Off, because it tests headless before noBackend, so this has to follow
    // it. The same goes for the cache folder below, which replaces the one Init set.
    SoundLoader::SetMode(SoundLoader::Mode::Now);  // tests look at the samples
    Resources::SetCacheDir(fs::temp_directory_path() / "trenchline-tests-cache");
    std::error_code ec;
    fs::create_directories(Resources::CacheDir(), ec);
}

void Engine::Shutdown() {
    SoundLoader::Stop();
    // Objects go while the backend still exists, so code that runs on their destruction can still
    // reach it through backend().
    World::Get().DestroyAll();
    Routines::Clear();
    if (backend_) backend_->Shutdown();
    backend_.reset();
    Audio::SetDevice(nullptr);
    Log::SetFile("");
    World::Get().SetUnwatched(false);
    initialized_ = false;
}

// Presses and releases fed by PollEvents, or by Run's beforeFrame, stay visible until
// Input::BeginFrame at the very end. Moving that call earlier would hide them from the updates and
// routines of this frame.
void Engine::Frame(float realDelta) {
    ++Time::frameCount;
    if (backend_) backend_->PollEvents();
    if (backend_ && backend_->QuitRequested()) quit_ = true;
    if (Input::GetKeyDown(Key::F11) && backend_) backend_->ToggleFullscreen();
    if (Input::GetMouseButtonDown(0)) UIInput::PointerDown(Canvas::ScreenToCanvas(Input::mousePosition()));
    if (Input::GetMouseButtonUp(0)) UIInput::PointerUp(Canvas::ScreenToCanvas(Input::mousePosition()));

    // The scale is read once, so a change made during the frame counts from the next one.
    float scale = Time::timeScale;
    float scaled = realDelta * scale;
    Time::unscaledDeltaTime = realDelta;
    Time::unscaledTime += realDelta;

    auto& world = World::Get();
    world.RunPendingStarts();
    accumulator_ += scaled;
    int steps = 0;
    const float eps = 1e-5f;
    // Scaled time is saved up and spent in whole fixed steps. If the step were 0.02 s, a frame of
    // 0.05 s would run two and leave 0.01 s for later. A frame may thus run no step or several,
    // all seeing the same input flags. The tolerance keeps rounding from delaying a step that is
    // due.
    while (accumulator_ + eps >= Time::fixedDeltaTime && steps < 16) {
        // Code called from a fixed step reads the step's length from deltaTime; the frame's own
        // value is put in place after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        // Repeated for each step, so that a component added during one step is started before its
        // first FixedUpdate in the next.
        world.RunPendingStarts();
        world.FixedUpdateAll();
        ++Time::fixedStepCount;
        accumulator_ -= Time::fixedDeltaTime;
        world.FlushDestroyed(0.0f);
        ++steps;
    }
    // The tolerance can let the last step take slightly more than was saved, leaving a tiny
    // negative rest.
    if (accumulator_ < 0) accumulator_ = 0;
    if (steps == 16) accumulator_ = 0;  // never spiral after a long stall

    Time::deltaTime = scaled;
    Time::time += scaled;
    world.RunPendingStarts();
    world.UpdateAll();
    Routines::Step(scaled, realDelta, scale == 0.0f);
    CameraShaker::Instance().Update(scaled);
    // Audio gets real time, so it keeps advancing while timeScale is 0.
    Audio::Device().Update(realDelta);
    world.FlushDestroyed(scaled);
    // Scene changes wait until the update walk and the routines are done, so no object's Update
    // has its scene replaced under it.
    SceneManager::ProcessPendingLoad();
    HttpClient::GetInstance().Poll();
    SoundLoader::Poll();
    if (backend_) backend_->Render();
    // Sounds are made once the first frame is on screen, never before it.
    SoundLoader::Begin();
    Input::BeginFrame();
}

void Engine::PaceFrame(std::chrono::steady_clock::time_point frameStart) const {
    using namespace std::chrono;
    // Without a backend the period is 0 and the function returns, which is what makes the later
    // uses of backend_ valid.
    const float period = backend_ ? backend_->DisplayPeriod() : 0.0f;
    if (period <= 0.0f) return;
    const auto length = duration_cast<steady_clock::duration>(duration<float>(period));
    const auto spent = steady_clock::now() - frameStart;
    // With vsync the present has already waited, unless the frame came back far too soon (a hidden or
    // minimised window does not wait): then, as without vsync, the frame is held to the display's rate.
    if (backend_->PresentWaitsForDisplay() && spent >= length / 2) return;
    // For a 60 Hz display the length is about 16.7 ms. A frame that took 5 ms sleeps some 11.7 ms,
    // with or without vsync; one that took 10 ms sleeps only without vsync.
    if (spent < length) std::this_thread::sleep_for(length - spent);
}

int Engine::Run(const std::function<void()>& beforeFrame) {
#ifdef __EMSCRIPTEN__
    web::RunBrowserLoop([this, beforeFrame](float dt) {
        if (beforeFrame) beforeFrame();
        if (!quit_) Frame(dt);
        return !quit_;
    }, options_.fixedTime || options_.headless ? FrameDelta() : 0.0f);
    return exitCode_;
#endif
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool paced = !options_.headless && !options_.fixedTime;
    while (!quit_) {
        if (beforeFrame) beforeFrame();
        // beforeFrame may itself call Quit, and then no further frame must run.
        if (quit_) break;
        float dt = FrameDelta();
        if (paced) {
            auto now = clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // After a 2 s stall the game moves on by only 0.1 s of real time instead of jumping.
            if (dt > 0.1f) dt = 0.1f;
        }
        Frame(dt);
        // The first frame is not held back: what follows it (the start-up report, the sounds' worker) starts
        // as soon as it is on screen.
        if (paced && Time::frameCount > 1) PaceFrame(last);
    }
    return exitCode_;
}

void Engine::Quit(int code) {
    quit_ = true;
    exitCode_ = code;
}

void Engine::RunFor(float gameSeconds) {
    double end = Time::time + gameSeconds;
    // Game time stands still while timeScale is 0, so the number of frames is bounded too: 1 s at
    // a step of 0.02 s allows 50 * 4 + 100 = 300 frames. The factor 4 leaves room for slowed time.
    long long guard = static_cast<long long>(gameSeconds / Time::fixedDeltaTime) * 4 + 100;
    while (Time::time + 1e-6 < end && guard-- > 0 && !quit_) Frame(Time::fixedDeltaTime);
}

void Engine::RunUntil(const std::function<bool()>& done, float maxGameSeconds) {
    // The limit counts frames, not elapsed game time, so a slowed game covers less than
    // maxGameSeconds. The condition is tested before each frame; if it already holds, none runs.
    long long guard = static_cast<long long>(maxGameSeconds / Time::fixedDeltaTime) + 1;
    while (!done() && guard-- > 0 && !quit_) Frame(Time::fixedDeltaTime);
}

}  // namespace engine
