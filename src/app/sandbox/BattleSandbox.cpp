#include "app/sandbox/BattleSandbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "app/EngineReset.h"
#include "app/GameRegistry.h"
#include "app/sandbox/SandboxLog.h"
#include "battle/BattleContextRelay.h"
#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerRunData.h"
#include "effects/Relic.h"
#include "events/BossVictoryDialogueEvent.h"
#include "events/CallbackEvent.h"
#include "events/EventQueueManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/SettingsDialog.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A turn whose playback runs this long is stuck (an event that never ends); the battle stops there.
constexpr float MAX_PLAYBACK_TIME = 600.0f;
// The end routine waits 1 s, then pays out, damages the general and decides: far below this.
constexpr float MAX_END_TIME = 600.0f;

// Where the game keeps the player's own store when no --data-dir is given.
fs::path PlayersDataDir() {
    if (const char* v = std::getenv("XDG_DATA_HOME"); v && *v) return fs::path(v) / "trenchline";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / "trenchline";
    return fs::temp_directory_path() / "trenchline";
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

json StoreContents() {
    json out = json::object();
    for (const auto& e : engine::PlayerPrefs::Store().All()) {
        switch (e.type) {
            case engine::PreferenceStore::Entry::Type::Int: out[e.key] = e.i; break;
            case engine::PreferenceStore::Entry::Type::Float:
                out[e.key] = e.f;
                SandboxLog::RoundFloats(out[e.key]);
                break;
            case engine::PreferenceStore::Entry::Type::String: out[e.key] = e.s; break;
        }
    }
    return out;
}

// The run's figures as the result reports them.
json RunFigures() {
    // A battle stopped before its outcome still reports what it cost.
    PlayerRunData::SettleBattleResults();
    return {{"money", PlayerRunData::GetMoney()},
            {"generalHealth", PlayerRunData::GetHealth()},
            {"lostHealth", PlayerRunData::GetLostHealth()},
            {"squadSize", PlayerRunData::GetSquadSize()},
            {"squadSizeUpgrades", PlayerRunData::GetSquadSizeUpgrades()},
            {"allyDeaths", PlayerRunData::GetAllyDeaths()},
            {"enemyDeaths", PlayerRunData::GetEnemyDeaths()},
            {"store", StoreContents()}};
}

bool BossVictoryQueued() {
    for (auto& e : EventQueueManager::GetInstance()->eventQueue)
        if (dynamic_cast<BossVictoryDialogueEvent*>(e.get())) return true;
    return false;
}

// Stands between the event queue and the controller while the sandbox plays: the outcome calls pass through
// the sandbox's watchers, the squad-upgrade dialogue closes at once, everything else goes straight on.
class OutcomeWatch : public BattleContextRelay {
public:
    explicit OutcomeWatch(GameManager* game) : BattleContextRelay(game), game_(game) {
        EventQueueManager::GetInstance()->SetContext(this);
    }
    ~OutcomeWatch() override {
        // The controller clears the queue's battle when its scene goes; only put back what is still ours.
        auto* queue = EventQueueManager::GetInstance();
        if (queue->GetContext() == this) queue->SetContext(game_.Get());
    }
    OutcomeWatch(const OutcomeWatch&) = delete;
    OutcomeWatch& operator=(const OutcomeWatch&) = delete;

    // Run in place of the controller's own calls; they pass them on through `inner`.
    std::function<void()> decide, won;

    void DecideBattleOutcome() override { decide ? decide() : inner->DecideBattleOutcome(); }
    void TriggerBattleWon() override { won ? won() : inner->TriggerBattleWon(); }
    // No one is there to tap: a dialogue that waits for a tap is closed as soon as it opens.
    bool ShowSquadUpgradeDialogue(CallbackEvent* evt) override {
        if (evt) evt->Callback();
        return true;
    }

private:
    engine::Ref<GameManager> game_;
};

// One sandbox battle from scene start to outcome.
class SandboxBattle {
public:
    explicit SandboxBattle(const SandboxSetup& setup) : setup_(setup) {}

    bool Prepare(SandboxFailure& failure);
    json Play();

private:
    void Step();
    bool Alive() const { return game_ && grid_; }
    bool PlayQueue(float maxSeconds);
    bool PlaceArmies(SandboxFailure& failure);
    void OpenTurn();
    void CloseTurn();
    json Survivors();
    void TakeOverOutcome();
    json Result(const json& figures);

    const SandboxSetup& setup_;
    engine::Ref<GameManager> game_;
    engine::Ref<GridManager> grid_;
    std::unique_ptr<SandboxLog> log_;
    std::unique_ptr<OutcomeWatch> watch_;

    json startEvents_ = json::array();
    json turns_ = json::array();
    json endEvents_ = json::array();
    json turn_;  // the turn being played, pushed to turns_ once its playback is over
    bool turnOpen_ = false;
    int recordedTurn_ = 0;
    bool fighting_ = false;

    std::string outcome_;  // "won", "lost" or "unfinished" once known
    json figures_;
    bool alliedLost_ = false, enemyLost_ = false;
    json survivors_ = json::array();
};

// The battle runs in fixed steps whatever the frame length; frames of several steps only save the
// per-frame work of drawing-side components (the log is the same to the byte).
constexpr float kFrameSeconds = engine::Time::fixedDeltaTime * 8;

void SandboxBattle::Step() {
    engine::Engine::Get().Frame(kFrameSeconds);
    if (log_ && Alive()) log_->NoteNewUnits();
}

bool SandboxBattle::PlayQueue(float maxSeconds) {
    auto* queue = EventQueueManager::GetInstance();
    const int maxSteps = static_cast<int>(maxSeconds / kFrameSeconds) + 1;
    for (int i = 0; i < maxSteps && Alive() && !queue->IsEmpty(); ++i) Step();
    return queue->IsEmpty();
}

bool SandboxBattle::Prepare(SandboxFailure& failure) {
    // The run around the battle, as the campaign would have left it in the store.
    PlayerRunData::SetDay(setup_.day);
    PlayerRunData::SetPromotion(setup_.promotion);
    const int32_t maxHealth = PlayerRunData::GetMaxHealth();
    const int32_t health = setup_.generalHealth.value_or(maxHealth);
    if (health > maxHealth) {
        failure.kind = SandboxFailure::Kind::Setup;
        failure.message = "generalHealth: " + std::to_string(health) + " is above the general's maximum health (" +
                          std::to_string(maxHealth) + " at promotion " + std::to_string(setup_.promotion) + ")";
        return false;
    }
    PlayerRunData::SetHealth(health);
    PlayerRunData::SetMoney(setup_.money);
    PlayerRunData::DeleteSquadSizeUpgrades();
    PlayerRunData::AddSquadSizeUpgrades(setup_.squadSizeUpgrades);
    PlayerRunData::SetMapNodeType(setup_.mapNodeType);
    PlayerRunData::SetRelics(Unit::TEAM_ALLY, setup_.relics);

    if (!engine::SceneManager::Exists(GameManager::SCENE_NAME)) {
        failure.message = std::string("the battle scene \"") + GameManager::SCENE_NAME + "\" is not part of this build";
        return false;
    }
    engine::SceneManager::LoadScene(GameManager::SCENE_NAME, true);
    game_ = GameManager::instance;
    grid_ = GridManager::instance;
    if (!Alive()) {
        failure.message = "the battle scene has no board or no controller";
        return false;
    }
    // The setup is the army: the controller restores nothing from the store, builds no formation and opens
    // no planning phase of its own (no placement routines, highlights or tutorial), and the headless battle
    // plays no music. The board is built as the scene's start builds it.
    game_->sceneSetup = false;
    grid_->CreateGrid();
    PlayerRunData::Initialize();
    log_ = std::make_unique<SandboxLog>(grid_.Get());
    log_->Attach();
    log_->WriteEventsTo(&startEvents_);
    log_->SetBeforeEvent([this] {
        // A turn's record opens with its first event: the board's list is still in the order the turn ran.
        if (fighting_ && Alive() && game_->turnCount > recordedTurn_) OpenTurn();
    });
    TakeOverOutcome();
    // The army as a planning phase would leave it.
    return PlaceArmies(failure);
}

void SandboxBattle::TakeOverOutcome() {
    watch_ = std::make_unique<OutcomeWatch>(game_.Get());
    // The result is read when the outcome is decided: a defeat deletes the run right there, so its figures
    // are taken just before; a flawless boss battle is won only once its squad upgrade has been granted.
    watch_->decide = [this, game = watch_->inner] {
        json before = RunFigures();
        game->DecideBattleOutcome();
        if (!outcome_.empty()) return;
        if (before["generalHealth"].get<int>() <= 0) {
            outcome_ = "lost";
            figures_ = std::move(before);
        } else if (!BossVictoryQueued()) {
            outcome_ = "won";
            figures_ = RunFigures();
        }
    };
    watch_->won = [this, game = watch_->inner] {
        game->TriggerBattleWon();
        if (!outcome_.empty()) return;
        outcome_ = "won";
        figures_ = RunFigures();
    };
}

bool SandboxBattle::PlaceArmies(SandboxFailure& failure) {
    GameManager* game = game_.Get();
    // The side's relics first: a unit's start step asks its side what it holds.
    for (Relic::ID r : setup_.relics) game->alliedTeam->AddRelic(r);
    std::vector<std::pair<Unit*, std::optional<int32_t>>> placed;
    for (const auto* army : {&setup_.allies, &setup_.enemies}) {
        const bool allies = army == &setup_.allies;
        for (size_t i = 0; i < army->size(); ++i) {
            const SandboxUnit& u = (*army)[i];
            Unit* unit = allies ? game->Planning().AddAlliedUnit(u.type, u.cell) : game->Planning().AddEnemyUnit(u.type, u.cell);
            if (!unit) {
                failure.message = std::string("the board could not make ") + (allies ? "allies[" : "enemies[") +
                                  std::to_string(i) + "] (" + std::string(UnitDescription::GetTypeName(u.type)) + ")";
                return false;
            }
            placed.emplace_back(unit, u.health);
        }
    }
    log_->NoteNewUnits();

    engine::World::Get().RunPendingStarts();
    for (auto& [unit, health] : placed) {
        if (!unit || !health) continue;
        unit->SetHealth(std::clamp(*health, 1, unit->GetMaxHealth()));
        unit->RefreshGauge();
    }
    game->OnUnitPlacementChanged();
    return true;
}

void SandboxBattle::OpenTurn() {
    recordedTurn_ = game_->turnCount;
    json order = json::array();
    for (auto& u : grid_->GetGridUnits())
        if (!Unit::IsGone(u)) order.push_back(log_->IdOf(u.Get()));
    turn_ = {{"turn", recordedTurn_}, {"order", std::move(order)}, {"events", json::array()}};
    turnOpen_ = true;
    log_->WriteEventsTo(&turn_["events"]);
}

void SandboxBattle::CloseTurn() {
    turn_["units"] = log_->BoardUnits();
    turns_.push_back(std::move(turn_));
    turn_ = json();
    turnOpen_ = false;
    log_->WriteEventsTo(nullptr);
}

json SandboxBattle::Survivors() {
    // As the end routine counts them: alive and not sandbags, allies first, each side in board order.
    json out = json::array();
    for (int team : {Unit::TEAM_ALLY, Unit::TEAM_ENEMY}) {
        auto list = grid_->GetGridUnits();
        for (auto& u : list)
            if (Unit::IsAlive(u) && u->team == team && u->GetUnitType() != UnitDescription::units::SANDBAGS)
                out.push_back(log_->DescribeUnitState(*u.Get()));
    }
    return out;
}

json SandboxBattle::Result(const json& figures) {
    json r = figures;
    r["outcome"] = outcome_;
    r["alliedLost"] = alliedLost_;
    r["enemyLost"] = enemyLost_;
    r["turns"] = Alive() ? game_->turnCount : recordedTurn_;
    r["survivors"] = survivors_;
    return r;
}

json SandboxBattle::Play() {
    auto* queue = EventQueueManager::GetInstance();

    PlayQueue(MAX_PLAYBACK_TIME);
    if (Alive()) {
        game_->NextDay();
        PlayQueue(MAX_PLAYBACK_TIME);
    }
    json start = {{"seed", engine::Random::GetSeed()},
                  {"units", Alive() ? log_->BoardUnits() : json::array()},
                  {"events", std::move(startEvents_)}};

    // The turns, each computed by the controller at its own pace and played back to an empty queue.
    fighting_ = true;
    log_->WriteEventsTo(nullptr);
    float playback = 0.0f;
    while (Alive() && !game_->hasBattleEnded) {
        Step();
        if (!Alive()) break;
        if (!turnOpen_ && game_->turnCount > recordedTurn_) OpenTurn();
        if (!turnOpen_) continue;
        playback += kFrameSeconds;
        bool stuck = playback > MAX_PLAYBACK_TIME;
        if (!queue->IsEmpty() && !stuck) continue;
        if (stuck) engine::Log::Error("Battle sandbox: turn " + std::to_string(recordedTurn_) + " never finished playing");
        CloseTurn();
        playback = 0.0f;
        bool sideLost = game_->alliedTeam->HasLost() || game_->enemyTeam->HasLost();
        if (stuck || (recordedTurn_ >= setup_.maxTurns && !sideLost)) {
            outcome_ = "unfinished";
            break;
        }
    }
    if (turnOpen_) CloseTurn();
    fighting_ = false;

    // The end routine: survivors paid and counted against the general, then the outcome.
    if (Alive() && game_->hasBattleEnded && outcome_.empty()) {
        alliedLost_ = game_->alliedTeam->HasLost();
        enemyLost_ = game_->enemyTeam->HasLost();
        survivors_ = Survivors();
        log_->WriteEventsTo(&endEvents_);
        const int maxSteps = static_cast<int>(MAX_END_TIME / kFrameSeconds) + 1;
        for (int i = 0; i < maxSteps && Alive(); ++i) {
            if (!outcome_.empty() && queue->IsEmpty()) break;
            Step();
        }
        log_->WriteEventsTo(nullptr);
        if (outcome_.empty()) {
            engine::Log::Error("Battle sandbox: the battle ended but no outcome was decided");
            outcome_ = "unfinished";
        }
    }
    if (outcome_ == "unfinished" || figures_.is_null()) {
        if (survivors_.empty() && Alive()) survivors_ = Survivors();
        if (figures_.is_null()) figures_ = RunFigures();
    }

    json doc = {{"start", std::move(start)},
                {"turns", std::move(turns_)},
                {"end", {{"events", std::move(endEvents_)}}},
                {"result", Result(figures_)}};
    log_->Detach();
    return doc;
}


}  // namespace

bool IsPlayersDataDir(const std::string& dataDir) { return SameFolder(dataDir, PlayersDataDir()); }

std::optional<json> BattleSandbox::Run(const SandboxSetup& setup, const SandboxOptions& options,
                                       SandboxFailure& failure) {
    failure = {};
    engine::EngineOptions o;
    o.noBackend = true;
    o.headless = true;
    o.unwatched = true;
    o.assetsOverlay = options.assets;
    o.seed = options.seed.value_or(setup.seed);
    o.seedGiven = true;
    if (options.dataDir.empty()) {
        o.storePath = ":memory:";
        // Battle after battle in one process (tests, benchmarks): the empty store of the last one serves again.
        o.reuseMemoryStore = true;
        o.dataDir = (fs::temp_directory_path() / "trenchline-sandbox").string();
    } else {
        if (IsPlayersDataDir(options.dataDir)) {
            failure.kind = SandboxFailure::Kind::Options;
            failure.message = "--data-dir: \"" + options.dataDir +
                              "\" is where the player's own game is kept; the sandbox never touches it";
            return std::nullopt;
        }
        o.dataDir = options.dataDir;
    }

    std::error_code ec;
    if (!options.assets.empty() && !fs::is_directory(options.assets, ec)) {
        failure.kind = SandboxFailure::Kind::Options;
        failure.message = "--assets: \"" + options.assets + "\" is not a folder";
        return std::nullopt;
    }

    engine::Log::SetQuiet(options.quiet);
    ResetEngineState();
    auto& eng = engine::Engine::Get();
    std::string error;
    if (!eng.Init(o, error)) {
        failure.message = error;
        return std::nullopt;
    }
    // A data folder holds the sandbox's store from its last run: start from nothing.
    engine::PlayerPrefs::DeleteAll();
    if (options.soundsOff) SettingsDialog::SetSoundsEnabled(false);
    RegisterGame();
    RegisterUnitTemplates();

    std::optional<json> doc;
    {
        SandboxBattle battle(setup);
        if (battle.Prepare(failure)) doc = battle.Play();
        if (doc && options.leaveForExit && options.dataDir.empty()) return doc;
    }
    ResetEngineState();
    eng.Shutdown();
    return doc;
}

int RunSandboxCommand(const std::string& setupFile, const SandboxOptions& options) {
    const std::string prefix = "trenchline battle: " + setupFile + ": ";
    std::ifstream in(setupFile, std::ios::binary);
    if (!in) {
        std::cerr << prefix << "cannot read the setup file\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto setup = SandboxSetup::Parse(text.str(), error);
    if (!setup) {
        std::cerr << prefix << error << "\n";
        return 2;
    }
    SandboxFailure failure;
    SandboxOptions run = options;
    run.leaveForExit = options.dataDir.empty();
    auto doc = BattleSandbox::Run(*setup, run, failure);
    if (!doc) {
        const bool setupFault = failure.kind == SandboxFailure::Kind::Setup;
        std::cerr << (setupFault ? prefix : std::string("trenchline battle: ")) << failure.message << "\n";
        return failure.kind == SandboxFailure::Kind::Runtime ? 1 : 2;
    }
    std::cout << doc->dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
    std::cout.flush();
    const int code = std::cout ? 0 : 1;
    if (run.leaveForExit) {
        // Nothing left to write: the process ends here rather than take the world and its caches apart.
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
