// What a won campaign records the moment the victory screen starts: the figures, the achievements, the
// statistics record, and the end of the run's save; and nothing at all when there is no run.
#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "campaign/victory/VictoryRecord.h"
#include "effects/RelicId.h"
#include "meta/AchievementManager.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

namespace {

using engine::PlayerPrefs;
using A = AchievementId;

// Each test stores a run, calls VictoryRecord::Take and compares the returned record with what is
// left in the store and in the achievements.
class VictoryRecordTest : public support::StoreFixture {
protected:
    // A run on its last day, as the final battle leaves it.
    void StoreWonRun(int promotion) {
        PlayerRunData::SetPromotion(promotion);
        PlayerRunData::SetGeneral(2);
        PlayerRunData::SetDay(28);
        PlayerRunData::SetMoney(250);
        PlayerRunData::SetAllyDeaths(40);
        PlayerRunData::SetEnemyDeaths(130);
        // The slots and rosters are written straight under their keys in stored text form. The
        // ally roster holds one entry, which the statistics test expects back as a single BAZOOKA.
        PlayerPrefs::SetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS, "1;0");
        PlayerPrefs::SetString(PlayerRunData::KEY_ALLY_ROSTER, "3-0-2");
        PlayerPrefs::SetString(PlayerRunData::KEY_ENEMY_ROSTER, "1-13-2");
        PlayerRunData::SetRelics(1, {RelicId::HOLOSIGHTS});
    }
    // The achievement is dereferenced without a null check, so pass only identifiers that have
    // one. VOID serves below as a marker to compare with and is not passed here.
    static int Progress(A id) { return AchievementManager::GetInstance().GetAchievement(id)->GetProgress(); }
};

// Take both reads and clears: the figures have to be copied into the record before their keys are
// removed, or the record would hold defaults instead of 28, 250, 40 and 130.
TEST_F(VictoryRecordTest, ReadsTheFiguresThenEndsTheRunKeepingWhatOutlivesIt) {
    StoreWonRun(0);
    const VictoryRecord r = VictoryRecord::Take();
    ASSERT_TRUE(r.hadRun);
    EXPECT_EQ(r.day, 28);
    EXPECT_EQ(r.money, 250);
    EXPECT_EQ(r.allyDeaths, 40);
    EXPECT_EQ(r.enemyDeaths, 130);
    EXPECT_EQ(r.promotion, 0);
    for (const char* key : {PlayerRunData::KEY_PLAYER_UNIT_SLOTS, PlayerRunData::KEY_ALLY_ROSTER,
                            PlayerRunData::KEY_ALLY_RELICS, PlayerRunData::KEY_ENEMY_ROSTER, PlayerRunData::KEY_DAY,
                            PlayerRunData::KEY_MONEY, PlayerRunData::KEY_ALLY_DEATHS})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key << " outlived the won run";
    EXPECT_EQ(PlayerRunData::GetGeneral(), 2);
    // The promotion was stored as 0, so looking for the key is what tells a kept value from a
    // missing one.
    EXPECT_TRUE(PlayerPrefs::HasKey(PlayerRunData::KEY_PROMOTION));
}

// The statistics day is one more than the stored day, 28 + 1 = 29, while the day in the record
// itself stays 28.
TEST_F(VictoryRecordTest, TheStatisticsSendTheDayAfterAndNoEnemyArmy) {
    StoreWonRun(3);
    const RunStatistics s = VictoryRecord::Take().statistics;
    EXPECT_TRUE(s.taken);
    EXPECT_EQ(s.day, 29);
    EXPECT_TRUE(s.enemyArmy.empty()) << "the stored enemy squad is not sent";
    EXPECT_EQ(s.general, 2);
    EXPECT_EQ(s.money, 250);
    EXPECT_EQ(s.allyCasualties, 40);
    EXPECT_EQ(s.enemyCasualties, 130);
    EXPECT_EQ(s.promotion, 3);
    // Stops here on a wrong size, because the next check indexes the first entry.
    ASSERT_EQ(s.army.size(), 1u);
    EXPECT_EQ(s.army[0].type, UnitDescription::units::BAZOOKA);
    EXPECT_EQ(s.relics, std::vector<RelicId>{RelicId::HOLOSIGHTS});
}

// A win on promotion n adds one to PROMOTION_n+1 and one to BEAT_FINAL_BOSS. The cases share one
// store, so progress piles up from case to case and is compared with a snapshot taken before each
// win, not with fixed numbers.
TEST_F(VictoryRecordTest, BeatingTheCampaignOpensTheNextPromotionLevel) {
    struct Case {
        int promotion;
        A opened;  // VOID: the last level opens nothing
    };
    const A promotions[] = {A::PROMOTION_1, A::PROMOTION_2, A::PROMOTION_3, A::PROMOTION_4, A::PROMOTION_5};
    for (const Case& c : {Case{0, A::PROMOTION_1}, Case{1, A::PROMOTION_2}, Case{2, A::PROMOTION_3},
                          Case{3, A::PROMOTION_4}, Case{4, A::PROMOTION_5}, Case{5, A::VOID}}) {
        int before[5];
        for (int i = 0; i < 5; ++i) before[i] = Progress(promotions[i]);
        const int beaten = Progress(A::BEAT_FINAL_BOSS);
        // Take ends the run, so each case has to store a new one first; without it the second case
        // would find no run and count nothing.
        StoreWonRun(c.promotion);
        VictoryRecord::Take();
        EXPECT_EQ(Progress(A::BEAT_FINAL_BOSS), beaten + 1) << c.promotion;
        // All five levels are checked, not just the opened one, so a win that also raised a
        // neighbouring level would fail. For promotion 5 the expected VOID matches none of them,
        // and all five must stay as they were.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Progress(promotions[i]), before[i] + (promotions[i] == c.opened ? 1 : 0))
                << "won on promotion " << c.promotion << ", PROMOTION_" << i + 1;
    }
    EXPECT_TRUE(AchievementManager::GetInstance().HasUnlockedAchivementThisSession());
}

// The first Take removes the run, so the second finds none and returns a record with hadRun and
// statistics.taken false. Progress of exactly 1 shows that the second call added nothing.
TEST_F(VictoryRecordTest, WithNoRunStoredNothingIsCountedSoAVictoryNeverCountsTwice) {
    StoreWonRun(0);
    VictoryRecord::Take();
    const VictoryRecord again = VictoryRecord::Take();
    EXPECT_FALSE(again.hadRun);
    EXPECT_FALSE(again.statistics.taken);
    EXPECT_EQ(Progress(A::BEAT_FINAL_BOSS), 1);
    EXPECT_EQ(Progress(A::PROMOTION_1), 1);
}

TEST_F(VictoryRecordTest, AStoredZeroAllyDeathsIsReadAsTheCountersFloor) {
    StoreWonRun(0);
    // The 0 is put directly under the key instead of through SetAllyDeaths, so the floor of 1 has
    // to come from the reading side.
    PlayerPrefs::SetInt(PlayerRunData::KEY_ALLY_DEATHS, 0);
    EXPECT_EQ(VictoryRecord::Take().allyDeaths, 1);
}

}  // namespace
