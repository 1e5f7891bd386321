// The sandbox against the headless battle fixture: the same board, the same turn, the same events.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SandboxTestUtil.h"
#include "behaviours/UnitTemplates.h"
#include "support/BattleFixture.h"

namespace {

using namespace sandboxtest;
using U = UnitDescription::units;

class SandboxFixtureTest : public battletest::BattleFixture {};

// Speech is left to chance (one line in n), and the two boards draw from the random source differently.
std::vector<std::string> WithoutSpeech(std::vector<std::string> names) {
    std::erase(names, "UnitDialogueEvent");
    return names;
}

TEST_F(SandboxFixtureTest, ATurnLogsEveryEventThatPlaysInTheOrderItStarted) {
    // A commando that advances and shoots, a machine gun that aims, and the two enemies that answer.
    const char* setup = R"({"allies": [{"type": "COMMANDO", "x": 2, "y": 3}, {"type": "MACHINEGUN", "x": 2, "y": 5}],
                           "enemies": [{"type": "SOLDIER", "x": 6, "y": 3}, {"type": "SOLDIER", "x": 6, "y": 5}],
                           "maxTurns": 2})";

    RegisterUnitTemplates();
    Game().Planning().AddAlliedUnit(U::COMMANDO, {2, 3});
    Game().Planning().AddAlliedUnit(U::MACHINEGUN, {2, 5});
    Game().Planning().AddEnemyUnit(U::SOLDIER, {6, 3});
    Game().Planning().AddEnemyUnit(U::SOLDIER, {6, 5});
    world->RunStarts();
    Game().OnUnitPlacementChanged();
    world->PlayQueue();
    world->StartBattle();
    std::vector<std::vector<std::string>> fixtureTurns;
    for (int turn = 0; turn < 2; ++turn) {
        world->ClearPlayed();
        ASSERT_TRUE(world->RunTurn());
        fixtureTurns.push_back(WithoutSpeech(world->played));
    }
    world.reset();
    ASSERT_GE(std::count(fixtureTurns[1].begin(), fixtureTurns[1].end(), "AttackEvent"), 4) << "a burst and answers";

    json doc = Play(setup);
    ASSERT_EQ(doc["turns"].size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(WithoutSpeech(Names(doc["turns"][i]["events"])), fixtureTurns[i]) << "turn " << i + 1;
}

}  // namespace
