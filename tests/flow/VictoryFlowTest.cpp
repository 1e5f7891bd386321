// The end of a won campaign: the final battle won ends the run and opens "Victory", which counts its
// figures up, stamps the rank and goes on once.
#include "FlowScene.h"
#include "campaign/PlayerRunData.h"
#include "meta/AchievementManager.h"
#include "meta/menu/MenuManager.h"
#include "platform/Animator.h"
#include "presentation/victory/VictoryManager.h"
#include "presentation/victory/VictoryScene.h"

using namespace flowtest;

namespace {

class VictoryFlowTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        AchievementManager::GetInstance().ResetSession();
        RegisterVictoryScene();
        engine::SceneManager::Register("GeneralSelectionMenu", [this] { ++selections; });
    }
    void StoreFinalDay() {
        engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;2");
        engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "");
        engine::PlayerPrefs::SetString("PlayerTeam_-1", "1-13-2");
        PlayerRunData::SetDay(28);
        PlayerRunData::SetMoney(250);
        PlayerRunData::SetAllyDeaths(40);
        PlayerRunData::SetEnemyDeaths(130);
    }
    static int Progress(AchievementId id) { return AchievementManager::GetInstance().GetAchievement(id)->GetProgress(); }
    int selections = 0;
};

TEST_F(VictoryFlowTest, WinningDayTwentyEightEndsTheRunOnTheVictoryScreen) {
    StoreFinalDay();
    Open();
    TapSlot(0);
    TapCell({1, 2});
    RunFor(0.5f);
    ASSERT_EQ(Allies().size(), 1u);
    for (Unit* e : Enemies()) e->Damage(1000);
    Game().NextDay();
    // The run ends as the battle is won, before the victory screen opens: a game killed on the way there
    // or on it has no run to continue, so the final battle is never fought again.
    ASSERT_TRUE(RunUntil([] { return !MenuManager::HasSaveFile(); }, 40.0f));
    EXPECT_EQ(VictoryManager::instance, nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerRunData::KEY_DAY));
    EXPECT_EQ(Progress(AchievementId::BEAT_FINAL_BOSS), 1);
    EXPECT_EQ(Progress(AchievementId::PROMOTION_1), 1);

    ASSERT_TRUE(RunUntil([] { return VictoryManager::instance != nullptr; }, 5.0f)) << "no day 29";
    EXPECT_EQ(engine::SceneManager::ActiveScene(), "Victory");
    EXPECT_EQ(builds, 1) << "the battle scene never opened again";
    VictoryManager& victory = *VictoryManager::instance;
    EXPECT_EQ(Progress(AchievementId::BEAT_FINAL_BOSS), 1) << "counted once";
    EXPECT_EQ(victory.Statistics().day, 29);
    EXPECT_TRUE(victory.Statistics().enemyArmy.empty());
    const VictoryRecord& r = victory.Record();
    EXPECT_EQ(r.enemyDeaths, 130);
    EXPECT_EQ(r.allyDeaths, 40);
    EXPECT_EQ(r.money, 251) << "the survivor's credit is in";
    EXPECT_EQ(victory.GetRank(), "S");
    Frame();
    ASSERT_TRUE(victory.nextButton);
    EXPECT_FALSE(victory.nextButton->activeSelf());

    // The counters climb to their figures, the rank is stamped, then the way on.
    ASSERT_TRUE(RunUntil([&] { return victory.IsAnimationDone(); }, 30.0f));
    EXPECT_EQ(victory.allyCasualties->text, "Ally casualties : 040");
    EXPECT_EQ(victory.enemyCasualties->text, "Enemy casualties : 130");
    EXPECT_EQ(victory.remainingMoney->text, "Remaining            : 251");
    EXPECT_TRUE(victory.rank->activeSelf());
    EXPECT_EQ(victory.rankText->text, "S");
    auto* stamp = victory.rank->GetComponent<engine::Animator>();
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->TriggerCount(VictoryManager::STAMP_TRIGGER), 1) << "stamped once";
    EXPECT_TRUE(victory.nextButton->activeSelf());

    // Achievements were completed: the announcement comes first, reached once for two taps.
    int announcements = 0;
    engine::SceneManager::Register("AchievementUnlocked", [&] { ++announcements; });
    victory.nextButtonControl->Click();
    victory.nextButtonControl->Click();
    victory.OnContinue();
    RunFor(2.0f);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(selections, 0);
}

TEST_F(VictoryFlowTest, OpenedWithNoRunItCountsNothingAndGoesOnToTheGeneralSelection) {
    engine::SceneManager::LoadScene("Victory", true);
    Frame();
    ASSERT_NE(VictoryManager::instance, nullptr);
    EXPECT_FALSE(VictoryManager::instance->Record().hadRun);
    EXPECT_EQ(Progress(AchievementId::BEAT_FINAL_BOSS), 0);
    EXPECT_TRUE(engine::Log::Contains("no run stored"));
    ASSERT_TRUE(RunUntil([] { return VictoryManager::instance->IsAnimationDone(); }, 30.0f));
    EXPECT_EQ(VictoryManager::NextScene(), "GeneralSelectionMenu");
    VictoryManager::instance->OnContinue();
    RunFor(2.0f);
    EXPECT_EQ(selections, 1);
}

}  // namespace
