// The end of a battle on a bare board: who survives, what that pays and costs, and the outcome.
#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/PlayerUnitSlots.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "meta/AchievementManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;
using Ach = AchievementManager::ID;

namespace {

// Plays whole battles on a nearly empty board up to the won or lost overlay and checks what the
// survivors earn, what they cost and what is saved. Tests set the day and health first, place
// units, start the battle and kill chosen ones with Damage; PlayToOutcome then steps the world
// until an overlay shows. The results are read from PlayerRunData, the stored preferences, the
// achievements and the number of events played. A lost run deletes its saved data, so its figures
// are read from the statistics kept by the game.
int Progress(Ach id) { return AchievementManager::GetInstance().GetAchievement(id)->GetProgress(); }

class BattleEndTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        PlayerRunData::Initialize();  // full health, no credits
        won = engine::CreateObject("WonOverlay");
        // Both overlays start hidden because PlayToOutcome takes a visible one as the end of the
        // battle; otherwise it would return before a single step.
        won->SetActive(false);
        lost = engine::CreateObject("LostOverlay");
        lost->SetActive(false);
        Game().battleWonOverlay = won;
        Game().battleLostOverlay = lost;
    }

    TestIdleUnit* Idle(int team, Vector2Int cell) { return world->Add<TestIdleUnit>(U::SOLDIER, team, cell); }

    // Plays the battle until one overlay is up (or time runs out).
    bool PlayToOutcome(float maxSeconds = 60.0f) {
        // At 0.02 s per step the default of 60 s gives 3000 steps, enough to stop a battle that
        // never ends.
        for (int i = 0; i < static_cast<int>(maxSeconds / 0.02f); ++i) {
            if (won->activeSelf() || lost->activeSelf()) return true;
            world->Step();
        }
        // Looks once more after the loop, since the very last step may have raised the overlay.
        return won->activeSelf() || lost->activeSelf();
    }

    engine::GameObject* won = nullptr;
    engine::GameObject* lost = nullptr;
};

// One row of the outcome table. Money, health and squad upgrades are compared only in rows that
// win, because a lost run has no saved values left.
struct EndCase {
    const char* name;
    int day;
    int alliesLeft;   // of 2 allies
    int enemiesLeft;  // of 3 enemies
    int moneyAfter;
    int healthAfter;
    bool wins;
    int squadUpgrades;
};

class BattleEndCases : public BattleEndTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BattleEndCases, SurvivorsPayAndCostThenTheGeneralsHealthDecides) {
    const EndCase& c = GetParam();
    PlayerRunData::SetDay(c.day);
    std::vector<Unit*> allies{Idle(Unit::TEAM_ALLY, {1, 1}), Idle(Unit::TEAM_ALLY, {2, 4})};
    std::vector<Unit*> enemies{Idle(Unit::TEAM_ENEMY, {12, 1}), Idle(Unit::TEAM_ENEMY, {12, 3}),
                               Idle(Unit::TEAM_ENEMY, {13, 6})};
    world->StartBattle();
    // The first units in the list survive: with one ally left, index 0 lives and index 1 is
    // killed. The rows always leave at least one side empty, so the battle can end without any
    // fighting.
    for (int i = c.alliesLeft; i < 2; ++i) allies[static_cast<size_t>(i)]->Damage(100);
    for (int i = c.enemiesLeft; i < 3; ++i) enemies[static_cast<size_t>(i)]->Damage(100);

    ASSERT_TRUE(PlayToOutcome()) << c.name;
    EXPECT_TRUE(Game().hasBattleEnded);
    // Each surviving ally plays one payout and each surviving enemy one blow to the general, so
    // the counts show who was left on the board.
    EXPECT_EQ(world->CountPlayed("MoneyEvent"), c.alliesLeft);
    EXPECT_EQ(world->CountPlayed("DamageGeneralEvent"), c.enemiesLeft);
    EXPECT_EQ(won->activeSelf(), c.wins) << c.name;
    EXPECT_EQ(lost->activeSelf(), !c.wins) << c.name;
    if (c.wins) {
        EXPECT_EQ(PlayerRunData::GetMoney(), c.moneyAfter);
        EXPECT_EQ(PlayerRunData::GetHealth(), c.healthAfter);
        EXPECT_EQ(PlayerRunData::GetSquadSizeUpgrades(), c.squadUpgrades);
        // The achievement's progress is the day reached by winning: a win on day 3 gives 4.
        EXPECT_EQ(Progress(Ach::REACH_DAY_8), c.day + 1);
    } else {
        // Lost: the run is gone.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerRunData::KEY_HEALTH));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerRunData::KEY_DAY));
    }
}

// Health starts at 7 and drops by one per surviving enemy, so two on day 5 leave 5. Day 14 grants
// a squad place only if the general is unhurt; losing one of two allies does not matter. On day 28
// a single surviving enemy loses the run from full health, and a flawless win there grants no
// place.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BattleEndCases,
    ::testing::Values(
        // name, day, allies left, enemies left, money, health, wins, squad upgrades
        EndCase{"AlliesWinAndEarnOneEach", 3, 2, 0, 2, 7, true, 0},
        EndCase{"AllAlliesLostButTheGeneralStands", 5, 0, 2, 0, 5, true, 0},
        EndCase{"BothSidesBeatenAtOnceEarnAndCostNothing", 5, 0, 0, 0, 7, true, 0},
        EndCase{"FlawlessBossDayGrantsASquadPlace", 14, 1, 0, 1, 7, true, 1},
        EndCase{"BossDayWithGeneralDamageGrantsNone", 14, 0, 1, 0, 6, true, 0},
        EndCase{"FlawlessLastDayGrantsNone", 28, 1, 0, 1, 7, true, 0},
        EndCase{"OnTheLastDayOneSurvivorEndsTheRun", 28, 0, 1, 0, 0, false, 0}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

TEST_F(BattleEndTest, AnAllyCrossingTheFarEdgeWinsAndEarnsForItself) {
    PlayerRunData::SetDay(2);
    auto* runner = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {14, 3});
    Idle(Unit::TEAM_ENEMY, {12, 6});
    Idle(Unit::TEAM_ENEMY, {10, 0});
    // Watches the runner, whose plain pointer cannot tell that the unit has been removed from the
    // board.
    engine::Ref<Unit> runnerRef(runner);
    world->StartBattle();
    ASSERT_TRUE(PlayToOutcome());
    EXPECT_TRUE(Game().hasReachedLine);
    EXPECT_TRUE(won->activeSelf());
    // Reaching the far side destroys the whole enemy team at once, so the two idle enemies neither
    // earn nor cost anything.
    EXPECT_EQ(world->CountPlayed("TeamDestroyedEvent"), 1);
    EXPECT_EQ(world->CountPlayed("MoneyEvent"), 1) << "the runner survives and earns";
    EXPECT_EQ(world->CountPlayed("DamageGeneralEvent"), 0);
    EXPECT_EQ(PlayerRunData::GetMoney(), 1);
    EXPECT_FALSE(runnerRef) << "survivors leave the board in a puff of smoke";
}

// The walker starts in column 0, so its advance takes it off the board. Both allies are destroyed
// for that although nobody attacked them. The walker and the idle enemy both still stand, which
// costs two health.
TEST_F(BattleEndTest, AnEnemyCrossingBelowZeroCostsOneHealthPerEnemyStillStanding) {
    PlayerRunData::SetDay(2);
    world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {0, 3});
    Idle(Unit::TEAM_ENEMY, {12, 6});
    Idle(Unit::TEAM_ALLY, {3, 0});
    Idle(Unit::TEAM_ALLY, {2, 5});
    world->StartBattle();
    ASSERT_TRUE(PlayToOutcome());
    EXPECT_EQ(Game().destroyedAlliedUnits, 2);
    EXPECT_EQ(world->CountPlayed("DamageGeneralEvent"), 2);
    EXPECT_EQ(PlayerRunData::GetHealth(), PlayerRunData::GetMaxHealth() - 2);
    EXPECT_TRUE(won->activeSelf()) << "the general still stands";
}

TEST_F(BattleEndTest, ALostRunIsMeasuredBeforeItIsDeleted) {
    PlayerRunData::SetDay(9);
    // One health and no allies on the board: the single enemy left standing is enough to bring the
    // general to zero and lose the run.
    PlayerRunData::SetHealth(1);
    PlayerRunData::SetMoney(12);
    PlayerRunData::IncrementAllyDeaths();
    Game().alliedTeam->AddRelic(Relic::ID::PILLS);
    Idle(Unit::TEAM_ENEMY, {12, 2});
    world->StartBattle();
    // What the army looked like on the map: the battle phase saved this board's (empty) side over it.
    engine::PlayerPrefs::SetString("PlayerTeam_1", "1-0-2;2-1-5");
    engine::PlayerPrefs::SetString("PlayerTeam_-1", "1-13-2");
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;0;0");
    ASSERT_TRUE(PlayToOutcome());
    ASSERT_TRUE(lost->activeSelf());

    // The statistics must be copied before the saved run is deleted, as the keys they came from
    // are checked to be gone further down. "2-1-5" comes back as a SHOTGUN in column 1, row 5.
    const RunStatistics& s = Game().lastStatistics;
    ASSERT_TRUE(s.taken);
    EXPECT_EQ(s.day, 9);
    EXPECT_EQ(s.money, 12);
    EXPECT_EQ(s.allyCasualties, 2);
    EXPECT_EQ(s.army, (std::vector<UnitPosition>{{U::SOLDIER, 0, 2}, {U::SHOTGUN, 1, 5}}));
    EXPECT_EQ(s.enemyArmy, (std::vector<UnitPosition>{{U::SOLDIER, 13, 2}}));
    EXPECT_EQ(s.relics, (std::vector<Relic::ID>{Relic::ID::PILLS}));

    for (const char* key : {"PlayerTeam_1", "PlayerTeam_-1", "PlayerTeamRelics_1", PlayerUnitSlots::SAVE_KEY, "Money",
                            "Health", "IAPlayerDifficulty"})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerRunData::KEY_HEALTH)) << "no heal written into the deleted run";
}

TEST_F(BattleEndTest, TheEndIsDetectedOnceAndOnlyWithAnEmptyQueue) {
    PlayerRunData::SetDay(2);
    Idle(Unit::TEAM_ALLY, {1, 1});
    auto* e = Idle(Unit::TEAM_ENEMY, {12, 1});
    world->StartBattle();
    e->Damage(100);
    world->ComputeTurn();
    // The dead enemy is still listed until its turn's end has played.
    for (int i = 0; i < 3; ++i) world->Step();
    EXPECT_FALSE(Game().hasBattleEnded);
    ASSERT_TRUE(PlayToOutcome());
    EXPECT_EQ(world->CountPlayed("TriggerBattleEndEvent"), 1);
    // Another 4 s with the battle over must not trigger the end again. The money confirms it,
    // since a second pass would pay the surviving ally twice.
    for (int i = 0; i < 200; ++i) world->Step();
    EXPECT_EQ(world->CountPlayed("TriggerBattleEndEvent"), 1);
    EXPECT_EQ(PlayerRunData::GetMoney(), 1);
}

// Starting from 4, the relic adds one health after a win in which the general took no damage. Day
// 22 also lies beyond the day 20 limit, so the morale achievement advances in the same battle.
TEST_F(BattleEndTest, PillsHealAFlawlessWinAndMoraleCountsAfterDayTwenty) {
    PlayerRunData::SetDay(22);
    PlayerRunData::SetHealth(4);
    Game().alliedTeam->AddRelic(Relic::ID::PILLS);
    Idle(Unit::TEAM_ALLY, {1, 1});
    auto* e = Idle(Unit::TEAM_ENEMY, {12, 1});
    world->StartBattle();
    e->Damage(100);
    ASSERT_TRUE(PlayToOutcome());
    EXPECT_TRUE(won->activeSelf());
    EXPECT_EQ(PlayerRunData::GetHealth(), 5);
    EXPECT_EQ(Progress(Ach::MORALE), 1);
    EXPECT_EQ(Progress(Ach::PILLS), 1) << "won after day 7 without losing a unit";
}

// Day 9 is past the day 7 limit, so the day is not what withholds the progress. The second ally
// survives and the battle is still won, with one unit counted as lost.
TEST_F(BattleEndTest, WinningAfterLosingAUnitGivesNoPillsProgress) {
    PlayerRunData::SetDay(9);
    auto* a = Idle(Unit::TEAM_ALLY, {1, 1});
    Idle(Unit::TEAM_ALLY, {1, 3});
    auto* e = Idle(Unit::TEAM_ENEMY, {12, 1});
    world->StartBattle();
    a->Damage(100);
    e->Damage(100);
    ASSERT_TRUE(PlayToOutcome());
    EXPECT_TRUE(won->activeSelf());
    EXPECT_EQ(Game().destroyedAlliedUnits, 1);
    EXPECT_EQ(Progress(Ach::PILLS), 0);
}

}  // namespace
