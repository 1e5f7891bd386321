// The line shooters and the shotgun as the sandbox shows them: the commando's advance-then-shoot, the
// machine gun's aim and burst, the minigun's field of fire and battery, the shotgun's direction and spread.
#include <string>

#include <gtest/gtest.h>

#include "SandboxTestUtil.h"

namespace {

using namespace sandboxtest;

// Index of the first event of a list with this name and this unit under `key`, or -1.
int IndexOf(const json& events, const std::string& name, const char* key, int id) {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].value("event", "") == name && IdAt(events[i], key) == id) return static_cast<int>(i);
    return -1;
}

TEST(SandboxBehaviourTest, TheCommandoAdvancesThenShootsFromItsNewCell) {
    // Its target stands 4 cells away, one beyond its range: a step forward brings it in range.
    json doc = PlayFile("commando");
    EXPECT_EQ(doc["start"]["units"][0]["effects"], json::array({"DODGE"})) << "it starts with a dodge";
    const json& events = doc["turns"][0]["events"];
    int move = IndexOf(events, "MovementEvent", "unit", 1);
    int shot = IndexOf(events, "AttackEvent", "source", 1);
    ASSERT_GE(move, 0);
    ASSERT_GE(shot, 0);
    EXPECT_LT(move, shot) << "the same turn: first the step, then the shot";
    EXPECT_EQ(events[move]["to"], Cell(3, 3));
    EXPECT_EQ(events[shot]["from"], Cell(3, 3)) << "the shot leaves from where the commando will stand";
    EXPECT_EQ(IdAt(events[shot], "target"), 2);
    EXPECT_EQ(events[shot]["strength"], 3);
}

TEST(SandboxBehaviourTest, TheMachineGunAimsForATurnThenFiresBurstsOfThree) {
    json doc = PlayFile("machinegun");
    ASSERT_EQ(doc["turns"].size(), 2u);
    const json& aim = doc["turns"][0]["events"];
    EXPECT_EQ(Named(aim, "PrepareEvent", "unit", 1).size(), 1u);
    EXPECT_TRUE(Named(aim, "AttackEvent", "source", 1).empty()) << "aiming is the whole first turn";
    EXPECT_TRUE(Named(aim, "MovementEvent", "unit", 1).empty());

    const json& burst = doc["turns"][1]["events"];
    auto groups = Groups(burst);
    int shots = 0;
    for (size_t i = 0; i < burst.size(); ++i) {
        if (burst[i].value("event", "") != "AttackEvent" || IdAt(burst[i], "source") != 1) continue;
        ++shots;
        EXPECT_EQ(groups[i], -1) << "each shot of the burst plays after the other, not as one volley";
        EXPECT_EQ(IdAt(burst[i], "target"), 2);
        EXPECT_EQ(burst[i]["strength"], 2);
    }
    EXPECT_EQ(shots, 3);
    EXPECT_TRUE(Named(burst, "PrepareEvent", "unit", 1).empty()) << "it stays aimed";
}

TEST(SandboxBehaviourTest, TheMinigunShootsOnlyAheadOfItWithinOneRow) {
    // Enemies two rows away (4, 5), level with it (2, 4), and ahead within one row (6, 4): only the last.
    json doc = PlayFile("minigun-field");
    const json& events = doc["turns"][0]["events"];
    auto groups = Groups(events);
    int shots = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].value("event", "") != "AttackEvent" || IdAt(events[i], "source") != 1) continue;
        ++shots;
        EXPECT_EQ(IdAt(events[i], "target"), 4);
        EXPECT_EQ(groups[i], -1);
    }
    EXPECT_EQ(shots, 3);
    EXPECT_TRUE(Named(events, "MovementEvent", "unit", 1).empty()) << "the minigun never moves";
    EXPECT_EQ(doc["start"]["units"][0]["effects"], json::array({"BATTERY"}));
}

TEST(SandboxBehaviourTest, TheMinigunsBatteryRunsFlatAfterTenTurns) {
    // Nobody ever comes into its field: it only waits, and destroys itself in its tenth turn.
    json doc = PlayFile("minigun-battery");
    const json& turns = doc["turns"];
    ASSERT_EQ(turns.size(), 10u);
    for (size_t i = 0; i + 1 < turns.size(); ++i) {
        EXPECT_TRUE(Named(turns[i]["events"], "DeathEvent", "unit", 1).empty()) << "turn " << i + 1;
        EXPECT_NE(UnitById(turns[i]["units"], 1), nullptr) << "turn " << i + 1;
    }
    auto pop = [](const json& events, const std::string& sprite) {
        int n = 0;
        for (const json& e : Named(events, "StatusFXEvent", "target", 1)) n += e.value("sprite", "") == sprite;
        return n;
    };
    EXPECT_EQ(pop(turns[0]["events"], "Sprites/vfx/battery-full"), 1);
    EXPECT_EQ(pop(turns[8]["events"], "Sprites/vfx/battery-empty"), 1);
    const json& last = turns[9]["events"];
    auto blast = Named(last, "DamageUnitEvent", "target", 1);
    ASSERT_EQ(blast.size(), 1u);
    EXPECT_GE(blast[0]["strength"].get<int>(), 1000);
    EXPECT_EQ(Named(last, "DeathEvent", "unit", 1).size(), 1u);
    EXPECT_EQ(doc["result"]["alliedLost"], true);
}

// The shotgun's shots of the first turn: their targets in order.
std::vector<json> ShotgunTargets(const json& doc, int shotgun = 1) {
    std::vector<json> out;
    for (const json& e : Named(doc["turns"][0]["events"], "AttackEvent", "source", shotgun)) out.push_back(e["target"]);
    return out;
}

json UnitRef(const json& doc, int id) {
    const json* u = UnitById(doc["start"]["units"], id);
    return u ? json{{"id", id}, {"type", (*u)["type"]}, {"team", (*u)["team"]}} : json();
}

TEST(SandboxBehaviourTest, TheShotgunPicksNorthOnATieAndSpraysItsFan) {
    // One enemy straight ahead (east), one two cells north: a tie, and north comes first. The fan north is
    // (0, 2), (1, 2), (-1, 2); the empty cell in front of it is not fired at; the east enemy is spared.
    json doc = PlayFile("shotgun-tie");
    EXPECT_EQ(ShotgunTargets(doc), (std::vector<json>{UnitRef(doc, 3), Tile(6, 5), Tile(4, 5)}));
    auto groups = Groups(doc["turns"][0]["events"]);
    EXPECT_EQ(std::count(groups.begin(), groups.end(), 0), 3) << "the spread plays as one volley";
}

TEST(SandboxBehaviourTest, TheShotgunsPelletsFlyIntoEmptyCellsToo) {
    // Only an enemy at (2, 1) from it: east wins, and all three pellets of the east fan fly, two at the ground.
    json doc = PlayFile("shotgun-spread");
    EXPECT_EQ(ShotgunTargets(doc), (std::vector<json>{Tile(7, 3), UnitRef(doc, 2), Tile(7, 2)}));
}

TEST(SandboxBehaviourTest, AnAllyInFrontOfTheShotgunBlocksThatDirection) {
    // An ally in the cell east of it blocks east, whatever stands behind; north-east takes the fan.
    json doc = PlayFile("shotgun-blocked");
    EXPECT_EQ(ShotgunTargets(doc), (std::vector<json>{UnitRef(doc, 4), Tile(6, 5)}));
}

}  // namespace
