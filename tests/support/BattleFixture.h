#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "battle/UnitDescription.h"
#include "platform/GameObject.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/World.h"

namespace battletest {

// A headless battle: a fresh engine, a board and a controller in an empty scene, both sides, units made by
// type at cells through the board, and helpers to compute turns and play the queue in fixed steps.
class BattleWorld {
public:
    explicit BattleWorld(uint64_t seed = 1);
    ~BattleWorld();
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    GridManager* grid = nullptr;
    GameManager* game = nullptr;

    // Places a unit of `type` whose object carries the behaviour T, through GridManager::AddUnit, and
    // enrols it in its side's roster. Its start step runs at the next frame (RunStarts, StartBattle).
    template <class T>
    T* Add(UnitDescription::units type, int team, Vector2Int cell) {
        std::string path = TemplateFor(typeid(T).name(), type, [](engine::GameObject* obj) -> Unit* { return obj->AddComponent<T>(); });
        return dynamic_cast<T*>(AddThrough(path, type, team, cell));
    }

    // Runs every pending start step (units' health is 0 until then).
    void RunStarts();
    // Ends the planning phase: start steps, GameManager::NextDay (OnBattleStart for every unit) and the
    // battle-start banner played out.
    void StartBattle();
    // One model step (GameManager::ProcessTurn); nothing plays.
    void ComputeTurn();
    // Plays the queue in fixed steps until it is empty; false if it was still busy after maxSeconds.
    bool PlayQueue(float maxSeconds = 60.0f);
    // ComputeTurn then PlayQueue.
    bool RunTurn(float maxSeconds = 60.0f);
    // One frame of one fixed step, the controller's own pace (turn timer included).
    void Step();

    // What played: the name of every event as it started (a MultiEvent's members included), with its
    // description.
    std::vector<std::string> played;
    std::vector<nlohmann::json> playedDescriptions;
    int CountPlayed(const std::string& eventName) const;
    void ClearPlayed();

    std::vector<Unit*> UnitsOnBoard() const;
    int Alive(int team) const;

private:
    using Builder = Unit* (*)(engine::GameObject*);
    std::string TemplateFor(const char* behaviour, UnitDescription::units type, Builder build);
    Unit* AddThrough(const std::string& path, UnitDescription::units type, int team, Vector2Int cell);
};

// GoogleTest fixture owning a BattleWorld.
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<BattleWorld>(Seed()); }
    void TearDown() override { world.reset(); }
    virtual uint64_t Seed() const { return 1; }

    std::unique_ptr<BattleWorld> world;
    GridManager& Grid() { return *world->grid; }
    GameManager& Game() { return *world->game; }
};

}  // namespace battletest
