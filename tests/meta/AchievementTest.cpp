/*
 * Achievement progress is kept as counters in PlayerPrefs, and these tests pin down how
 * AchievementManager reads and raises them. A counter that crosses its target through the manager
 * completes the achievement and flags it for this session; ProcessUnlock then clears the flag,
 * which is what makes the reward count as unlocked. Completed and unlocked are thus two states,
 * with the announcement between them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "meta/AchievementManager.h"
#include "platform/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using ID = AchievementManager::ID;

namespace {

class AchievementTest : public support::StoreFixture {
protected:
    // The manager is a singleton, so every test in the process works on the same object.
    AchievementManager& manager = AchievementManager::GetInstance();
};

TEST_F(AchievementTest, CrossingTheTargetCompletesAndFlagsOnce) {
    manager.SetProgress(ID::KILL_150_SOLDIERS, 149);
    EXPECT_FALSE(manager.IsCompleted(ID::KILL_150_SOLDIERS));
    EXPECT_FALSE(manager.HasUnlockedThisSession(ID::KILL_150_SOLDIERS));

    manager.AddProgress(ID::KILL_150_SOLDIERS, 1);
    EXPECT_TRUE(manager.IsCompleted(ID::KILL_150_SOLDIERS));
    EXPECT_TRUE(manager.HasUnlockedThisSession(ID::KILL_150_SOLDIERS));

    // Once announced, further progress must not raise the flag again. The counter itself is not
    // capped at the target: 149 + 1 + 1 gives 151 of 150.
    manager.GetAchievement(ID::KILL_150_SOLDIERS)->ProcessUnlock();
    manager.AddProgress(ID::KILL_150_SOLDIERS, 1);
    EXPECT_EQ(manager.GetAchievement(ID::KILL_150_SOLDIERS)->GetProgress(), 151);
    EXPECT_FALSE(manager.HasUnlockedThisSession(ID::KILL_150_SOLDIERS));
}

TEST_F(AchievementTest, CountersNeverGoDown) {
    manager.SetProgress(ID::REACH_DAY_8, 9);
    // A lower value is dropped and the highest one stays, even when it is already above the target
    // of 8.
    manager.SetProgress(ID::REACH_DAY_8, 5);
    EXPECT_EQ(manager.GetAchievement(ID::REACH_DAY_8)->GetProgress(), 9);
    // A negative amount is ignored and not subtracted.
    manager.AddProgress(ID::REACH_DAY_8, -3);
    EXPECT_EQ(manager.GetAchievement(ID::REACH_DAY_8)->GetProgress(), 9);
}

TEST_F(AchievementTest, CountersLiveInTheStoreUnderTheirKeys) {
    manager.AddProgress(ID::SPEND_RANDO_CREDITS, 40);
    manager.AddProgress(ID::SPEND_RANDO_CREDITS, 25);
    // The stored key says gold although the identifier says credits. Saved progress depends on the
    // key, so the two names must not be brought into line.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achievement.spend_gold"), 65);

    // Progress made in an earlier run of the application is read back, and is already announced.
    engine::PlayerPrefs::SetInt("achievement.upgrade_3_shotguns", 3);
    EXPECT_TRUE(manager.IsCompleted(ID::UPGRADE_3_SHOTGUNS));
    EXPECT_FALSE(manager.HasUnlockedThisSession(ID::UPGRADE_3_SHOTGUNS));
    EXPECT_TRUE(manager.IsUnlocked(ID::UPGRADE_3_SHOTGUNS));
}

TEST_F(AchievementTest, UnlocksWaitForTheAnnouncement) {
    // VOID stands for no requirement: it is unlocked from the start, yet a later test shows it is
    // not counted as completed.
    EXPECT_TRUE(manager.IsUnlocked(ID::VOID));
    EXPECT_FALSE(manager.IsUnlocked(ID::BEAT_FINAL_BOSS));
    manager.AddProgress(ID::BEAT_FINAL_BOSS, 1);
    EXPECT_TRUE(manager.IsCompleted(ID::BEAT_FINAL_BOSS));
    EXPECT_FALSE(manager.IsUnlocked(ID::BEAT_FINAL_BOSS));
    manager.GetAchievement(ID::BEAT_FINAL_BOSS)->ProcessUnlock();
    EXPECT_TRUE(manager.IsUnlocked(ID::BEAT_FINAL_BOSS));
}

TEST_F(AchievementTest, AnnouncementsComeInListOrder) {
    EXPECT_FALSE(manager.HasUnlockedAchivementThisSession());
    EXPECT_EQ(manager.GetFirstUnlockedAchivementThisSession(), nullptr);
    EXPECT_FALSE(manager.HasCompletedAnyAchievement());

    // The later entry is completed first on purpose, so order of completion and order in the list
    // give different answers.
    manager.AddProgress(ID::PROMOTION_1, 1);  // 13th in the list
    manager.SetProgress(ID::REACH_DAY_8, 8);  // 1st
    ASSERT_TRUE(manager.HasUnlockedAchivementThisSession());
    Achievement* first = manager.GetFirstUnlockedAchivementThisSession();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, "reach_day_8");
    first->ProcessUnlock();
    Achievement* second = manager.GetFirstUnlockedAchivementThisSession();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, "promotion_1");
    second->ProcessUnlock();
    EXPECT_FALSE(manager.HasUnlockedAchivementThisSession());
    EXPECT_TRUE(manager.HasCompletedAnyAchievement());
    // Announcing an achievement clears its flag but leaves it in the completed count.
    EXPECT_EQ(manager.GetCompletedCount(), 2);
}

TEST_F(AchievementTest, UnknownIdentifiersAreIgnored) {
    manager.AddProgress(ID::VOID, 5);
    // The value 42 matches no entry, so setting it must do nothing and looking it up must give
    // null.
    manager.SetProgress(static_cast<ID>(42), 5);
    EXPECT_EQ(manager.GetAchievement(static_cast<ID>(42)), nullptr);
    EXPECT_FALSE(manager.IsCompleted(ID::VOID));
    EXPECT_FALSE(manager.HasCompletedAnyAchievement());
}

TEST_F(AchievementTest, AddingNearTheTopOfTheRangeDoesNotWrap) {
    // A plain sum would be INT32_MAX + 4, which overflows a signed 32-bit integer; the counter
    // stops at INT32_MAX.
    engine::PlayerPrefs::SetInt("achievement.kill_150_soldiers", INT32_MAX - 1);
    manager.AddProgress(ID::KILL_150_SOLDIERS, 5);
    EXPECT_EQ(manager.GetAchievement(ID::KILL_150_SOLDIERS)->GetProgress(), INT32_MAX);
}

// The store keys and targets are what players' saved progress is filed under.
TEST_F(AchievementTest, ListHoldsSeventeenAchievementsWithTheirKeysAndTargets) {
    struct Row {
        ID key;
        const char* id;
        const char* type;
        int32_t target;
    };
    // The rows are in list order and are matched by index below. That order also decides which
    // unlock is announced first.
    const Row rows[] = {
        {ID::REACH_DAY_8, "reach_day_8", "General", 8},
        {ID::KILL_150_SOLDIERS, "kill_150_soldiers", "General", 150},
        {ID::SPEND_RANDO_CREDITS, "spend_gold", "General", 350},
        {ID::DEFEAT_SAMURAI_SQUAD, "defeat_samurai_squad", "General", 1},
        {ID::UPGRADE_3_SHOTGUNS, "upgrade_3_shotguns", "Unit", 3},
        {ID::UPGRADE_7_BAZOOKAS, "upgrade_7_bazookas", "Unit", 7},
        {ID::UPGRADE_15_TANKS, "upgrade_15_tanks", "Unit", 15},
        {ID::BEAT_FINAL_BOSS, "beat_final_boss", "Unit", 1},
        {ID::UPGRADE_10_SPECIALISTS, "upgrade_10_specialists", "Unit", 10},
        {ID::PIGGY_BANK, "piggy_bank", "Relic", 1},
        {ID::PILLS, "pills", "Relic", 1},
        {ID::MORALE, "morale", "Relic", 1},
        {ID::PROMOTION_1, "promotion_1", "Promotion", 1},
        {ID::PROMOTION_2, "promotion_2", "Promotion", 1},
        {ID::PROMOTION_3, "promotion_3", "Promotion", 1},
        {ID::PROMOTION_4, "promotion_4", "Promotion", 1},
        {ID::PROMOTION_5, "promotion_5", "Promotion", 1},
    };
    auto list = manager.GetAchievements();
    // This must stop the test on a mismatch, since a longer list would make the loop read past the
    // end of rows.
    ASSERT_EQ(list.size(), 17u);
    std::set<std::string> ids;
    for (size_t i = 0; i < list.size(); ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(list[i], manager.GetAchievement(r.key)) << r.id;
        EXPECT_EQ(list[i]->id, r.id);
        EXPECT_EQ(list[i]->GetKey(), std::string("achievement.") + r.id);
        EXPECT_EQ(list[i]->type, r.type);
        EXPECT_EQ(list[i]->target, r.target);
        EXPECT_FALSE(list[i]->title.empty());
        EXPECT_FALSE(list[i]->instructions.empty());
        ids.insert(list[i]->id);
    }
    // A set drops duplicates, so a size of 17 shows that no two achievements share an id.
    EXPECT_EQ(ids.size(), 17u);
}

}  // namespace
