// The run's road between battles on the stored run alone: no board, no battle controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/PreBattleQueue.h"
#include "campaign/PlayerRunData.h"
#include "campaign/RunContext.h"
#include "campaign/RunFlow.h"
#include "campaign/RunState.h"
#include "effects/RelicId.h"
#include "meta/AchievementManager.h"
#include "platform/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using engine::PlayerPrefs;
using Units = UnitDescription::units;
using R = RelicId;

namespace {

// Gives each test its own stored run. PreBattleQueue is a singleton that outlives a test, so it is
// emptied before and after: events left by one test could otherwise spoil the queue count in
// another. The tests write the run, call RunFlow or RunContext and then look at raw PlayerPrefs
// keys, so the key names and their text forms are pinned here along with the rules.
class RunFlowTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();  // a fresh in-memory store, no scene built
        PreBattleQueue::GetInstance().Reset();
    }
    void TearDown() override {
        PreBattleQueue::GetInstance().Reset();
        StoreFixture::TearDown();
    }

    // A run three days in, with an army saved and the next battle's enemies written by the map.
    void StoreRunUnderWay() {
        // Later checks lean on these numbers: day 3 becomes 4 after a win, and money, health and
        // both casualty counts differ from each other, so a swapped field shows up.
        PlayerRunData::SetDay(3);
        PlayerRunData::SetMoney(5);
        PlayerRunData::SetHealth(4);
        PlayerRunData::SetPromotion(2);
        PlayerPrefs::SetInt("General", 2);
        PlayerRunData::SetAllyDeaths(6);
        PlayerRunData::SetEnemyDeaths(9);
        PlayerRunData::SetSlots({Units::SOLDIER, Units::VOID, Units::SHOTGUN});
        // The first argument is the side: 1 writes PlayerTeam_1 and -1 writes PlayerTeam_-1. Each
        // entry is type, column, row, so the tank at column 0, row 5 is stored as "4-0-5".
        PlayerRunData::SetRoster(1, {{Units::SOLDIER, 1, 2}, {Units::TANK, 0, 5}});
        PlayerRunData::SetRoster(-1, {{Units::SOLDIER, 12, 3}});
        PlayerRunData::SetRelics(1, {R::SOCIAL_BOUNDS, R::VENGENCE});
        // Gives StartNewRun an event to clear; without it the queue count of 0 would prove
        // nothing.
        PreBattleQueue::GetInstance().QueueEvent(PreBattleEvent::EventType::NEW_UNIT, {{"unitType", 1}});
    }
};

TEST_F(RunFlowTest, TheDayRulesAgreeEverywhere) {
    struct Case {
        int day;
        bool boss, last;
    };
    // Boss days are multiples of 7, while the last day is a lower bound and not a single day: 27
    // is neither, 28 is both, and 29 is still last without being a boss day.
    const Case cases[] = {{1, false, false}, {6, false, false}, {7, true, false},  {14, true, false},
                          {21, true, false}, {27, false, false}, {28, true, true}, {29, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        PlayerRunData::SetDay(c.day);
        EXPECT_EQ(RunFlow::IsBossBattle(), c.boss);
        EXPECT_EQ(RunFlow::IsLastDay(), c.last);
        RunState state = PlayerRunData::Read();
        EXPECT_EQ(state.IsBossBattle(), c.boss);
        EXPECT_EQ(state.IsLastDay(), c.last);
        RunContext run;
        EXPECT_EQ(run.IsBossBattle(), c.boss);
        EXPECT_EQ(run.IsLastDay(), c.last);
    }
}

TEST_F(RunFlowTest, AWonBattleAdvancesTheDayAndDropsOnlyTheEnemySave) {
    StoreRunUnderWay();
    // StoreRunUnderWay saves no enemy relics, so the key is made here; otherwise its absence after
    // the win would hold without any deletion.
    PlayerPrefs::SetString("PlayerTeamRelics_-1", "");
    RunFlow::AdvanceAfterWin();
    // Stored at once: the next scene reads the store, not this process.
    EXPECT_EQ(PlayerPrefs::GetInt("IAPlayerDifficulty", 0), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerTeam_-1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerTeamRelics_-1"));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeam_1", ""), "1-1-2;4-0-5");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeamRelics_1", ""), "9;12");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots", ""), "1;0;2");
    EXPECT_EQ(PlayerPrefs::GetInt("Health", 0), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Money", 0), 5) << "what a relic pays is the relic's rule";
}

TEST_F(RunFlowTest, AWonBattleGoesToTheMapOnceItIsBuilt) {
    RunContext run;
    EXPECT_EQ(run.SceneAfterWin(), "GameScene") << "no map yet: the next day's battle";
    // The same run object gives a new answer after this, so the choice depends on what is
    // registered at the time of the call. The builder is empty because no scene is loaded here.
    engine::SceneManager::Register("MapScene", [] {});
    EXPECT_EQ(run.SceneAfterWin(), "MapScene");
}

TEST_F(RunFlowTest, ANewRunDeletesTheRunAndThePreBattleQueue) {
    StoreRunUnderWay();
    PlayerPrefs::SetInt("tutorial", 1);
    RunFlow::StartNewRun();
    for (const char* key : {"IAPlayerDifficulty", "Money", "Health", "AllyDeaths", "EnemyDeaths", "PlayerUnitSlots",
                            "PlayerTeam_1", "PlayerTeam_-1", "PlayerTeamRelics_1"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PreBattleQueue::GetInstance().Count(), 0u);
    // What outlives a run stays.
    EXPECT_EQ(PlayerPrefs::GetInt("Promotion", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("General", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial", 0), 1);
    // With the keys gone the read falls back to defaults: the day is 1, not 0, and the lists are
    // empty.
    RunState fresh = PlayerRunData::Read();
    EXPECT_EQ(fresh.day, 1);
    EXPECT_TRUE(fresh.roster.empty());
    EXPECT_TRUE(fresh.slots.empty());
}

TEST_F(RunFlowTest, TheStatisticsRecordIsReadBeforeTheRunIsDeleted) {
    StoreRunUnderWay();
    // Differs from the stored pair SOCIAL_BOUNDS and VENGENCE, so the equality below shows that
    // the record takes its relics from this argument, not from the store.
    const std::vector<R> held = {R::VENGENCE};  // the side's relics as the battle holds them
    RunStatistics s = RunFlow::TakeStatistics(held);
    RunFlow::DeleteSave();

    EXPECT_TRUE(s.taken);
    EXPECT_EQ(s.general, 2);
    EXPECT_EQ(s.day, 3);
    EXPECT_EQ(s.money, 5);
    EXPECT_EQ(s.relics, held);
    EXPECT_EQ(s.army, (std::vector<UnitPosition>{{Units::SOLDIER, 1, 2}, {Units::TANK, 0, 5}}));
    EXPECT_EQ(s.enemyArmy, (std::vector<UnitPosition>{{Units::SOLDIER, 12, 3}}));
    EXPECT_EQ(s.allyCasualties, 6);
    EXPECT_EQ(s.enemyCasualties, 9);
    EXPECT_EQ(s.promotion, 2);

    RunStatistics after = RunFlow::TakeStatistics({});
    EXPECT_EQ(after.day, 1) << "taken after the deletion, the record would be empty";
    EXPECT_TRUE(after.army.empty());
}

TEST_F(RunFlowTest, ALostRunGoesOnToTheAnnouncementTheSelectionOrANewRun) {
    struct Case {
        const char* name;
        bool unlocked;
        std::vector<const char*> built;
        std::string scene;
        bool runDeleted;
    };
    // An unlock is looked at first and leads to AchievementUnlocked alone: in the third case
    // GeneralSelectionMenu is built, yet the run goes to GameScene. The two menus leave the save
    // in place, while the GameScene fallback starts over and deletes it.
    const Case cases[] = {
        {"nothing built", false, {}, "GameScene", true},
        {"selection built", false, {"GeneralSelectionMenu"}, "GeneralSelectionMenu", false},
        {"announcement not built", true, {"GeneralSelectionMenu"}, "GameScene", true},
        {"announcement waiting", true, {"AchievementUnlocked"}, "AchievementUnlocked", false},
    };
    // Scenes stay registered: each case builds on the ones before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again so that each case gets a fresh store and an empty queue; the case before
        // may have deleted the run.
        SetUp();
        StoreRunUnderWay();
        for (const char* scene : c.built) engine::SceneManager::Register(scene, [] {});
        if (c.unlocked) {
            // Progress of 100 completes the achievement and raises the session flag, which the
            // ASSERT confirms before the scene is judged.
            AchievementManager::GetInstance().SetProgress(AchievementManager::ID::REACH_DAY_8, 100);
            ASSERT_TRUE(AchievementManager::GetInstance().HasUnlockedAchivementThisSession());
        }
        RunContext run;
        EXPECT_EQ(run.SceneAfterDefeat(), c.scene);
        EXPECT_EQ(!PlayerPrefs::HasKey("PlayerTeam_1"), c.runDeleted);
    }
}

// ---- The one writer ---------------------------------------------------------------------------------------

TEST_F(RunFlowTest, EveryChangeIsInTheStoreTheMomentItIsMade) {
    RunContext run;
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* key;
        std::string stored;  // a text key's value, or an int key's in decimal
    };
    const std::vector<std::string> textKeys = {"ActiveScene", "PlayerUnitSlots", "PlayerTeam_1", "PlayerTeam_-1",
                                               "PlayerTeamRelics_1"};
    // A missing key gets its own word, so it cannot pass for a stored 0 or an empty text. Keys
    // outside textKeys are read as ints.
    auto stored = [&](const char* key) {
        if (!PlayerPrefs::HasKey(key)) return std::string("(absent)");
        if (std::find(textKeys.begin(), textKeys.end(), key) != textKeys.end()) return PlayerPrefs::GetString(key);
        return std::to_string(PlayerPrefs::GetInt(key));
    };
    PlayerRunData::SetHealth(7);
    // The cases share one store and run in order, each building on the last. Health goes 7 - 3 =
    // 4, then 4 - 1 = 3, then back to 4 when healed, while LostHealth keeps the sum 3 + 1 = 4. One
    // casualty on a fresh store leaves 2, not 1. Repeated relics are written once, in first-seen
    // order: 12, 12, 9 becomes "12;9". The roster upgrade changes type 1 to 11 in the cell that
    // the allied roster case saved.
    const Case cases[] = {
        {"day", [] { PlayerRunData::SetDay(5); }, "IAPlayerDifficulty", "5"},
        {"next day", [] { PlayerRunData::IncrementDay(); }, "IAPlayerDifficulty", "6"},
        {"money gained", [&] { run.GainMoney(4); }, "Money", "4"},
        {"general damaged", [&] { run.DamageGeneral(3); }, "Health", "4"},
        {"health lost in total", [&] { run.DamageGeneral(1); }, "LostHealth", "4"},
        {"general healed", [&] { run.HealGeneral(1); }, "Health", "4"},
        {"squad size", [&] { run.SetSquadSize(3); }, "SquadSize", "3"},
        {"squad upgrade", [&] { run.AddSquadSizeUpgrades(1); }, "SquadSizeUpgrades", "1"},
        {"ally casualty", [&] { run.CountCasualty(1); }, "AllyDeaths", "2"},
        {"enemy casualty", [&] { run.CountCasualty(-1); }, "EnemyDeaths", "2"},
        {"active scene", [&] { run.SetActiveScene("GameScene"); }, "ActiveScene", "GameScene"},
        {"slot bar", [] { PlayerRunData::SetSlots({Units::SHOTGUN, Units::VOID}); }, "PlayerUnitSlots", "2;0"},
        {"allied roster", [&] { run.SaveRoster(1, {{Units::SOLDIER, 2, 3}}); }, "PlayerTeam_1", "1-2-3"},
        {"enemy roster", [&] { run.SaveRoster(-1, {{Units::TANK, 13, 0}}); }, "PlayerTeam_-1", "4-13-0"},
        {"relics", [&] { run.SaveRelics(1, {R::VENGENCE, R::VENGENCE, R::SOCIAL_BOUNDS}); }, "PlayerTeamRelics_1", "12;9"},
        {"roster upgrade", [&] { run.TryUpgradeRosterUnit(Units::SOLDIER, Units::COMMANDO); }, "PlayerTeam_1", "11-2-3"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(stored(c.key), c.stored) << c.what;
    }
    // The value read back in one go is what was written.
    RunState s = PlayerRunData::Read();
    EXPECT_EQ(s.day, 6);
    EXPECT_EQ(s.money, 4);
    EXPECT_EQ(s.health, 4);
    EXPECT_EQ(s.lostHealth, 4);
    EXPECT_EQ(s.squadSize, 3);
    EXPECT_EQ(s.maxSquadSize, 6);
    EXPECT_EQ(s.slots, (std::vector<Units>{Units::SHOTGUN, Units::VOID}));
    EXPECT_EQ(s.roster, (std::vector<UnitPosition>{{Units::COMMANDO, 2, 3}}));
    EXPECT_EQ(s.enemyRoster, (std::vector<UnitPosition>{{Units::TANK, 13, 0}}));
    EXPECT_EQ(s.relics, (std::vector<R>{R::VENGENCE, R::SOCIAL_BOUNDS}));
    // The first call answers true and stores the mark; the next one answers false.
    EXPECT_TRUE(run.TakeTutorialMark());
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial", 0), 1);
    EXPECT_FALSE(run.TakeTutorialMark()) << "once only";
}

}  // namespace
