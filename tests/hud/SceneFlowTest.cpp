/*
 * Checks how the game moves between scenes and which HUD controls start such a move. A change goes
 * through SceneMaster, which has the screen covered by TransitionManager before it loads, and the
 * tests step frames of 0.02 s to look at each stage. The overlays for a lost and a won battle and
 * the start button are then pressed repeatedly to show that each acts once. The start button needs
 * a battle controller, so it has a fixture of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "campaign/PlayerRunData.h"
#include "campaign/SceneMaster.h"
#include "events/EventQueueManager.h"
#include "hud/HudTestUtil.h"
#include "meta/AchievementManager.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "presentation/TransitionManager.h"
#include "presentation/hud/BattleHud.h"
#include "presentation/hud/BattleWonOverlay.h"
#include "presentation/hud/CanvasGroup.h"
#include "presentation/hud/GameOverOverlay.h"
#include "presentation/hud/NextDayButton.h"
#include "support/BattleFixture.h"

namespace {

// Counts the loads of HudTarget. It lives outside the fixture because the scene builder captures
// nothing, and SetUp sets it to 0 for each test.
int targetLoads = 0;

class SceneFlowTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        targetLoads = 0;
        engine::SceneManager::Register("HudHome", [] { BuildSceneFlow(); });
        engine::SceneManager::Register("HudTarget", [] {
            ++targetLoads;
            BuildSceneFlow();
        });
        // Builds nothing, so loading it leaves no SceneMaster behind. The test of direct loading
        // relies on that.
        engine::SceneManager::Register("HudOther", [] {});
        engine::SceneManager::LoadScene("HudHome", true);
        Frames(1);
        ASSERT_NE(SceneMaster::instance, nullptr);
        ASSERT_NE(TransitionManager::instance, nullptr);
    }
    static int Transitions(const char* trigger) {
        return hudtest::Triggers(TransitionManager::instance->transition->gameObject(), trigger);
    }
};

TEST_F(SceneFlowTest, AnOpeningSceneUncoversThenResetsTheCover) {
    // The frame stepped in SetUp has already fired this trigger.
    EXPECT_EQ(Transitions("Out"), 1);
    EXPECT_EQ(Transitions("Reset"), 0);
    Frames(35);  // 0.7 s: the wipe has left the screen
    EXPECT_FALSE(TransitionManager::instance->IsCovering());
    EXPECT_FLOAT_EQ(TransitionManager::instance->CoverX(), TransitionManager::GONE_X);
    Frames(45);  // past 1.5 s
    EXPECT_EQ(Transitions("Reset"), 1);
    EXPECT_FLOAT_EQ(TransitionManager::instance->CoverX(), TransitionManager::WAITING_X);
}

TEST_F(SceneFlowTest, AChangeCoversTheScreenThenLoadsTheSceneOnce) {
    // Lets the opening transition finish: 80 frames are 1.6 s, past the 1.5 s at which the cover
    // resets. The change below then starts from a waiting cover.
    Frames(80);
    ASSERT_TRUE(SceneMaster::instance->StartSceneChange("HudTarget"));
    EXPECT_FALSE(SceneMaster::instance->StartSceneChange("HudOther")) << "one change at a time";
    EXPECT_TRUE(SceneMaster::instance->IsChangingScene());
    Frames(11);  // 0.22 s
    EXPECT_EQ(Transitions("In"), 0);
    Frames(3);  // past 0.25 s
    EXPECT_EQ(Transitions("In"), 1);
    Frames(22);  // 0.72 s
    EXPECT_EQ(targetLoads, 0);
    EXPECT_TRUE(TransitionManager::instance->IsCovering()) << "covered before the load";
    EXPECT_EQ(engine::SceneManager::ActiveScene(), "HudHome");
    // The frames since the request add up: 11 + 3 + 22 = 36 make 0.72 s, and these 4 make 0.8 s.
    // The load must fall between the two, after the cover has closed.
    Frames(4);  // 0.8 s
    EXPECT_EQ(targetLoads, 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene(), "HudTarget");
    // Two more seconds are ample for a second change to run, had the refused request been queued
    // instead of dropped.
    Frames(100);
    EXPECT_EQ(targetLoads, 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene(), "HudTarget") << "the refused change never ran";
}

TEST_F(SceneFlowTest, ARoutineMadeWhileAnotherRunsEndsAtOnce) {
    SceneMaster* master = SceneMaster::instance;
    // Both routines are started directly, without StartSceneChange, so its refusal cannot help
    // here. The second has to notice for itself that a change is running, and must leave the
    // pending scene as it is.
    engine::Routines::Start(master, master->LoadScene("HudTarget"), true);
    engine::Routines::Start(master, master->LoadScene("HudOther"), true);
    EXPECT_EQ(master->PendingScene(), "HudTarget");
    Frames(60);
    EXPECT_EQ(targetLoads, 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene(), "HudTarget");
}

TEST_F(SceneFlowTest, APausedGameCanStillLeaveTheScene) {
    // With a scale of 0 scaled time stands still, so the change can finish only if its waits do
    // not depend on it.
    engine::Time::timeScale = 0.0f;
    SceneMaster::ChangeScene("HudTarget");
    Frames(60);
    EXPECT_EQ(targetLoads, 1);
}

TEST_F(SceneFlowTest, WithoutASceneMasterTheSceneLoadsDirectly) {
    // HudOther has no SceneMaster, so ChangeScene must load the target itself, without a
    // transition.
    engine::SceneManager::LoadScene("HudOther", true);
    ASSERT_EQ(SceneMaster::instance, nullptr);
    EXPECT_TRUE(SceneMaster::ChangeScene("HudTarget"));
    Frames(1);
    EXPECT_EQ(targetLoads, 1);
}

TEST_F(SceneFlowTest, DefeatOverlayFadesToHalfAndRestartsOnce) {
    BattleHud hud = BuildBattleHud(engine::Canvas::Main());
    engine::GameObject* lost = hud.battleLostOverlay.Get();
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->activeSelf()) << "shown by the controller after a lost battle";
    auto* overlay = lost->GetComponent<GameOverOverlay>();
    int restarts = 0;
    // Counting in the callback lets the test press the button without leaving the scene.
    overlay->onRestart = [&] { ++restarts; };
    lost->SetActive(true);
    Frames(1);  // its start step, then its first fixed step
    Frames(10);
    // Eleven fixed steps of 0.02 s have run, each adding 0.02 times the fade rate. The tolerance
    // allows for a small difference in the steps run.
    EXPECT_NEAR(overlay->image->color.a, 11 * 0.02f * GameOverOverlay::FADE_IN_RATE, 0.011f);
    Frames(200);
    EXPECT_GE(overlay->image->color.a, GameOverOverlay::MAX_FADE_IN - 1e-4f);
    // The last step may carry the alpha slightly past the cap, so the upper bound leaves some
    // room; the lower one allows only for rounding.
    EXPECT_LT(overlay->image->color.a, GameOverOverlay::MAX_FADE_IN + 0.011f);

    overlay->button->Click();
    overlay->button->Click();
    // Called directly because a disabled button would already stop the clicks. The method itself
    // must also refuse a second restart.
    overlay->TriggerRestart();
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(engine::Log::Contains("Trigger restart"));
    EXPECT_FALSE(overlay->button->interactable);
}

TEST_F(SceneFlowTest, RestartLeadsToTheAchievementsWhenOneWasCompleted) {
    auto& achievements = AchievementManager::GetInstance();
    // The manager is one shared instance, so the session is cleared before and after. An
    // achievement left over would change the scene that RestartScene picks here or in a later
    // test.
    achievements.ResetSession();
    EXPECT_EQ(GameOverOverlay::RestartScene(), "GeneralSelectionMenu");
    achievements.SetProgress(AchievementManager::ID::REACH_DAY_8, 8);
    ASSERT_TRUE(achievements.HasUnlockedAchivementThisSession());
    EXPECT_EQ(GameOverOverlay::RestartScene(), "AchievementUnlocked");
    achievements.ResetSession();
}

TEST_F(SceneFlowTest, WonOverlayContinuesOnceAndOnlyWithAWayOnward) {
    BattleHud hud = BuildBattleHud(engine::Canvas::Main());
    auto* won = hud.battleWonOverlay->GetComponent<BattleWonOverlay>();
    ASSERT_NE(won, nullptr);
    ASSERT_TRUE(won->confirmButton);
    // Without a callback a press has nowhere to lead. It must not count as the one allowed, or the
    // player would be stuck on this overlay.
    won->confirmButton->Click();
    EXPECT_FALSE(won->HasContinued()) << "no callback: the button stays usable";
    EXPECT_TRUE(won->confirmButton->interactable);
    int next = 0;
    won->onTakeReward = [&](const Reward*) { ++next; };
    won->confirmButton->Click();
    won->confirmButton->Click();
    won->ConfirmReward();
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(won->confirmButton->interactable);
}

// The start button against a real battle controller.
class StartButtonTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The HUD is built before RunStarts so that its components start along with the battle.
        hud = BuildBattleHud(engine::Canvas::Main());
        button = hud.nextDayButton->GetComponent<NextDayButton>();
        world->RunStarts();
        ASSERT_TRUE(Game().IsPlanningPhase());
    }
    void TearDown() override {
        // A test here replaces the dialogue hook, which would otherwise still report an open
        // dialogue to later tests.
        HudHooks::Reset();
        BattleFixture::TearDown();
    }
    static void Frame() { engine::Engine::Get().Frame(0.02f); }
    BattleHud hud;
    NextDayButton* button = nullptr;
};

TEST_F(StartButtonTest, ShownInPlanningUsableOnlyForASquadThatFits) {
    // The rows sit on both edges of the allowed range: 1 and the maximum are usable, 0 and one
    // above the maximum are not. The button stays visible in all four cases.
    struct Case {
        int squad;
        bool usable;
    } cases[] = {{0, false}, {1, true}, {PlayerRunData::GetMaxSquadSize(), true}, {PlayerRunData::GetMaxSquadSize() + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("squad size " + std::to_string(c.squad));
        PlayerRunData::SetSquadSize(c.squad);
        Frame();
        EXPECT_TRUE(button->IsShown());
        EXPECT_EQ(button->image->color.a, 1.0f);
        EXPECT_EQ(button->button->interactable, c.usable);
    }
}

TEST_F(StartButtonTest, InvisibleWhileADialogueIsOpen) {
    // A squad of 1 would make the button usable, so only the open dialogue can be what hides and
    // disables it.
    PlayerRunData::SetSquadSize(1);
    HudHooks::isDialogueOpen = [] { return true; };
    Frame();
    EXPECT_FALSE(button->IsShown());
    EXPECT_EQ(button->image->color.a, 0.0f);
    EXPECT_EQ(button->label->color.a, 0.0f);
    EXPECT_FALSE(button->button->interactable);
    EXPECT_FALSE(button->image->raycastTarget) << "an invisible button lets taps through to the board";
}

TEST_F(StartButtonTest, StartsTheBattleOnceHoweverOftenItIsPressed) {
    PlayerRunData::SetSquadSize(1);
    Frame();
    auto* queue = EventQueueManager::GetInstance();
    // The queue is set up before the first press, so the count below covers the presses alone.
    queue->Initialize();
    button->button->Click();
    // Goes past the button to the handler, so the handler too must ignore a press once the battle
    // has started.
    button->OnPress();
    button->button->Click();
    EXPECT_FALSE(Game().IsPlanningPhase());
    EXPECT_EQ(queue->Count(), 1u) << "one battle start queued";
    Frame();
    EXPECT_FALSE(button->IsShown());
}

TEST_F(StartButtonTest, TheBattleStartBannerFiresOnItsTrigger) {
    // The controller must already hold the banner that the HUD built, or the call below would not
    // reach the object being watched.
    ASSERT_EQ(Game().battleStartText, hud.battleStartText.Get());
    Game().ShowBattleStartText();
    Frame();
    EXPECT_EQ(hudtest::Triggers(hud.battleStartText.Get(), "Trigger"), 1);
    // With the frame above this makes 6 frames, or 0.12 s, while the banner is still appearing.
    // The 100 frames further down add 2 s, by which time it must have faded out completely.
    for (int i = 0; i < 5; ++i) Frame();
    auto* group = hud.battleStartText->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha, 0.3f) << "popping in";
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(group->alpha, 0.0f) << "gone again";
}

}  // namespace
