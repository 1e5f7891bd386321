#include "battle/GameManager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "effects/Relic.h"
#include "events/DeathEvent.h"
#include "events/EventQueueManager.h"
#include "events/TeamDestroyedEvent.h"
#include "events/TriggerBattleStartEvent.h"
#include "events/TurnEndEvent.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

GameManager* GameManager::instance = nullptr;
EventQueueManager* GameManager::eventManager = nullptr;
GridManager* GameManager::gridManager = nullptr;

namespace {

// Ends the board's model step however ProcessTurn leaves.
struct ModelStepScope {
    GridManager* grid;
    explicit ModelStepScope(GridManager* g) : grid(g) {
        if (grid) grid->BeginModelStep();
    }
    ~ModelStepScope() {
        if (grid) grid->EndModelStep();
    }
    ModelStepScope(const ModelStepScope&) = delete;
    ModelStepScope& operator=(const ModelStepScope&) = delete;
};

// The units of the list whose objects still exist, in list order. Raw pointers are safe for the length of
// one model step: objects are only freed when the step is over.
std::vector<Unit*> LiveUnits(const GridManager::UnitList& list) {
    std::vector<Unit*> out;
    out.reserve(list.size());
    for (auto& u : list)
        if (!Unit::IsGone(u)) out.push_back(u.Get());
    return out;
}

const char* Bool(bool v) { return v ? "True" : "False"; }

}  // namespace

void GameManager::Awake() {
    if (instance && instance != this && instance->IsAlive()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    planningPhaseActive = false;
    hasBattleEnded = false;
    hasReachedLine = false;
    hasLostGeneralHealth = false;

    eventManager = EventQueueManager::GetInstance();
    eventManager->Initialize();
    try {
        UnitDescription::Initialize();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    Relic::Initialize();

    if (!gameObject()->GetComponent<engine::AudioSource>()) gameObject()->AddComponent<engine::AudioSource>();
    // The sides exist from the start so units placed in the same frame can join their rosters.
    alliedTeam = std::make_unique<PlayerTeam>(Unit::TEAM_ALLY);
    enemyTeam = std::make_unique<PlayerTeam>(Unit::TEAM_ENEMY);
}

void GameManager::Start() {
    gridManager = GridManager::instance;
    if (auto* c = engine::GameObject::FindWithTag("canvas")) canvas = c;
    destroyedAlliedUnits = 0;
    planningPhaseActive = true;
}

void GameManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        gridManager = nullptr;
    }
}

void GameManager::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime;
    if (!eventManager) eventManager = EventQueueManager::GetInstance();
    if (!eventManager->IsEmpty()) {
        eventManager->Update(step);
        return;
    }
    if (planningPhaseActive) return;
    bool alliedLost = alliedTeam->HasLost(), enemyLost = enemyTeam->HasLost();
    if (alliedLost || enemyLost) {
        if (hasBattleEnded) return;
        engine::Log::Info(std::string("Allied lost:") + Bool(alliedLost));
        engine::Log::Info(std::string("Enemy lost:") + Bool(enemyLost));
        hasBattleEnded = true;
        return;
    }
    lastTurn += step;
    if (lastTurn > TURN_TIME) ProcessTurn();
}

void GameManager::NextDay() {
    turnCount = 0;
    planningPhaseActive = false;
    eventManager->QueueEvent(std::make_unique<TriggerBattleStartEvent>());
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid) return;
    for (Unit* u : LiveUnits(grid->GetGridUnits())) u->OnBattleStart();
}

void GameManager::ProcessTurn() {
    engine::Log::Info("ProcessTurn!");
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (grid) {
        ModelStepScope scope(grid);
        auto& list = grid->GetGridUnits();

        for (Unit* u : LiveUnits(list)) u->ResetDamageBuffer();
        for (Unit* u : LiveUnits(list)) u->ProcessPreTurn();

        // Turn order: team x grid column, highest first (allies farthest forward, then enemies farthest
        // forward). Keys are taken once, so the comparison is a plain integer order.
        std::vector<std::pair<long long, engine::Ref<Unit>>> keyed;
        keyed.reserve(list.size());
        for (auto& u : list) {
            long long key = Unit::IsGone(u) ? LLONG_MIN
                                            : static_cast<long long>(u->team) * static_cast<long long>(u->GetGridPos().x);
            keyed.emplace_back(key, std::move(u));
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);

        for (Unit* u : LiveUnits(list)) u->ProcessTurn();
        for (Unit* u : LiveUnits(list)) u->TickStatusEffects();
        for (Unit* u : LiveUnits(list))
            if (!u->IsDyingFromDamageBuffer()) u->ProcessPostTurn();
    }
    eventManager->QueueEvent(std::make_unique<TurnEndEvent>());
    lastTurn = 0.0f;
    ++turnCount;
}

void GameManager::OnTurnEnd() {
    DestroyDeadUnits();
    DestroyOutOfBoundsUnits();
}

void GameManager::DestroyDeadUnits() {
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid) return;
    auto& list = grid->GetGridUnits();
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
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid) return;
    auto copy = grid->GetGridUnits();
    std::stable_sort(copy.begin(), copy.end(), [](const engine::Ref<Unit>& a, const engine::Ref<Unit>& b) {
        int ta = Unit::IsGone(a) ? INT_MIN : a->team, tb = Unit::IsGone(b) ? INT_MIN : b->team;
        return ta > tb;
    });
    for (auto& u : copy) {
        if (hasReachedLine) break;
        if (Unit::IsGone(u) || GridManager::InGrid(u->turnEndPosition)) continue;
        if (u->team == Unit::TEAM_ALLY && u->turnEndPosition.x >= GridManager::GRID_WIDTH) {
            hasReachedLine = true;
            DestroyAllUnitsOfTeam(Unit::TEAM_ENEMY);
        } else if (u->team == Unit::TEAM_ENEMY && u->turnEndPosition.x < 0) {
            hasReachedLine = true;
            DestroyAllUnitsOfTeam(Unit::TEAM_ALLY);
        } else {
            eventManager->QueueEvent(std::make_unique<DeathEvent>(u->gameObject()));
            grid->RemoveGridUnit(u->gameObject());
            u->Kill();
        }
    }
}

void GameManager::DestroyAllUnitsOfTeam(int teamId) {
    GridManager* grid = gridManager ? gridManager : GridManager::instance;
    if (!grid) return;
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

void GameManager::OnUnitDestroyed(Unit* unit) {
    engine::Log::Info("On Unit destroyed!");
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

PlayerTeam* GameManager::GetPlayerTeamFromId(int id) const {
    if (id == Unit::TEAM_ENEMY) return enemyTeam.get();
    if (id == Unit::TEAM_ALLY) return alliedTeam.get();
    return nullptr;
}

bool GameManager::HasRelic(Relic::ID relic) const { return alliedTeam && alliedTeam->HasRelic(relic); }

engine::AudioSource* GameManager::GetAudioSource() const {
    return gameObject()->GetComponent<engine::AudioSource>();
}
