// How a battle ends: a unit crossing the far edge, the payout and the general's damage of the end routine,
// the last day and the boss days.
#include <string>

#include <gtest/gtest.h>

#include "SandboxTestUtil.h"

namespace {

using namespace sandboxtest;

// A setup file with extra top-level keys.
json PlayWith(const std::string& name, const std::string& extra) {
    std::string text = ReadFile(SetupPath(name));
    text.insert(text.find('{') + 1, extra + ",");
    return Play(text);
}

TEST(SandboxOutcomeTest, AnAllyCrossingTheFarEdgeDestroysTheWholeEnemySide) {
    json doc = PlayFile("ally-crosses");
    ASSERT_EQ(doc["turns"].size(), 1u);
    const json& events = doc["turns"][0]["events"];
    auto names = Names(events);
    auto end = std::find(names.begin(), names.end(), "TurnEndEvent") - names.begin();
    // Right after the turn: the blast beyond the enemy line, then every enemy dies.
    ASSERT_LT(end + 3, static_cast<long>(events.size()));
    EXPECT_EQ(events[end + 1]["event"], "TeamDestroyedEvent");
    EXPECT_EQ(events[end + 1]["cell"], Cell(16, 3));
    EXPECT_EQ(IdAt(events[end + 2], "unit"), 4);
    EXPECT_EQ(IdAt(events[end + 3], "unit"), 5);

    // The ally that crossed stays on the board and is counted with the others.
    const json* crosser = UnitById(doc["turns"][0]["units"], 1);
    ASSERT_NE(crosser, nullptr);
    EXPECT_EQ((*crosser)["x"], 15);
    const json& r = doc["result"];
    EXPECT_EQ(r["outcome"], "won");
    EXPECT_EQ(r["enemyLost"], true);
    EXPECT_EQ(r["survivors"].size(), 3u);
}

TEST(SandboxOutcomeTest, EverySurvivingAllyEarnsOneCreditFasterEachTime) {
    json doc = PlayFile("ally-crosses");
    auto pay = Named(doc["end"]["events"], "MoneyEvent");
    ASSERT_EQ(pay.size(), 3u);
    const double durations[] = {0.475, 0.45, 0.425};
    for (size_t i = 0; i < pay.size(); ++i) {
        EXPECT_EQ(pay[i]["amount"], 1);
        EXPECT_DOUBLE_EQ(pay[i]["duration"].get<double>(), durations[i]);
    }
    EXPECT_EQ(doc["result"]["money"], 3);
    EXPECT_EQ(doc["result"]["generalHealth"], 7);
}

TEST(SandboxOutcomeTest, AnEnemyCrossingDestroysTheAlliesAndEverySurvivorCostsTheGeneralOne) {
    json doc = PlayFile("enemy-crosses");
    const json& events = doc["turns"][0]["events"];
    auto blast = Named(events, "TeamDestroyedEvent");
    ASSERT_EQ(blast.size(), 1u);
    EXPECT_EQ(blast[0]["cell"], Cell(-1, 3));
    EXPECT_EQ(Named(events, "DeathEvent", "unit", 1).size(), 1u);

    const json& r = doc["result"];
    EXPECT_EQ(r["alliedLost"], true);
    EXPECT_EQ(r["enemyLost"], false);
    ASSERT_EQ(r["survivors"].size(), 2u);  // the enemy that crossed is one of them
    auto damage = Named(doc["end"]["events"], "DamageGeneralEvent");
    ASSERT_EQ(damage.size(), 2u);
    for (const json& d : damage) EXPECT_EQ(d["amount"], 1);
    auto blasts = Named(doc["end"]["events"], "DestroyGOEvent");
    ASSERT_EQ(blasts.size(), 2u);
    for (const json& b : blasts) EXPECT_EQ(b["animation"], 1);
    EXPECT_EQ(r["generalHealth"], 7 - 2);
    EXPECT_EQ(r["lostHealth"], 2);
    EXPECT_EQ(r["money"], 0);
    // Losing every unit is not losing the battle: only the general's health decides.
    EXPECT_EQ(r["outcome"], "won");
}

TEST(SandboxOutcomeTest, OnTheLastDayEachSurvivorTakesAllTheGeneralsHealth) {
    json doc = PlayWith("enemy-crosses", R"("day": 28, "generalHealth": 5)");
    auto damage = Named(doc["end"]["events"], "DamageGeneralEvent");
    ASSERT_EQ(damage.size(), 2u);
    for (const json& d : damage) EXPECT_EQ(d["amount"], 5);
    const json& r = doc["result"];
    EXPECT_EQ(r["outcome"], "lost");
    EXPECT_EQ(r["generalHealth"], 0);
    EXPECT_GE(r["lostHealth"].get<int>(), 5);
    // Lost on the general's health: the blast over the allied line closes the battle.
    EXPECT_EQ(Names(doc["end"]["events"]).back(), "TeamDestroyedEvent");
    // The figures are those of the run before the defeat deleted it.
    EXPECT_EQ(r["store"]["IAPlayerDifficulty"], 28);
    EXPECT_TRUE(r["store"].contains("PlayerTeam_1"));
    EXPECT_EQ(r["store"]["Health"], 0);
}

TEST(SandboxOutcomeTest, OnTheLastDayAFlawlessVictoryStillPays) {
    json doc = PlayWith("ally-crosses", R"("day": 28)");
    EXPECT_EQ(doc["result"]["outcome"], "won");
    EXPECT_EQ(doc["result"]["money"], 3);
    EXPECT_EQ(doc["result"]["squadSizeUpgrades"], 0) << "day 28 is a boss day but the last one";
}

struct BossCase {
    const char* what;
    const char* setup;
    int day;
    int upgrades;  // after the battle, from 1
    bool dialogue;
};

class SandboxBossDayTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(SandboxBossDayTest, TheSquadUpgradeNeedsABossDayWithoutGeneralDamage) {
    const BossCase& c = GetParam();
    json doc = PlayWith(c.setup, "\"squadSizeUpgrades\": 1, \"day\": " + std::to_string(c.day));
    const json& r = doc["result"];
    EXPECT_EQ(r["outcome"], "won") << c.what;
    EXPECT_EQ(r["squadSizeUpgrades"], c.upgrades) << c.what;
    EXPECT_EQ(r["store"]["SquadSizeUpgrades"], c.upgrades) << c.what;
    EXPECT_EQ(Named(doc["end"]["events"], "BossVictoryDialogueEvent").size(), c.dialogue ? 1u : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SandboxBossDayTest,
                         ::testing::Values(BossCase{"boss day, no enemy left", "ally-crosses", 14, 2, true},
                                           BossCase{"boss day, the general was hit", "enemy-crosses", 14, 1, false},
                                           BossCase{"boss day 7", "ally-crosses", 7, 2, true},
                                           BossCase{"an ordinary day", "ally-crosses", 13, 1, false}));

}  // namespace
