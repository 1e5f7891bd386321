// The model step of one battle turn (damage buffers reset through post-turns) on boards of 10 to 60 units
// whose shooters gather their targets through the board's lined-up query.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "campaign/RunContext.h"
#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "events/AttackEvent.h"
#include "events/EventQueueManager.h"
#include "events/MultiEvent.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace {

// A plain line shooter: the first target of its sorted lined-up gathering, else a step forward.
class BenchShooter : public Unit {
public:
    // The target of the previous shot, handed to the sort as an input and then replaced by the new
    // choice.
    engine::Ref<Unit> lastTarget;
    // A member and not a local variable, because WillMove reads the result of the last gathering.
    UnitList availableTargets;

    // The base class runs first, and only then is CanAct asked. A unit that cannot act returns
    // before gathering, so availableTargets keeps what an earlier turn left in it.
    void ProcessTurn() override {
        Unit::ProcessTurn();
        if (!CanAct()) return;
        availableTargets = grid->GetLinedUpUnitsInRange(this, static_cast<float>(GetRange()), false);
        if (!availableTargets.empty()) {
            OnAttack();
            // Sorts the list in place, so front() is the chosen target afterwards. The list is
            // known not to be empty in this branch, which front() requires.
            SortTargetPriority(availableTargets, lastTarget);
            lastTarget = availableTargets.front();
            engine::Vector3 from = transform().position();
            // Moves the bullet's starting point along y by 0.2 times the team value, so the offset
            // depends on the side that shoots.
            from.y += 0.2f * static_cast<float>(team);
            // Even a single shot is wrapped in a MultiEvent. The volley owns its events through
            // unique_ptr, so it has to be moved into the MultiEvent, which is then moved into the
            // queue.
            std::vector<std::unique_ptr<GameEvent>> volley;
            volley.push_back(std::make_unique<AttackEvent>(this, GetStrength(), from, lastTarget->gameObject(),
                                                           "Prefabs/Entities/Bullet"));
            EventQueueManager::GetInstance()->QueueEvent(std::make_unique<MultiEvent>(std::move(volley)));
        } else if (CanMove()) {
            Move();
        }
    }
    // The same test that leads ProcessTurn to Move, applied to the targets of the last gathering.
    bool WillMove() override { return availableTargets.empty() && CanMove(); }
};

// Plain pointers to components of world objects. They own nothing and must not be used after the
// world's DestroyAll.
struct Board {
    GridManager* grid = nullptr;
    GameManager* game = nullptr;
};

// Builds a full battle in a fixed order: engine, managers, unit prefabs, units, pending starts,
// first day. Each side has 7 * GRID_HEIGHT cells and gets at most half the units rounded up, so 60
// units take 30 cells a side and need at least 5 rows.
Board MakeBoard(int unitCount) {
    // The fixed seed makes the shuffles and unit types below repeat from run to run. An extra
    // random draw anywhere before them would change the board and so the figures.
    engine::Engine::InitForTests(42);
    engine::Log::SetQuiet(true);
    EventQueueManager::GetInstance()->Initialize();
    Board b;
    b.grid = engine::CreateObject("Board")->AddComponent<GridManager>();
    b.game = engine::CreateObject("GameManager")->AddComponent<GameManager>(std::make_unique<RunContext>());
    b.game->sceneSetup = false;  // a bare board: nothing restored, no formation spawned

    const UnitDescription::units types[] = {UnitDescription::units::SOLDIER, UnitDescription::units::SNIPER,
                                            UnitDescription::units::SHOTGUN, UnitDescription::units::TANK,
                                            UnitDescription::units::SANDBAGS};
    for (auto type : types) {
        std::string path = "Bench/Units/" + std::to_string(static_cast<int>(type));
        // The factory runs later, when a unit is added, so it captures type by value: the loop
        // variable is gone by then.
        engine::Prefabs::Register(path, [type](engine::Transform* parent) {
            auto* obj = engine::CreateObject("BenchUnit", parent);
            obj->AddComponent<engine::SpriteRenderer>();
            obj->AddComponent<engine::AudioSource>();
            obj->AddComponent<BenchShooter>()->unitType = static_cast<int>(type);
            return obj;
        });
        // Points the grid's entry for this type at the bench prefab, so that units of the type are
        // BenchShooters. This has to happen before the first AddUnit.
        b.grid->unitRefs[type] = path;
    }
    // Distinct cells: allies on columns 0-6, enemies on 8-14, drawn from the seeded source.
    std::vector<Vector2Int> allyCells, enemyCells;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < GridManager::GRID_HEIGHT; ++y) {
            allyCells.push_back({x, y});
            // Mirrors the ally column: x = 0 gives 14 and x = 6 gives 8. Column 7 stays empty
            // between the sides.
            enemyCells.push_back({14 - x, y});
        }
    std::shuffle(allyCells.begin(), allyCells.end(), engine::Random::Generator());
    std::shuffle(enemyCells.begin(), enemyCells.end(), engine::Random::Generator());
    for (int i = 0; i < unitCount; ++i) {
        int team = i % 2 == 0 ? Unit::TEAM_ALLY : Unit::TEAM_ENEMY;
        // Sides alternate and i / 2 walks each shuffled list in order, so no cell is used twice: i
        // = 4 takes ally cell 2 and i = 5 takes enemy cell 2.
        Vector2Int cell = team == Unit::TEAM_ALLY ? allyCells[static_cast<size_t>(i / 2)] : enemyCells[static_cast<size_t>(i / 2)];
        // The random index has to stay within 0 to 4, the five entries of types.
        Unit* u = b.grid->AddUnit(types[engine::Random::Range(0, 5)], team, cell);
        // The unit is entered with its team's player as well as on the grid.
        b.game->GetPlayerTeamFromId(team)->AddUnit(u);
    }
    engine::World::Get().RunPendingStarts();
    b.game->NextDay();
    // Drops what the setup queued, so the first measured turn starts with an empty queue.
    EventQueueManager::GetInstance()->Initialize();
    return b;
}

void BM_TurnModelStep(benchmark::State& state) {
    Board b = MakeBoard(static_cast<int>(state.range(0)));
    auto* queue = EventQueueManager::GetInstance();
    size_t events = 0;
    for (auto _ : state) {
        b.game->ProcessTurn();
        state.PauseTiming();
        // Read before Initialize empties the queue. Counting and clearing both happen while the
        // timer is paused, so only ProcessTurn is measured.
        events = queue->Count();
        queue->Initialize();  // nothing plays: every iteration computes the same turn
        engine::Log::ClearMemory();
        state.ResumeTiming();
    }
    // Both counters are filled before DestroyAll, since b.grid points into the world that it tears
    // down.
    state.counters["units"] = static_cast<double>(b.grid->GetGridUnits().size());
    state.counters["events"] = static_cast<double>(events);  // shots and steps queued by one turn
    engine::World::Get().DestroyAll();
}

BENCHMARK(BM_TurnModelStep)->Arg(10)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
