/*
 * Runs one battle from the planning phase through automatic turns to a win, a defeat or a resumed
 * reward screen. Awake and Start set up the shared state (current instance, event queue, teams,
 * board), NextDay closes planning, and FixedUpdate then either advances the event queue or, when
 * it is empty, counts down to the next ProcessTurn. Deaths, money, damage to the general and the
 * end of the battle travel as queued events, so the next turn waits until they are through. The
 * run object holds what outlasts the battle: day, health, roster, relics and the results, which
 * are held from NextDay until they are settled or dropped. Leaving the scene is guarded by one
 * flag, so only the first route out takes effect.
 */
#include "battle/GameManager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "battle/GridManager.h"
#include "battle/IAPlayer.h"
#include "battle/MemoryRun.h"
#include "battle/PlacementRestore.h"
#include "battle/SlotBar.h"
#include "battle/Unit.h"
#include "campaign/rewards/RewardStep.h"
#include "effects/Relic.h"
#include "effects/relics/RelicRules.h"
#include "events/AnimationVFXFactory.h"
#include "events/BossVictoryDialogueEvent.h"
#include "events/DamageGeneralEvent.h"
#include "events/DeathEvent.h"
#include "events/DestroyGOEvent.h"
#include "events/EventQueueManager.h"
#include "events/GameSpeedManager.h"
#include "events/MoneyEvent.h"
#include "events/TeamDestroyedEvent.h"
#include "events/TriggerBattleEndEvent.h"
#include "events/TriggerBattleStartEvent.h"
#include "events/TurnEndEvent.h"
#include "meta/AchievementManager.h"
#include "meta/stats/StatisticsServer.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/World.h"
#include "presentation/MusicManager.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/hud/BattleWonOverlay.h"
#include "presentation/hud/DescriptionText.h"
#include "presentation/hud/PhaseIndicator.h"
#include "presentation/hud/RelicList.h"

// Awake sets instance and eventManager, Start sets gridManager. OnDestroy clears instance and
// gridManager again, so a later battle does not find pointers to this one.
GameManager* GameManager::instance = nullptr;
EventQueueManager* GameManager::eventManager = nullptr;
GridManager* GameManager::gridManager = nullptr;

namespace {

using Units = UnitDescription::units;
using Achievements = AchievementManager::ID;

// Ends the board's model step however ProcessTurn leaves.
struct ModelStepScope {
    // May be null; then neither the begin nor the end call is made.
    GridManager* grid;
    explicit ModelStepScope(GridManager* g) : grid(g) {
        if (grid) grid->BeginModelStep();
    }
    ~ModelStepScope() {
        if (grid) grid->EndModelStep();
    }
    // A copy would run the destructor a second time and end the step twice.
    ModelStepScope(const ModelStepScope&) = delete;
    ModelStepScope& operator=(const ModelStepScope&) = delete;
};

// The units of the list whose objects still exist, in list order. Raw pointers are safe for the length of
// one model step: objects are only freed when the step is over.
std::vector<Unit*> LiveUnits(const GridManager::UnitList& list) {
    // The result is a snapshot, so units may join or leave the board's list while a caller loops
    // over it. A unit added meanwhile is first seen by the next call.
    std::vector<Unit*> out;
    out.reserve(list.size());
    for (auto& u : list)
        if (!Unit::IsGone(u)) out.push_back(u.Get());
    return out;
}

const char* Bool(bool v) { return v ? "True" : "False"; }

MusicManager* Music() { return &MusicManager::GetInstance(); }

}  // namespace

// A null run is replaced by a MemoryRun, which is why the rest of the class uses run_ without
// checking it.
GameManager::GameManager(std::unique_ptr<BattleRun> run)
    : run_(run ? std::move(run) : std::make_unique<MemoryRun>()), planning(std::make_unique<PlanningPhase>(*this)) {}
GameManager::~GameManager() = default;

// ---- Scene start --------------------------------------------------------------------------------------

void GameManager::Awake() {
    // A second controller removes itself and leaves the first in charge; an instance that is no
    // longer alive is simply replaced. The duplicate returns before its teams are made, so Start,
    // Update, NextDay and FixedUpdate compare instance with this before they do anything.
    if (instance && instance != this && instance->IsAlive()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // Weather comes with the battlefield generator (WeatherManager::PickWeather).
    engine::Device::KeepScreenAwake(true);
    planningPhaseActive = false;
    hasBattleEnded = false;
    hasReachedLine = false;
    hasLostGeneralHealth = false;
    // Placing units adds their cost back.
    run_->SetSquadSize(0);

    eventManager = EventQueueManager::GetInstance();
    eventManager->Initialize();
    // The events of this battle, and the units its board adds, reach the battle through this controller.
    eventManager->SetContext(this);
    if (GridManager::instance) GridManager::instance->context = this;
    // A failure is logged and setup goes on, so the teams created below exist for the methods that
    // use them unchecked.
    try {
        UnitDescription::Initialize();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    Relic::Initialize();
    run_->SetActiveScene(SCENE_NAME);

    if (!gameObject()->GetComponent<engine::AudioSource>()) gameObject()->AddComponent<engine::AudioSource>();
    // The sides exist from the start so units placed in the same frame can join their rosters.
    alliedTeam = std::make_unique<PlayerTeam>(Unit::TEAM_ALLY);
    enemyTeam = std::make_unique<PlayerTeam>(Unit::TEAM_ENEMY);
}

void GameManager::Start() {
    if (instance != this) return;
    gridManager = GridManager::instance;
    if (gridManager) gridManager->context = this;
    // sceneSetup marks the full battle scene. Without it Start builds no grid, plays no music,
    // initializes no run and loads no units; it only opens the planning phase.
    if (sceneSetup) {
        StartMusic();
        if (gridManager) gridManager->CreateGrid();
    }
    PhaseIndicator::HideBanner();
    if (SlotBar* bar = GetSlotBar()) bar->SetController(planning.get());
    if (auto* c = engine::GameObject::FindWithTag("canvas")) canvas = c;
    if (!relicBar && RelicList::instance) relicBar = RelicList::instance->gameObject();

    destroyedAlliedUnits = 0;
    if (sceneSetup && resumeRewards_) {
        StartOnRewardStep();
        return;
    }
    planningPhaseActive = true;
    if (!sceneSetup) return;

    run_->Initialize();
    // The enemy player has to exist before LoadUnitsFromFile, which asks it for a formation when
    // no enemy roster is saved. If the constructor throws, iAPlayer stays null and that fallback
    // returns early.
    try {
        iAPlayer = std::make_unique<IAPlayer>(enemyTeam.get(), gridManager, run_->GetDay(), run_->GetBoss());
    } catch (const std::exception& e) {
        // A packaging error in the squad files: the battle opens without an enemy formation to build.
        engine::Log::Error(e.what());
    }
    LoadUnitsFromFile();
    if (RelicList::instance) RelicList::instance->Initialize();
    engine::Routines::Start(this, CallAfter(1.0f, &GameManager::OnUnitPlacementChanged));
    engine::Routines::Start(this, ShowHighlightsAfter(1.5f));
    ShowTutorialTexts();
}

void GameManager::StartOnRewardStep() {
    // The battle was won and paid before the restart: straight back to its reward screen.
    run_->Initialize();
    if (run_->HasRelics(Unit::TEAM_ALLY)) alliedTeam->SetRelics(run_->LoadRelics(Unit::TEAM_ALLY));
    if (RelicList::instance) RelicList::instance->Initialize();
    // These flags put the controller in the state after a win. hasBattleEnded keeps FixedUpdate
    // from queueing the end events for a side that counts as lost, and outcomeDecided_ makes
    // DecideBattleOutcome return at once, so the win is not counted twice.
    planningPhaseActive = false;
    hasBattleEnded = true;
    outcomeDecided_ = true;
    BattleWonOverlay* overlay = WonOverlay();
    auto stored = RewardStep::Read();
    if (overlay && stored) overlay->ResumeRewards(*stored);
    if (auto* indicator = squadSizeIndicator.Get()) indicator->SetActive(false);
    // Achievements are not counted here: Start has just set destroyedAlliedUnits to 0, so the test
    // for a battle without losses would pass whatever the battle had cost.
    engine::Routines::Start(this, ShowWonOverlayAfter(0.0f, false));
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed must not clear the statics or drop the results of the battle
    // that is still running.
    if (instance != this) return;
    instance = nullptr;
    // A battle left before its outcome (a quit to the menu) never counts.
    run_->DropResults();
    // Nothing may reach this battle once it is gone.
    EventQueueManager::GetInstance()->SetContext(nullptr);
    if (GridManager* grid = GridManager::instance) {
        // Only links that still point here are cut; a board or unit that already belongs to
        // another controller keeps its context.
        if (grid->context == this) grid->context = nullptr;
        for (auto& u : grid->GetGridUnits())
            if (!Unit::IsGone(u) && u->context == this) u->SetContext(nullptr);
    }
    // Units that have left the board's list are not reached by the loop above, so the teams' own
    // lists are walked as well.
    for (PlayerTeam* side : {alliedTeam.get(), enemyTeam.get()})
        if (side)
            for (auto& u : side->units)
                if (!Unit::IsGone(u) && u->context == this) u->SetContext(nullptr);
    gridManager = nullptr;
}

void GameManager::StartMusic() {
    MusicManager* music = Music();
    if (IsBossBattle()) {
        // Both tracks are assigned up front on separate sources, so NextDay and the end of the
        // battle only have to fade from one source to the other.
        music->PlayTrack(MusicManager::BATTLEFIELD_1, PLANNING_SOURCE);
        music->PlayTrack(MusicManager::BATTLEFIELD_2, BATTLE_SOURCE);
    } else {
        music->PlayTrack(MusicManager::LIGHTER_1, PLANNING_SOURCE);
        music->PlayTrack(MusicManager::LIGHTER_2, BATTLE_SOURCE);
    }
    music->CrossFade(PLANNING_SOURCE);
}

// At most one text is shown, with the welcome first, then the boss warning, then the last-day
// text. The tutorial mark is taken on day 1 only, because && stops before TakeTutorialMark on
// other days.
void GameManager::ShowTutorialTexts() {
    const int day = run_->GetDay();
    // The welcome is once per installation: the mark is taken even where no box can show it.
    const bool welcome = day == 1 && run_->TakeTutorialMark();
    DialogueManager* dialogue = DialogueManager::instance;
    if (!dialogue) return;
    if (welcome)
        dialogue->Show(DialogueManager::GetWelcomeText());
    else if (day == BOSS_WARNING_DAY)
        dialogue->Show(DialogueManager::GetBossWarning(run_->GetBoss()));
    else if (day >= LAST_DAY)
        dialogue->Show(DialogueManager::GetLastDayText());
}

// A coroutine copies its parameters into its own frame, so seconds and call are still valid after
// the wait. Parameters passed by reference would not have that guarantee.
engine::Routine GameManager::CallAfter(float seconds, void (GameManager::*call)()) {
    co_await engine::WaitSeconds(seconds);
    (this->*call)();
}

void GameManager::Update() {
    if (instance != this) return;
    planning->Update();
}

engine::Routine GameManager::ShowHighlightsAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    planning->ShowPreBattleHighlights();
}

void GameManager::OnUnitPlacementChangedAfter(float seconds) {
    engine::Routines::Start(this, CallAfter(seconds, &GameManager::OnUnitPlacementChanged));
}

void GameManager::LoadUnitsFromFile() {
    GridManager* grid = Board();
    if (!grid) return;
    // The bar loads before the board is filled, because allies turned away below are added to what
    // it already holds.
    if (SlotBar* bar = GetSlotBar()) bar->LoadOrInitialize();
    if (run_->HasRelics(Unit::TEAM_ALLY)) alliedTeam->SetRelics(run_->LoadRelics(Unit::TEAM_ALLY));

    // A save is outside input: entries that cannot stand where they were saved are skipped with a log
    // line, and a skipped ally goes back to the slot bar so nothing of the army is lost.
    auto toSlot = [this](Units type) {
        // The answer is false when there is no bar or the bar does not take the unit; the caller
        // then has nowhere left to put it.
        SlotBar* bar = GetSlotBar();
        return bar && bar->AddUnit(type);
    };
    if (run_->HasRoster(Unit::TEAM_ALLY)) {
        std::vector<Units> offBoard;
        // offBoard receives the types whose saved cells lie outside the board. They have no cell
        // to be restored to, so the loop below offers them to the slot bar instead.
        auto saved = run_->LoadRoster(Unit::TEAM_ALLY, &offBoard);
        PlacementRestore::Restore(saved, Unit::TEAM_ALLY, planning->GetUnitPlacementWidth(), grid->GetOccupiedCells(),
                                  [this](Units type, Vector2Int cell) { return planning->AddAlliedUnit(type, cell) != nullptr; },
                                  toSlot);
        for (Units type : offBoard) {
            engine::Log::Warning("Saved allied " + std::string(UnitDescription::GetTypeName(type)) +
                                 " stood off the board: back to the slot bar");
            if (!toSlot(type))
                engine::Log::Warning("No free slot for the saved " + std::string(UnitDescription::GetTypeName(type)) +
                                     ": the unit is lost");
        }
    }
    if (run_->HasRoster(Unit::TEAM_ENEMY)) {
        // A saved enemy roster replaces the generated formation even if some of its entries are
        // skipped. Enemies have no slot bar to fall back to, hence the nullptr.
        PlacementRestore::Restore(run_->LoadRoster(Unit::TEAM_ENEMY), Unit::TEAM_ENEMY, planning->GetUnitPlacementWidth(),
                                  grid->GetOccupiedCells(),
                                  [this](Units type, Vector2Int cell) { return planning->AddEnemyUnit(type, cell) != nullptr; },
                                  nullptr);
        return;
    }
    engine::Log::Info("Enemy spawn fallback!!");
    if (!iAPlayer) return;
    try {
        iAPlayer->SpawnEnemyFormation();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

// ---- Starting the battle ------------------------------------------------------------------------------

void GameManager::NextDay() {
    // The flag is cleared further down, so a second call in the same battle does nothing.
    if (!planningPhaseActive || instance != this) return;
    if (sceneSetup) Music()->CrossFade(BATTLE_SOURCE);
    if (auto* indicator = squadSizeIndicator.Get()) engine::Destroy(indicator);
    squadSizeIndicator.Reset();
    ClearUnitSelection();
    DescriptionText::Clear();
    // This has to come before the OnBattleStart calls, so that nothing they change gets into the
    // saved army.
    SaveArmy();

    turnCount = 0;
    // BeginRewardStep compares this with the health left after the battle to tell what the battle
    // cost the general.
    healthAtBattleStart_ = run_->GetHealth();
    // From here the results wait: SettleResults makes them count, and OnDestroy drops them if the
    // battle is left first.
    run_->HoldResults();
    if (GameSpeedManager::instance) GameSpeedManager::instance->Show();
    planningPhaseActive = false;
    // Clearing the planning flag lets FixedUpdate run turns, but it empties the queue first, so
    // this event is handled before the first turn.
    eventManager->QueueEvent(std::make_unique<TriggerBattleStartEvent>());
    GridManager* grid = Board();
    if (!grid) return;
    for (Unit* u : LiveUnits(grid->GetGridUnits())) u->OnBattleStart();
}

void GameManager::SaveArmy() {
    // The army as placed now is what a restart of this battle begins with.
    if (SlotBar* bar = GetSlotBar()) {
        bar->SaveToFile();
        // Slots are for arranging the army: a click during the battle would copy an inspected unit into the
        // bar without taking it off the board.
        bar->SetSlotsReadOnly(true);
    }
    run_->SaveRoster(Unit::TEAM_ALLY, alliedTeam->GetRoster());
    run_->SaveRelics(Unit::TEAM_ALLY, alliedTeam->GetRelics());
}

// ---- The fixed step and the turn ----------------------------------------------------------------------

void GameManager::FixedUpdate() {
    if (instance != this) return;
    const float step = engine::Time::fixedDeltaTime;
    if (!eventManager) eventManager = EventQueueManager::GetInstance();
    // While events are waiting only the queue advances. No turn time passes and no loss is
    // checked, so the events of one turn are through before the next turn starts or the battle
    // ends.
    if (!eventManager->IsEmpty()) {
        eventManager->Update(step);
        return;
    }
    if (planningPhaseActive) return;
    bool alliedLost = alliedTeam->HasLost(), enemyLost = enemyTeam->HasLost();
    if (alliedLost || enemyLost) {
        // Once a side has lost, no more turns run. This check keeps the end routine from being
        // started again on later steps, including during the second it waits before queueing
        // anything.
        if (hasBattleEnded) return;
        engine::Log::Info(std::string("Allied lost:") + Bool(alliedLost));
        engine::Log::Info(std::string("Enemy lost:") + Bool(enemyLost));
        hasBattleEnded = true;
        if (sceneSetup) Music()->CrossFade(PLANNING_SOURCE);
        engine::Routines::Start(this, QueueBattleEndEvents());
        return;
    }
    // Time is added only while the queue is empty, so TURN_TIME measures the pause after the last
    // event and not the distance between two turns. ProcessTurn sets the timer back to 0 and drops
    // any excess.
    lastTurn += step;
    if (lastTurn > TURN_TIME) ProcessTurn();
}

void GameManager::ProcessTurn() {
    engine::Log::Info("ProcessTurn!");
    GridManager* grid = Board();
    if (grid) {
        // The scope covers all passes over the units and closes before the TurnEndEvent is queued.
        ModelStepScope scope(grid);
        auto& list = grid->GetGridUnits();

        // Each pass finishes for all units before the next one begins, and each takes a fresh
        // snapshot: a unit added in one pass joins from the next pass on.
        for (Unit* u : LiveUnits(list)) u->ResetDamageBuffer();
        for (Unit* u : LiveUnits(list)) u->ProcessPreTurn();

        // Turn order: team x grid column, highest first (allies farthest forward, then enemies farthest
        // forward). Keys are taken once, so the comparison is a plain integer order.
        std::vector<std::pair<long long, engine::Ref<Unit>>> keyed;
        keyed.reserve(list.size());
        for (auto& u : list) {
            // If allies are team 1 and enemies team -1, allies in columns 5 and 2 get the keys 5
            // and 2, and enemies in columns 9 and 12 get -9 and -12. Sorted from the highest, they
            // act in the order 5, 2, -9, -12. References whose unit is gone get the smallest key
            // and end up last.
            long long key = Unit::IsGone(u) ? LLONG_MIN
                                            : static_cast<long long>(u->team) * static_cast<long long>(u->GetGridPos().x);
            // The references are moved out, so the board's list holds empty entries until the loop
            // after the sort fills it again. Nothing may read the list in between.
            keyed.emplace_back(key, std::move(u));
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // The order goes back into the board's own list, so the passes below and DestroyDeadUnits
        // follow it too.
        for (size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);

        for (Unit* u : LiveUnits(list)) u->ProcessTurn();
        for (Unit* u : LiveUnits(list)) u->TickStatusEffects();
        // The check is made as the loop reaches each unit, so damage buffered during an earlier
        // unit's post-turn already counts for the later ones.
        for (Unit* u : LiveUnits(list))
            if (!u->IsDyingFromDamageBuffer()) u->ProcessPostTurn();
    }
    eventManager->QueueEvent(std::make_unique<TurnEndEvent>());
    lastTurn = 0.0f;
    ++turnCount;
}

void GameManager::OnTurnEnd() {
    // The dead leave the list first, so a unit that died past the edge cannot win the battle for
    // its side in the next call.
    DestroyDeadUnits();
    DestroyOutOfBoundsUnits();
}

void GameManager::DestroyDeadUnits() {
    GridManager* grid = Board();
    if (!grid) return;
    auto& list = grid->GetGridUnits();
    // Walking backwards keeps the indexes still to come valid after an erase: a list of 3 is
    // visited as 2, 1, 0, and an empty list not at all. Death events are therefore queued from the
    // end of the turn order.
    for (size_t i = list.size(); i-- > 0;) {
        engine::Ref<Unit> u = list[i];
        if (Unit::IsGone(u)) {
            // Its object is gone: nothing left to show dying.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!u->IsDead()) continue;
        eventManager->QueueEvent(std::make_unique<DeathEvent>(u->gameObject()));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GameManager::DestroyOutOfBoundsUnits() {
    GridManager* grid = Board();
    if (!grid) return;
    // Walk a sorted copy: removals change the board's list.
    auto copy = grid->GetGridUnits();
    // The side with the higher team number comes first. If both sides cross in the same turn, that
    // side takes the line and the loop stops before it gets to the other. References to gone units
    // sort last and are skipped below.
    std::stable_sort(copy.begin(), copy.end(), [](const engine::Ref<Unit>& a, const engine::Ref<Unit>& b) {
        int ta = Unit::IsGone(a) ? INT_MIN : a->team, tb = Unit::IsGone(b) ? INT_MIN : b->team;
        return ta > tb;
    });
    for (auto& u : copy) {
        // One crossing decides the battle. The flag is reset only in Awake, so after a crossing
        // later calls stop here as well.
        if (hasReachedLine) break;
        if (Unit::IsGone(u) || GridManager::InGrid(u->turnEndPosition)) continue;
        // Columns run from 0 to GRID_WIDTH - 1, so x equal to GRID_WIDTH is already past the far
        // edge. For enemies the line is crossed at x = -1.
        if (u->team == Unit::TEAM_ALLY && u->turnEndPosition.x >= GridManager::GRID_WIDTH) {
            hasReachedLine = true;
            DestroyAllUnitsOfTeam(Unit::TEAM_ENEMY);
        } else if (u->team == Unit::TEAM_ENEMY && u->turnEndPosition.x < 0) {
            hasReachedLine = true;
            DestroyAllUnitsOfTeam(Unit::TEAM_ALLY);
        } else {
            // Leaving the grid in any other direction, for example over the top or bottom row or
            // back past the unit's own edge, wins nothing and removes just this unit.
            eventManager->QueueEvent(std::make_unique<DeathEvent>(u->gameObject()));
            grid->RemoveGridUnit(u->gameObject());
            u->Kill();
        }
    }
}

void GameManager::DestroyAllUnitsOfTeam(int teamId) {
    GridManager* grid = Board();
    if (!grid) return;
    // The blast starts just outside the board on the side of the team being removed: left of
    // column 0 for allies, right of the last column for enemies.
    Vector2Int epicenter = teamId == Unit::TEAM_ALLY ? Vector2Int{-1, 3} : Vector2Int{GridManager::GRID_WIDTH + 1, 3};
    eventManager->QueueEvent(std::make_unique<TeamDestroyedEvent>(grid->CellToWorld(epicenter)));
    // Walk a copy: every removal changes the board's list.
    auto copy = grid->GetGridUnits();
    for (auto& u : copy) {
        if (Unit::IsGone(u) || u->team != teamId) continue;
        eventManager->QueueEvent(std::make_unique<DeathEvent>(u->gameObject()));
        grid->RemoveGridUnit(u->gameObject());
        u->Kill();
    }
}

// ---- The end of the battle ----------------------------------------------------------------------------

engine::Routine GameManager::QueueBattleEndEvents() {
    // The board is read only after the wait, so the survivors are those still alive at that
    // moment.
    co_await engine::WaitSeconds(1.0f);
    std::vector<engine::Ref<Unit>> allies, enemies;
    if (GridManager* grid = Board()) {
        for (auto& u : grid->GetGridUnits()) {
            // Sandbags are no survivors: they earn no money and do not hurt the general. If
            // sandbags are all that is left of the allies, squadFell_ is true.
            if (!Unit::IsAlive(u) || u->GetUnitType() == Units::SANDBAGS) continue;
            (u->team == Unit::TEAM_ALLY ? allies : enemies).push_back(u);
        }
    }
    squadFell_ = allies.empty();
    MoneyEvent::ResetEventDuration();
    for (auto& ally : allies) {
        if (Unit::IsGone(ally)) continue;
        ally->OnVictory();
        // The position is taken now, because the DestroyGOEvent queued next removes the object
        // before the money appears in its place.
        engine::Vector3 at = ally->transform().position();
        auto poof = std::make_unique<DestroyGOEvent>(ally->gameObject());
        poof->SetAnimation(AnimationVFXFactory::POOF);
        eventManager->QueueEvent(std::move(poof));
        eventManager->QueueEvent(std::make_unique<MoneyEvent>(at, 1));
    }
    // On an ordinary day each surviving enemy costs the general 1 health, so three survivors queue
    // 3 in all. On the last day, with 10 health left, each survivor queues the full 10.
    const bool lastDay = IsLastDay();
    for (auto& enemy : enemies) {
        if (Unit::IsGone(enemy)) continue;
        engine::Vector3 at = enemy->transform().position();
        auto blast = std::make_unique<DestroyGOEvent>(enemy->gameObject());
        blast->SetAnimation(AnimationVFXFactory::EXPLOSION);
        eventManager->QueueEvent(std::move(blast));
        // On the last day a single survivor ends the run.
        eventManager->QueueEvent(std::make_unique<DamageGeneralEvent>(at, lastDay ? run_->GetHealth() : 1));
    }
    if (GameSpeedManager::instance) GameSpeedManager::instance->Hide();
    // Queued behind the money and damage events, since the outcome depends on the health they
    // leave.
    eventManager->QueueEvent(std::make_unique<TriggerBattleEndEvent>());
}

void GameManager::SettleBattleResults() {
    // A flawless boss battle is decided when its squad-upgrade dialogue closes: its results wait with it.
    const int day = run_->GetDay();
    // This must match the last branch of DecideBattleOutcome, the one that opens the dialogue. If
    // the two differed, results would be settled before the dialogue or left waiting without it.
    // TriggerBattleWon settles them in the waiting case.
    const bool awaitsUpgrade = run_->GetHealth() > 0 && IsBossBattle(day) && !IsLastDay(day) && !hasLostGeneralHealth;
    if (!awaitsUpgrade) run_->SettleResults();
}

void GameManager::DecideBattleOutcome() {
    if (outcomeDecided_) return;
    outcomeDecided_ = true;
    // Everything below is read before a defeat deletes the run.
    const int day = run_->GetDay();
    const int health = run_->GetHealth();
    const bool lost = health <= 0;
    if (run_->GetMapNodeType() == SAMURAI_NODE && !hasLostGeneralHealth)
        run_->AddAchievementProgress(Achievements::DEFEAT_SAMURAI_SQUAD, 1);
    // Day 21 is the first that counts, and the general must not have lost any health during the
    // whole run.
    if (day > 20 && run_->GetLostHealth() == 0) run_->AddAchievementProgress(Achievements::MORALE, 1);
    RelicRules::OnBattleEnd(*this, {lost, hasLostGeneralHealth});

    if (lost) {
        if (GridManager* grid = Board())
            eventManager->QueueEvent(std::make_unique<TeamDestroyedEvent>(grid->CellToWorld({-1, 3})));
        TriggerBattleLost();
    } else if (!IsBossBattle(day) || IsLastDay(day) || hasLostGeneralHealth) {
        TriggerBattleWon();
    } else {
        // A flawless boss battle: one more squad place, then the win when the dialogue closes.
        eventManager->QueueEvent(std::make_unique<BossVictoryDialogueEvent>());
    }
}

void GameManager::TriggerBattleWon() {
    if (leavingScene_) return;
    // The results and the reward screen that follows them are stored together.
    engine::PlayerPrefs::Batch together;
    run_->SettleResults();
    const int day = run_->GetDay();
    // Progress is set to the day now reached rather than added to: winning day 7 stores 8.
    run_->SetAchievementProgress(Achievements::REACH_DAY_8, day + 1);
    // Without a victory scene to load, a win on the last day goes on to the normal reward screen.
    if (IsLastDay(day) && engine::SceneManager::Exists(VICTORY_SCENE)) {
        leavingScene_ = true;
        // Ended with the results: a game closed before the victory screen opens never fights this again.
        // A bare board (the sandbox, the test fixture) keeps its run to report on.
        if (sceneSetup) run_->EndWonCampaign();
        run_->ChangeScene(VICTORY_SCENE);
        return;
    }
    PhaseIndicator::HideBanner();
    BeginRewardStep();
    engine::Routines::Start(this, ShowWonOverlayAfter(0.75f));
}

// Null means either that the object is gone or that it has no BattleWonOverlay component.
// ShowWonOverlayAfter tells the two apart and, in the second case, just activates the object.
BattleWonOverlay* GameManager::WonOverlay() const {
    auto* overlay = battleWonOverlay.Get();
    return overlay ? overlay->GetComponent<BattleWonOverlay>() : nullptr;
}

void GameManager::BeginRewardStep() {
    BattleWonOverlay* overlay = WonOverlay();
    // A bare board (the sandbox, the test fixture) has no run to offer rewards in.
    if (!overlay || !sceneSetup) return;
    // Stored the moment the battle is won: a restart from here comes back to these cards.
    RewardStep::Pending outcome;
    outcome.squadFell = squadFell_;
    // With 10 health at the start and 7 now, the general paid 3. A gain in health gives 0 instead
    // of a negative price, and a negative start value means none was recorded, so the field keeps
    // its default.
    if (healthAtBattleStart_ >= 0) outcome.generalPaid = std::max(0, healthAtBattleStart_ - run_->GetHealth());
    RewardDraw::Army army;
    // The lambda captures this, so it may only be called while the controller exists.
    army.hasUnitType = [this](Units type) { return HasUnitTypeInArmy(type); };
    army.relics = alliedTeam->GetRelics();
    overlay->BeginRewards(outcome, army, run_->GetPromotion());
}

engine::Routine GameManager::ShowWonOverlayAfter(float seconds, bool countAchievements) {
    co_await engine::WaitSeconds(seconds);
    if (SlotBar* bar = GetSlotBar()) bar->SetActive(false);
    if (BattleWonOverlay* overlay = WonOverlay())
        overlay->Show();
    else if (auto* obj = battleWonOverlay.Get())
        obj->SetActive(true);
    if (auto* bar = relicBar.Get()) bar->SetActive(false);
    // Day 8 is the first that counts. destroyedAlliedUnits covers this battle alone, because Start
    // resets it.
    if (countAchievements && run_->GetDay() > 7 && destroyedAlliedUnits == 0)
        run_->AddAchievementProgress(Achievements::PILLS, 1);
}

void GameManager::TriggerBattleLost() {
    PhaseIndicator::HideBanner();
    // Statistics are taken first because DeleteSave removes the run they are read from.
    PushStatistics();
    run_->DeleteSave();
    engine::Routines::Start(this, ShowLostOverlayAfter(0.5f));
}

engine::Routine GameManager::ShowLostOverlayAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (auto* overlay = battleLostOverlay.Get()) overlay->SetActive(true);
}

void GameManager::PushStatistics() {
    // Kept in lastStatistics in either case; only the push depends on sceneSetup.
    lastStatistics = run_->TakeStatistics(alliedTeam->GetRelics());
    // A bare board (the sandbox, the test fixture) is no run of a player's.
    if (sceneSetup) StatisticsServer::Push(this, lastStatistics);
}

void GameManager::TakeReward(const Reward* chosen) {
    if (leavingScene_) return;
    // The batch stays open until NextBattle has returned, so the chosen reward and the run's
    // advance are stored together.
    engine::PlayerPrefs::Batch together;
    RewardStep::Finish(chosen);
    // A relic just taken counts from now on (the piggy bank pays as the battle is left).
    if (run_->HasRelics(Unit::TEAM_ALLY)) alliedTeam->SetRelics(run_->LoadRelics(Unit::TEAM_ALLY));
    NextBattle();
}

void GameManager::NextBattle() {
    if (leavingScene_) return;
    leavingScene_ = true;
    // The run advances first, so the relic rules and SceneAfterWin both work on its state after
    // the win.
    run_->AdvanceAfterWin();
    RelicRules::OnNextBattle(*this);
    const std::string next = run_->SceneAfterWin();
    if (next == MAP_SCENE && sceneSetup) {
        MusicManager* music = Music();
        music->CrossFade(MAP_SOURCE);
        music->PlayTrack(MusicManager::MAP_THEME, MAP_SOURCE);
        music->PlayTrackFromStart();
    }
    run_->ChangeScene(next);
}

void GameManager::RestartGame() {
    if (leavingScene_) return;
    leavingScene_ = true;
    run_->ChangeScene(run_->SceneAfterDefeat());
}

// ---- Queries and small operations ---------------------------------------------------------------------

void GameManager::OnUnitDestroyed(Unit* unit) {
    engine::Log::Info("On Unit destroyed!");
    // Combat::ApplyDamage reports a unit only on the hit that brings its health to 0 or below, so
    // further hits on it do not raise the count.
    if (unit && unit->team == Unit::TEAM_ALLY) ++destroyedAlliedUnits;
}

void GameManager::OnUnitPlacementChanged() {
    alliedTeam->OnUnitPlacementChanged();
    enemyTeam->OnUnitPlacementChanged();
}

void GameManager::ShowBattleStartText() {
    if (!battleStartText) return;
    if (auto* anim = battleStartText->GetComponentInChildren<engine::Animator>()) anim->SetTrigger("Trigger");
}

void GameManager::UpgradeUnit(Units fromUnitType, Units toUnitType) {
    // One place is upgraded at most: the slot bar is asked only when the saved roster had no
    // matching unit. If neither has one, nothing happens.
    if (run_->TryUpgradeRosterUnit(fromUnitType, toUnitType)) return;
    if (SlotBar* bar = GetSlotBar()) bar->TryUpgradeUnit(fromUnitType, toUnitType);
}

bool GameManager::HasUnitTypeInArmy(Units type) const {
    if (run_->HasUnitTypeInRoster(type)) return true;
    const SlotBar* bar = GetSlotBar();
    return bar && bar->HasUnitTypeInArmy(type);
}

std::map<Units, int> GameManager::GetPlayerArmyRecap() const {
    std::map<Units, int> recap;
    if (const SlotBar* bar = GetSlotBar()) recap = bar->GetArmyRecap();
    for (const auto& [type, count] : run_->GetRosterRecap()) {
        engine::Log::Info("unit" + std::string(UnitDescription::GetTypeName(type)) + ";" + std::to_string(count));
        // Adds to the count from the slot bar: two in the bar and three in the roster give 5. A
        // type the bar lacks starts from 0.
        recap[type] += count;
    }
    return recap;
}

PlayerTeam* GameManager::GetPlayerTeamFromId(int id) const {
    if (id == Unit::TEAM_ENEMY) return enemyTeam.get();
    if (id == Unit::TEAM_ALLY) return alliedTeam.get();
    // An id that belongs to neither side gives null, which HasRelic treats as not having the
    // relic.
    return nullptr;
}

// The team does not exist before Awake has created it; until then the answer is false.
bool GameManager::HasRelic(Relic::ID relic) const { return alliedTeam && alliedTeam->HasRelic(relic); }

bool GameManager::HasRelic(int team, Relic::ID relic) const {
    PlayerTeam* side = GetPlayerTeamFromId(team);
    return side && side->HasRelic(relic);
}

bool GameManager::ShowSquadUpgradeDialogue(CallbackEvent* evt) {
    DialogueManager* dialogue = DialogueManager::instance;
    // False tells the caller that no dialogue was opened and that evt was not handed on, so it has
    // to continue by itself.
    if (!dialogue) return false;
    dialogue->Show(DialogueManager::GetSquadUpgradeText(), evt);
    return true;
}

void GameManager::SetSlotBar(engine::Component* bar) { slotBar_ = bar; }

// The cast gives null for an empty reference as well as for a component that is not a SlotBar, so
// callers check the result before using it.
SlotBar* GameManager::GetSlotBar() const { return dynamic_cast<SlotBar*>(slotBar_.Get()); }

engine::AudioSource* GameManager::GetAudioSource() const {
    return gameObject()->GetComponent<engine::AudioSource>();
}

// Covers calls made before Start has set gridManager. The result can still be null when there is
// no board.
GridManager* GameManager::Board() const { return gridManager ? gridManager : GridManager::instance; }
