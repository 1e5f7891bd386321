/*
 * Plays a batch of campaigns one after another and prints their results. The command checks its
 * options, derives a seed for each run and hands it to PlayRun, which sets the engine up, starts a
 * campaign, lets Drive step it to an outcome and tears the engine down again. Drive advances frame
 * by frame and passes control to the handler of the live scene, which reports back through the
 * shared SimRun. The finished reports are printed as they come and totalled at the end.
 */
#include "app/simulate/Simulation.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>

#include "app/EngineReset.h"
#include "app/GameRegistry.h"
#include "app/sandbox/BattleSandbox.h"
#include "app/simulate/SceneHandler.h"
#include "battle/GameManager.h"
#include "campaign/PlayerRunData.h"
#include "campaign/SceneMaster.h"
#include "campaign/generals/General.h"
#include "campaign/generals/NewRun.h"
#include "campaign/generals/Promotion.h"
#include "events/EventQueueManager.h"
#include "meta/AchievementManager.h"
#include "meta/stats/StatisticsServer.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// Several fixed steps per frame, as the battle sandbox plays: the game runs in fixed steps whatever the
// frame length, and longer frames only save per-frame work.
constexpr float kFrameSeconds = engine::Time::fixedDeltaTime * 4;


// Without --seed: one from the clock, printed so that the runs can be played again.
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The SplitMix64 step: neighbouring inputs give outputs that look unrelated. Each operation can be
// undone, so two different inputs never share an output.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Plays the run under way until it ends.
void Drive(SimRun& run, int index, std::string& note) {
    const SceneHandlerTable& table = SceneHandlers();
    auto& eng = engine::Engine::Get();
    std::string live;
    engine::Ref<SceneMaster> liveMaster;
    std::unique_ptr<SceneHandler> handler;
    float sinceOpened = 0;
    while (!run.Finished()) {
        eng.Frame(kFrameSeconds);
        run.Tick(kFrameSeconds);
        // A scene opened: another name, or the same scene built again (its scene master is a new one).
        const std::string& active = engine::SceneManager::ActiveScene();
        // A reload keeps the scene's name, so the name alone would miss it. An empty reference
        // while a master exists means that the remembered one is gone, or that none was there when
        // the scene was first noticed.
        const bool rebuilt = !liveMaster && SceneMaster::instance;
        if (active != live || rebuilt) {
            // A reopened scene starts over: a new handler without the old one's flags, and a
            // settling time counted from 0, so that the bot waits for the opening transition
            // again.
            live = active;
            liveMaster = SceneMaster::instance;
            sinceOpened = 0;
            run.NoteProgress();
            auto it = table.find(live);
            handler = it == table.end() ? nullptr : it->second();
            if (!handler) engine::Log::Warning("simulate: no bot plays the scene \"" + live + "\"");
        } else {
            sinceOpened += kFrameSeconds;
        }
        if (handler) handler->Step(run, sinceOpened);
        // Tested after the handler's step, so an ending reached in this very frame stands. IsStuck
        // catches 600 s without progress; the second limit, 6 * 3600 = 21600 s of game time, stops
        // a run that keeps making progress but never ends.
        if (!run.Finished() && (run.IsStuck() || run.GameSeconds() > Simulation::MAX_RUN_SECONDS)) {
            // With no handler nobody else could have named the cause.
            if (!handler) run.SetBlocker("no bot plays the scene \"" + live + "\"");
            run.Finish(SimRun::Outcome::Stuck, SimRun::StoredFigures());
        }
    }
    // Won and lost runs leave the note empty, and the command prints a note only when it has text.
    if (run.GetOutcome() != SimRun::Outcome::Stuck) return;
    note = "simulate: run " + std::to_string(index) + " stuck in \"" + live + "\" on day " +
           std::to_string(run.GetFigures().day) + " after " + std::to_string(static_cast<long>(run.GameSeconds())) +
           " s of game time" + (run.Blocker().empty() ? "" : ": " + run.Blocker());
    engine::Log::Error(note);
}

}  // namespace

uint64_t Simulation::RunSeed(uint64_t seed, int index) {
    // Never 0: the engine reads a zero seed as "from the clock" in some paths.
    const uint64_t s = Mix(Mix(seed) ^ static_cast<uint64_t>(index));
    return s == 0 ? 1 : s;
}

std::optional<RunReport> Simulation::PlayRun(const SimulateOptions& options, int index, uint64_t seed,
                                             SimFailure& failure) {
    // Clears what an earlier call may have left; `error` below is the message itself, so whatever
    // is written to it reaches the caller.
    failure = {};
    std::string& error = failure.message;
    engine::EngineOptions o;
    o.noBackend = true;
    o.headless = true;
    o.assetsOverlay = options.assets;
    o.seed = seed;
    o.seedGiven = true;
    if (options.dataDir.empty()) {
        o.storePath = ":memory:";
        o.dataDir = (fs::temp_directory_path() / "trenchline-simulate").string();
    } else {
        // The store path keeps its default here; only the in-memory case sets it.
        o.dataDir = options.dataDir;
    }
    engine::Log::SetQuiet(options.quiet);
    ResetEngineState();
    auto& eng = engine::Engine::Get();
    if (!eng.Init(o, error)) return std::nullopt;
    // A data folder holds the store of the last run: each run starts from nothing, as a new player.
    engine::PlayerPrefs::DeleteAll();
    AchievementManager::GetInstance().ResetSession();
    // The bot's runs are no player's: they post no statistics, whatever the settings file says.
    StatisticsServer::Options upload = StatisticsServer::GetOptions();
    // Only this field changes; the other upload options go back as they were read.
    upload.suppressed = true;
    StatisticsServer::SetOptions(upload);
    RegisterGame();

    std::optional<RunReport> report;
    // The table is read from this run's assets (an overlay may differ from the last run's).
    General::Reset();
    const int generals = static_cast<int>(General::GetAll().size());
    PlayerRunData::SetPromotion(options.promotion);
    // The range is known only once the table has been read. With 4 generals 0 to 3 pass; with an
    // empty table every number is refused, and the message says that the table could not be read.
    if (options.general < 0 || options.general >= generals) {
        failure.refused = true;
        error = "--general: " + std::to_string(options.general) + " is not a general (" +
                (generals > 0 ? "0 to " + std::to_string(generals - 1) : std::string("the generals' table could not be read")) +
                ")";
    } else if (!NewRun::Start(options.general, NewRun::Locks::Ignored)) {
        error = "the run under general " + std::to_string(options.general) + " could not start";
    } else if (!engine::SceneManager::Exists(GameManager::SCENE_NAME)) {
        error = std::string("the battle scene \"") + GameManager::SCENE_NAME + "\" is not part of this build";
    } else {
        engine::SceneManager::LoadScene(GameManager::SCENE_NAME, true);
        SimRun run;
        std::string note;
        Drive(run, index, note);
        // The only place that fills the report. The branches above leave it empty, which tells the
        // caller to look at the failure instead.
        report = RunReport{index, seed, options.general, options.promotion, run.GetOutcome(), run.GetFigures(), note,
                           run.Tallies()};
    }
    // Refused and failed starts come through here too, so the engine is shut down before the
    // caller goes on.
    ResetEngineState();
    eng.Shutdown();
    return report;
}

std::string Simulation::FormatRun(const RunReport& r) {
    std::ostringstream s;
    s << "run " << r.index << " seed " << r.seed << " general " << r.general << " promotion " << r.promotion
      << " day " << r.figures.day << " outcome " << SimRun::OutcomeName(r.outcome) << " health " << r.figures.health
      << " money " << r.figures.money;
    return s.str();
}

std::string Simulation::FormatSummary(const std::vector<RunReport>& reports) {
    int won = 0, lost = 0, stuck = 0;
    long days = 0;
    std::map<int, int> lostOn;
    for (const RunReport& r : reports) {
        days += r.figures.day;
        switch (r.outcome) {
            case SimRun::Outcome::Won: ++won; break;
            case SimRun::Outcome::Lost:
                ++lost;
                ++lostOn[r.figures.day];
                break;
            // Any outcome other than won or lost counts as stuck, so the three counts add up to
            // the number of runs.
            default: ++stuck; break;
        }
    }
    const size_t n = reports.size();
    std::ostringstream s;
    // Fixed notation with 3 decimals for the win rate, so 1 win in 20 prints as 0.050. The
    // precision of 2 set next holds for the mean day and for the tally means further down.
    s.setf(std::ios::fixed);
    s.precision(3);
    s << "summary runs " << n << " won " << won << " lost " << lost << " stuck " << stuck << " winrate "
      << (n ? static_cast<double>(won) / static_cast<double>(n) : 0.0);
    s.precision(2);
    s << " meanday " << (n ? static_cast<double>(days) / static_cast<double>(n) : 0.0) << "\n";
    // The map is ordered, so days come out ascending, with one # for each run lost on that day.
    for (auto [day, count] : lostOn) s << "lost day " << day << " runs " << count << " " << std::string(count, '#') << "\n";
    std::map<std::string, int64_t> totals;
    for (const RunReport& r : reports)
        for (const auto& [name, amount] : r.tallies) totals[name] += amount;
    // Dividing by n needs no zero check here: totals has entries only if there was at least one
    // report.
    for (const auto& [name, total] : totals)
        s << "total " << name << " " << total << " mean " << static_cast<double>(total) / static_cast<double>(n) << "\n";
    return s.str();
}

int RunSimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    const std::string prefix = "trenchline simulate: ";
    if (!options.dataDir.empty() && IsPlayersDataDir(options.dataDir)) {
        err << prefix << "--data-dir: \"" << options.dataDir
            << "\" is where the player's own game is kept; the simulator never touches it\n";
        return 2;
    }
    // With an error code is_directory answers false for a path it cannot examine, instead of
    // throwing.
    std::error_code ec;
    if (!options.assets.empty() && !fs::is_directory(options.assets, ec)) {
        err << prefix << "--assets: \"" << options.assets << "\" is not a folder\n";
        return 2;
    }
    if (options.runs < 1) {
        err << prefix << "--runs: " << options.runs << " is not a number of runs (at least 1)\n";
        return 2;
    }
    if (options.promotion < Promotion::MIN_LEVEL || options.promotion > Promotion::MAX_LEVEL) {
        err << prefix << "--promotion: " << options.promotion << " is not a promotion level (" << Promotion::MIN_LEVEL
            << " to " << Promotion::MAX_LEVEL << ")\n";
        return 2;
    }
    // A given seed of 0 is kept, as only an absent one falls back to the clock. It is fixed once,
    // before the loop, so the whole batch can be repeated from the printed number.
    const uint64_t seed = options.seed.value_or(ClockSeed());
    std::vector<RunReport> reports;
    for (int i = 1; i <= options.runs; ++i) {
        if (options.progress) err << "\rsimulate: run " << i << "/" << options.runs << std::flush;
        SimFailure failure;
        auto report = Simulation::PlayRun(options, i, Simulation::RunSeed(seed, i), failure);
        // The first run that cannot be set up ends the batch without a summary; the lines of
        // earlier runs are already out.
        if (!report) {
            if (options.progress) err << "\n";
            if (failure.refused) {
                err << prefix << failure.message << "\n";
                return 2;
            }
            err << prefix << "run " << i << ": " << failure.message << "\n";
            return 1;
        }
        // The header once the options have been taken (the general is checked against the table by the run).
        if (i == 1)
            out << "simulate seed " << seed << " runs " << options.runs << " general " << options.general
                << " promotion " << options.promotion << "\n";
        // The progress line has no line end of its own, so the note needs one in front to start on
        // a fresh line.
        if (!report->note.empty()) err << (options.progress ? "\n" : "") << report->note << "\n";
        // Flushed per run, so a long batch can be followed through a pipe.
        out << Simulation::FormatRun(*report) << "\n" << std::flush;
        reports.push_back(*report);
    }
    if (options.progress) err << "\n";
    out << Simulation::FormatSummary(reports);
    out.flush();
    // Stuck or lost runs do not matter here; only output that could not be written turns the code
    // into 1.
    return out ? 0 : 1;
}
