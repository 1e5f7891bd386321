// Whole sandbox battles: what the log holds from the first event to the result, the turn order, the turn
// limit, the unit numbering and the run around the battle.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "SandboxTestUtil.h"

namespace {

using namespace sandboxtest;

TEST(SandboxBattleTest, AWholeBattleIsLoggedFromItsStartToItsOutcome) {
    json doc = PlayFile("whole-battle");
    ASSERT_TRUE(doc.is_object());

    // The board before the first turn: the setup's units in creation order, allies first.
    const json& start = doc["start"]["units"];
    ASSERT_EQ(start.size(), 5u);
    const char* types[] = {"SOLDIER", "SOLDIER", "SHOTGUN", "SOLDIER", "SOLDIER"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(start[i]["id"], i + 1);
        EXPECT_EQ(start[i]["type"], types[i]);
        EXPECT_EQ(start[i]["team"], i < 3 ? 1 : -1);
    }
    EXPECT_EQ(start[0]["x"], 2);
    EXPECT_EQ(start[0]["y"], 3);
    // A setup's health starts the unit below its maximum.
    EXPECT_EQ(start[3]["health"], 1);
    EXPECT_EQ(start[3]["maxHealth"], 4);
    EXPECT_EQ(start[0]["health"], start[0]["maxHealth"]);
    EXPECT_EQ(Names(doc["start"]["events"]).back(), "TriggerBattleStartEvent");

    // Turns numbered from 1, each ending with its TurnEndEvent and the deaths that one queued.
    const json& turns = doc["turns"];
    ASSERT_FALSE(turns.empty());
    std::set<int> dead;
    for (size_t i = 0; i < turns.size(); ++i) {
        const json& t = turns[i];
        EXPECT_EQ(t["turn"], static_cast<int>(i) + 1);
        auto names = Names(t["events"]);
        auto end = std::find(names.begin(), names.end(), "TurnEndEvent");
        ASSERT_NE(end, names.end()) << "turn " << i + 1;
        for (auto it = end + 1; it != names.end(); ++it) EXPECT_EQ(*it, "DeathEvent") << "turn " << i + 1;
        for (const json& d : Named(t["events"], "DeathEvent")) dead.insert(IdAt(d, "unit"));
        // Who died is gone from the board after the turn's playback, and never acts again.
        for (int id : dead) {
            EXPECT_EQ(UnitById(t["units"], id), nullptr) << "unit " << id << " after turn " << i + 1;
            if (i + 1 < turns.size()) {
                for (const json& next : turns[i + 1]["order"]) EXPECT_NE(next.get<int>(), id);
            }
        }
    }
    EXPECT_TRUE(dead.count(4) && dead.count(5));

    const json& r = doc["result"];
    EXPECT_EQ(r["outcome"], "won");
    EXPECT_EQ(r["enemyLost"], true);
    EXPECT_EQ(r["alliedLost"], false);
    EXPECT_EQ(r["turns"], turns.size());
    // Every ally survived and earned one credit on top of the setup's two.
    ASSERT_EQ(r["survivors"].size(), 3u);
    for (const json& s : r["survivors"]) EXPECT_EQ(s["team"], 1);
    EXPECT_EQ(r["money"], 2 + 3);
    EXPECT_EQ(r["generalHealth"], 7);
    EXPECT_EQ(r["lostHealth"], 0);
    EXPECT_EQ(r["squadSize"], 3);        // three units of cost 1 stood on the board
    EXPECT_EQ(r["enemyDeaths"], 1 + 2);  // the counters start at 1
    EXPECT_EQ(r["store"]["Money"], r["money"]);
    EXPECT_EQ(r["store"]["IAPlayerDifficulty"], 3);
    EXPECT_EQ(r["store"]["PlayerTeam_1"], "1-2-3;1-2-4;2-3-5") << "the placement is saved as the battle starts";

    // The end routine: each survivor leaves in a puff and pays one credit, then the outcome.
    const json& end = doc["end"]["events"];
    auto poofs = Named(end, "DestroyGOEvent");
    auto pay = Named(end, "MoneyEvent");
    ASSERT_EQ(poofs.size(), 3u);
    ASSERT_EQ(pay.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(poofs[i]["animation"], 10);
        EXPECT_EQ(IdAt(poofs[i], "target"), r["survivors"][i]["id"].get<int>());
        EXPECT_EQ(pay[i]["amount"], 1);
    }
    EXPECT_EQ(Names(end).back(), "TriggerBattleEndEvent");
}

TEST(SandboxBattleTest, TheOrderIsTheOrderTheUnitsTookTheirTurns) {
    // Allies farthest forward first, then the enemies farthest forward (lowest x) first: an ally at x = 2
    // before an enemy at x = 2, an enemy at x = 1 before one at x = 9.
    json doc = PlayFile("turn-order");
    ASSERT_EQ(doc["turns"].size(), 1u);
    const json& turn = doc["turns"][0];
    EXPECT_EQ(turn["order"], json::array({2, 1, 5, 4, 3}));
    // Nobody is in reach of anybody: each steps forward, in the same order.
    std::vector<int> moved;
    for (const json& m : Named(turn["events"], "MovementEvent")) moved.push_back(IdAt(m, "unit"));
    EXPECT_EQ(moved, (std::vector<int>{2, 1, 5, 4, 3}));
}

TEST(SandboxBattleTest, ABattleStillOnAfterItsTurnLimitStopsUnfinished) {
    json doc = PlayFile("turn-order");  // maxTurns 1
    const json& r = doc["result"];
    EXPECT_EQ(r["outcome"], "unfinished");
    EXPECT_EQ(r["turns"], 1);
    EXPECT_EQ(r["alliedLost"], false);
    EXPECT_EQ(r["enemyLost"], false);
    EXPECT_TRUE(doc["end"]["events"].empty());
    // Stopped after the turn's playback: the board as it stands then.
    EXPECT_EQ(r["survivors"].size(), 5u);
    const json* ally = UnitById(doc["turns"][0]["units"], 1);
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ((*ally)["x"], 3);
}

TEST(SandboxBattleTest, ASideThatLosesInTheLastAllowedTurnEndsTheBattleAsUsual) {
    // The ally crosses the far edge in turn 1, the only turn allowed.
    std::string text = ReadFile(SetupPath("ally-crosses"));
    text.insert(text.rfind('}'), ", \"maxTurns\": 1");
    json doc = Play(text);
    EXPECT_EQ(doc["result"]["outcome"], "won");
    EXPECT_EQ(doc["result"]["enemyLost"], true);
    EXPECT_FALSE(doc["end"]["events"].empty());
}

TEST(SandboxBattleTest, UnitsAreNumberedInCreationOrderAndKeepTheirNumbers) {
    json doc = PlayFile("whole-battle");
    // Every unit an event names is one of the five, with the type and team it started with.
    std::map<int, std::pair<std::string, int>> known;
    for (const json& u : doc["start"]["units"]) known[u["id"]] = {u["type"], u["team"]};
    auto check = [&](const json& events) {
        for (const json& e : events)
            for (const char* key : {"source", "target", "unit"}) {
                int id = IdAt(e, key);
                if (!id) continue;
                ASSERT_TRUE(known.count(id)) << e.dump();
                EXPECT_EQ(e[key]["type"], known[id].first) << e.dump();
                EXPECT_EQ(e[key]["team"], known[id].second) << e.dump();
            }
    };
    check(doc["start"]["events"]);
    for (const json& t : doc["turns"]) {
        check(t["events"]);
        for (const json& u : t["units"]) EXPECT_TRUE(known.count(u["id"]));
    }
    check(doc["end"]["events"]);
}

TEST(SandboxBattleTest, ASeedReproducesTheBattleExactly) {
    std::string text = ReadFile(SetupPath("whole-battle"));
    json a = Play(text, 7), b = Play(text, 7);
    EXPECT_EQ(a, b);
}

TEST(SandboxBattleTest, AHealthAboveTheMaximumIsClampedAndAGeneralAboveHisIsRefused) {
    json doc = Play(R"({"allies": [{"type": "SOLDIER", "x": 2, "y": 3, "health": 99}], "enemies": [], "maxTurns": 1})");
    const json& u = doc["start"]["units"][0];
    EXPECT_EQ(u["health"], u["maxHealth"]);

    std::string error;
    auto setup = SandboxSetup::Parse(R"({"promotion": 2, "generalHealth": 6, "allies": [], "enemies": []})", error);
    ASSERT_TRUE(setup) << error;
    SandboxOptions options;
    options.quiet = true;
    SandboxFailure failure;
    EXPECT_FALSE(BattleSandbox::Run(*setup, options, failure));
    EXPECT_EQ(failure.kind, SandboxFailure::Kind::Setup);
    EXPECT_EQ(failure.message.rfind("generalHealth: 6 is above", 0), 0u) << failure.message;
}

TEST(SandboxBattleTest, EmptyArmiesEndTheBattleBeforeAnyTurn) {
    json doc = Play(R"({"allies": [], "enemies": []})");
    EXPECT_TRUE(doc["turns"].empty());
    EXPECT_EQ(doc["result"]["alliedLost"], true);
    EXPECT_EQ(doc["result"]["enemyLost"], true);
    EXPECT_EQ(doc["result"]["outcome"], "won");  // the general is unhurt
    EXPECT_EQ(doc["result"]["turns"], 0);
}

TEST(SandboxBattleTest, TheRunAroundTheBattleComesFromTheSetup) {
    json doc = Play(R"({"day": 5, "promotion": 3, "generalHealth": 2, "money": 9, "squadSizeUpgrades": 1,
        "relics": ["HOLOSIGHTS"], "mapNodeType": "TANK",
        "allies": [{"type": "SOLDIER", "x": 2, "y": 3}], "enemies": [{"type": "SOLDIER", "x": 12, "y": 3}],
        "maxTurns": 1})");
    const json& store = doc["result"]["store"];
    EXPECT_EQ(store["IAPlayerDifficulty"], 5);
    EXPECT_EQ(store["Promotion"], 3);
    EXPECT_EQ(store["Health"], 2);
    EXPECT_EQ(store["Money"], 9);
    EXPECT_EQ(store["SquadSizeUpgrades"], 1);
    EXPECT_EQ(store["MapNodeType"], "TANK");
    EXPECT_EQ(store["PlayerTeamRelics_1"], "18");
    // The relic reaches the units: range 3 + 1 for the ally; the enemy side holds none.
    EXPECT_EQ(doc["start"]["units"][0]["range"], 4);
    EXPECT_EQ(doc["start"]["units"][1]["range"], 3);
    // From promotion 3 unarmoured enemies are tougher.
    EXPECT_EQ(doc["start"]["units"][1]["maxHealth"], 4 + 2);
}

}  // namespace
