/*
 * Builds a battle for tests and drives it in fixed steps. The constructor prepares the engine,
 * log, journal and event queue, then creates the board and the controller; units are placed
 * through the grid from prefabs registered on demand. A turn is first computed, then played by
 * running frames until the event queue is empty, while an observer records what it is told of. The
 * observer lives outside the object, so the destructor has to detach it.
 */
#include "support/BattleFixture.h"

#include <algorithm>
#include <map>

#include "campaign/RunContext.h"
#include "events/EventQueueManager.h"
#include "events/MultiEvent.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/TestUnits.h"

namespace battletest {

BattleWorld::BattleWorld(uint64_t seed) {
    engine::Engine::InitForTests(seed);
    engine::Log::SetQuiet(true);
    engine::Log::ClearMemory();
    Journal::Clear();
    EventQueueManager::GetInstance()->Initialize();
    EventQueueManager::SetObserver([this](const GameEvent& evt) {
        played.emplace_back(evt.Name());
        nlohmann::json d;
        evt.Describe(d);
        playedDescriptions.push_back(std::move(d));
    });

    auto* board = engine::CreateObject("Board");
    grid = board->AddComponent<GridManager>();
    auto* controller = engine::CreateObject("GameManager");
    game = controller->AddComponent<GameManager>(std::make_unique<RunContext>());
    // A bare board: the test places every unit itself; nothing is restored from the store.
    game->sceneSetup = false;
    // The flag above must be set by now, since this call runs the controller's pending start step.
    RunStarts();
}

BattleWorld::~BattleWorld() {
    // The observer captured `this`; left in place, a later event would write into vectors that no
    // longer exist.
    EventQueueManager::SetObserver({});
    EventQueueManager::GetInstance()->Initialize();
    engine::World::Get().DestroyAll();
}

// The path combines class and type, so one behaviour used for two types gets two prefabs, and a
// repeated request reuses the first. The lambda copies `type` and `build` because it outlives this
// call.
std::string BattleWorld::TemplateFor(const char* behaviour, UnitDescription::units type, Builder build) {
    std::string path = std::string("Tests/Units/") + behaviour + "/" + std::to_string(static_cast<int>(type));
    if (!engine::Prefabs::Exists(path)) {
        engine::Prefabs::Register(path, [type, build](engine::Transform* parent) {
            auto* obj = engine::CreateObject("TestUnit", parent);
            obj->AddComponent<engine::SpriteRenderer>();
            obj->AddComponent<engine::AudioSource>();
            Unit* u = build(obj);
            u->unitType = static_cast<int>(type);
            return obj;
        });
    }
    return path;
}

Unit* BattleWorld::AddThrough(const std::string& path, UnitDescription::units type, int team, Vector2Int cell) {
    // The type's entry is rewritten before each placement, so units of one type can carry
    // different behaviours in the same battle.
    grid->unitRefs[type] = path;
    Unit* u = grid->AddUnit(type, team, cell);
    if (u) {
        if (PlayerTeam* side = game->GetPlayerTeamFromId(team)) side->AddUnit(u);
    }
    return u;
}

void BattleWorld::RunStarts() { engine::World::Get().RunPendingStarts(); }

void BattleWorld::StartBattle() {
    RunStarts();
    game->NextDay();
    PlayQueue();
}

void BattleWorld::ComputeTurn() {
    RunStarts();
    game->ProcessTurn();
}

void BattleWorld::Step() { engine::Engine::Get().Frame(engine::Time::fixedDeltaTime); }

// The queue is checked before each frame, so an empty one costs none. With a step of 0.02 s, a
// limit of 2 s allows about 100 frames; the final check still counts a queue emptied by the last
// of them as done.
bool BattleWorld::PlayQueue(float maxSeconds) {
    auto* queue = EventQueueManager::GetInstance();
    int maxSteps = static_cast<int>(maxSeconds / engine::Time::fixedDeltaTime);
    for (int i = 0; i < maxSteps && !queue->IsEmpty(); ++i) Step();
    return queue->IsEmpty();
}

bool BattleWorld::RunTurn(float maxSeconds) {
    ComputeTurn();
    return PlayQueue(maxSeconds);
}

int BattleWorld::CountPlayed(const std::string& eventName) const {
    return static_cast<int>(std::count(played.begin(), played.end(), eventName));
}

void BattleWorld::ClearPlayed() {
    played.clear();
    playedDescriptions.clear();
}

std::vector<Unit*> BattleWorld::UnitsOnBoard() const {
    std::vector<Unit*> out;
    for (auto& u : grid->GetGridUnits())
        if (!Unit::IsGone(u)) out.push_back(u.Get());
    return out;
}

int BattleWorld::Alive(int team) const {
    int n = 0;
    // IsAlive comes first so that `team` is read only from a unit that passed it.
    for (auto& u : grid->GetGridUnits())
        if (Unit::IsAlive(u) && u->team == team) ++n;
    return n;
}

}  // namespace battletest
