// The general selection screen, headless: what a tap on a portrait shows, the promotion picker, and Confirm.
#include <gtest/gtest.h>

#include <string>

#include "campaign/PlayerRunData.h"
#include "campaign/generals/General.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "meta/AchievementManager.h"
#include "meta/generals/GeneralButton.h"
#include "meta/generals/GeneralRelicDescription.h"
#include "meta/generals/GeneralSelectionMenuManager.h"
#include "meta/generals/GeneralSelectionScene.h"
#include "meta/generals/PromotionDialog.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using A = AchievementManager::ID;

namespace {

// Runs the real selection scene over a prepared store. Achievements and stored keys must be set
// before Open where the test is about what the screen shows on opening; after that, taps and
// frames drive it.
class GeneralSelectionTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        General::Reset();
        RegisterGeneralSelectionScene();
        // The battle itself is not under test: a stand-in counts how often it is opened.
        engine::SceneManager::Register("GameScene", [this] { ++battleBuilds; });
    }
    void TearDown() override {
        // The scene's objects go first and the base fixture last, so the store is still in place
        // while they are destroyed.
        engine::World::Get().DestroyAll();
        engine::Time::timeScale = 1.0f;
        engine::Input::Reset();
        General::Reset();
        StoreFixture::TearDown();
    }
    void Open() {
        engine::SceneManager::LoadScene(GeneralSelectionMenuManager::SCENE_NAME, true);
        RunFor(1.6f);  // the opening cover has left the screen
        // A failed assertion here leaves Open but not the test that called it.
        ASSERT_NE(Menu(), nullptr);
    }
    static void Frame() { engine::Engine::Get().Frame(engine::Time::fixedDeltaTime); }
    static void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames. With a step of 0.02 s, 1.6 s
        // could divide to 79.99 and be cut to 79; this way it gives 80.
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::fixedDeltaTime + 0.5f); ++i) Frame();
    }
    static GeneralSelectionMenuManager* Menu() { return GeneralSelectionMenuManager::instance; }
    // A press and release at the middle of an interface element, as a player's finger would.
    static void Tap(const engine::UIElement& element) {
        // Press and release fall in different frames, so the interface sees the finger go down
        // before it comes up.
        engine::Rect r = element.CanvasRect();
        engine::Vector2 screen = engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
        engine::Input::FeedPointerDown(screen);
        Frame();
        engine::Input::FeedPointerUp(screen);
        Frame();
    }
    static GeneralButton& Portrait(int index) { return *Menu()->generalButtons.at(static_cast<size_t>(index)); }

    int battleBuilds = 0;
};

TEST_F(GeneralSelectionTest, OpensWithNothingChosenAndEveryLockedFaceHidden) {
    // This completes the one achievement that opens the third portrait. The first needs none, so
    // faces 0 and 2 show and the other three stay locked.
    AchievementManager::GetInstance().GetAchievement(A::KILL_150_SOLDIERS)->SetProgress(150);
    Open();
    EXPECT_EQ(Menu()->selectedGeneral, nullptr);
    EXPECT_FALSE(Menu()->descriptionWrapper->activeSelf());
    EXPECT_FALSE(Menu()->stamp->activeSelf());
    EXPECT_FALSE(Menu()->confirmButton->interactable);
    EXPECT_FALSE(Menu()->promotionButton->gameObject()->activeSelf()) << "hidden until a campaign is won";
    ASSERT_EQ(Menu()->generalButtons.size(), 5u);
    const char* faces[] = {"UI/generals/general-bob", "UI/generals/general-locked", "UI/generals/general-kazy",
                           "UI/generals/general-locked", "UI/generals/general-locked"};
    for (int i = 0; i < 5; ++i) {
        // The sprite is checked before its path is read, as the next line goes through it.
        ASSERT_TRUE(Portrait(i).portrait->sprite) << i;
        EXPECT_EQ(Portrait(i).portrait->sprite->path, faces[i]) << i;
        EXPECT_FLOAT_EQ(Portrait(i).portrait->color.a, GeneralButton::IDLE_ALPHA);
        EXPECT_FALSE(Portrait(i).gauge->activeSelf());
    }
}

TEST_F(GeneralSelectionTest, ALockedGeneralShowsWhyAndTheProgressButCannotBeConfirmed) {
    // Six of eight days leaves the second general locked but with progress to show, so the gauge
    // reads 0.75.
    AchievementManager::GetInstance().GetAchievement(A::REACH_DAY_8)->SetProgress(6);
    Open();
    Tap(*Portrait(1).button);
    EXPECT_EQ(Menu()->name->text, "LOCKED");
    EXPECT_EQ(Menu()->description->text, "Reach day 8");
    EXPECT_FALSE(Menu()->confirmButton->interactable);
    for (GeneralRelicDescription* relic : Menu()->generalRelicDescriptions) {
        EXPECT_EQ(relic->relicText->text, "??? : ???");
        EXPECT_EQ(relic->relicSubtext->text, "[???]");
        EXPECT_TRUE(relic->icon->sprite) << "the icon shows even while locked";
    }
    EXPECT_EQ(Menu()->generalRelicDescriptions[0]->icon->sprite->path, Relic::GetRelic(RelicId::GHOST)->spritePath);
    EXPECT_TRUE(Portrait(1).gauge->activeSelf());
    EXPECT_FLOAT_EQ(Portrait(1).filledGauge->fillAmount, 6.0f / 8.0f);
    EXPECT_EQ(Portrait(1).gaugeText->text, "6 / 8");
    EXPECT_FALSE(Portrait(1).button->interactable) << "the selected portrait";
    EXPECT_FLOAT_EQ(Portrait(1).portrait->color.a, 1.0f);

    Tap(*Menu()->confirmButton);
    // A scene change takes time, so the test waits before claiming that no battle was opened. The
    // missing general key shows that no run was written either.
    RunFor(2.0f);
    EXPECT_EQ(battleBuilds, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerRunData::KEY_GENERAL));
}

TEST_F(GeneralSelectionTest, AnUnlockedGeneralShowsItsTextsAndRelics) {
    Open();
    // The locked portrait is chosen first so the second tap has something to undo: its gauge must
    // close and its button must become usable again.
    Tap(*Portrait(1).button);
    Tap(*Portrait(0).button);
    EXPECT_EQ(Menu()->name->text, "Bob");
    EXPECT_EQ(Menu()->description->text, General::GetGeneral(0)->description);
    const Relic* first = Relic::GetRelic(RelicId::SOCIAL_BOUNDS);
    // The expected text is put together from the relic itself, so rewording a relic does not break
    // the test.
    EXPECT_EQ(Menu()->generalRelicDescriptions[0]->relicText->text, first->name + " : " + first->description);
    EXPECT_EQ(Menu()->generalRelicDescriptions[0]->relicSubtext->text, first->GetSubdescription());
    EXPECT_TRUE(Menu()->confirmButton->interactable);
    EXPECT_TRUE(Portrait(1).button->interactable);
    EXPECT_FALSE(Portrait(1).gauge->activeSelf()) << "another selection hides the gauge";
}

TEST_F(GeneralSelectionTest, ConfirmStartsOneRunAndOpensTheBattleOnce) {
    // A leftover day from an older run; starting must set it back to 1.
    engine::PlayerPrefs::SetInt(PlayerRunData::KEY_DAY, 12);
    Open();
    Tap(*Portrait(0).button);
    Tap(*Menu()->confirmButton);
    PlayerRunData::SetMoney(10);  // a second start would write the starting credits again
    Tap(*Menu()->confirmButton);
    // A direct call gets past the disabled button, so it is the manager's own starting state that
    // has to refuse the second start.
    Menu()->StartNewGame();
    EXPECT_EQ(PlayerRunData::GetMoney(), 10);
    EXPECT_TRUE(Menu()->IsStarting());
    EXPECT_TRUE(Menu()->stamp->activeSelf());
    EXPECT_FALSE(Menu()->confirmButton->interactable);
    EXPECT_EQ(PlayerRunData::GetDay(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS), "1;1;2");
    // The battle opens only after a delay, and waiting well past it would reveal a second opening.
    RunFor(3.0f);
    EXPECT_EQ(battleBuilds, 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene(), "GameScene");
}

TEST_F(GeneralSelectionTest, PromotionPickerOffersOnlyEarnedLevels) {
    auto& achievements = AchievementManager::GetInstance();
    // Levels 1 and 2 are earned and level 0 needs nothing, so buttons 0 to 2 work and the rest
    // show as locked. One earned level is also what makes the promotion button appear.
    achievements.GetAchievement(A::PROMOTION_1)->SetProgress(1);
    achievements.GetAchievement(A::PROMOTION_2)->SetProgress(1);
    Open();
    ASSERT_TRUE(Menu()->promotionButton->gameObject()->activeSelf());
    PromotionDialog* dialog = PromotionDialog::instance;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsShown());
    Tap(*Menu()->promotionButton);
    EXPECT_TRUE(dialog->IsShown());
    for (int i = 0; i < PromotionDialog::LEVELS; ++i) {
        EXPECT_EQ(dialog->buttons[i]->interactable, i <= 2) << i;
        if (i > 2) {
            EXPECT_EQ(dialog->texts[i]->text, "???");
            EXPECT_EQ(dialog->badges[i]->sprite->path, General::LOCKED_PORTRAIT);
        }
    }
    Tap(*dialog->buttons[2]);
    EXPECT_EQ(PlayerRunData::GetPromotion(), 2);
    Tap(*dialog->buttons[4]);
    // The tap tests the disabled button and the direct call tests the dialog's own check; the
    // stored level must stay 2 after both.
    dialog->SetPromotion(4);
    EXPECT_EQ(PlayerRunData::GetPromotion(), 2) << "a locked level cannot be chosen";
    EXPECT_FLOAT_EQ(dialog->texts[1]->color.r, 1.0f) << "levels up to the chosen one read white";
    EXPECT_FLOAT_EQ(dialog->texts[2]->color.r, 1.0f);
    Tap(*dialog->buttons[1]);
    EXPECT_FLOAT_EQ(dialog->texts[2]->color.r, 0.4f) << "earned levels above the chosen one read grey";
    Tap(*dialog->buttons[2]);
    // The bar grows over several frames toward two fifths of its height, so it gets time to arrive
    // and a tolerance of one unit.
    RunFor(2.0f);
    EXPECT_NEAR(dialog->bar->size.y, 2 * PromotionDialog::BAR_HEIGHT / 5, 1.0f);
    EXPECT_EQ(Menu()->promotionIcon->sprite->path, "UI/promotions/promotion-2");
}

TEST_F(GeneralSelectionTest, AStoredPromotionOutsideTheLevelsShowsAClampedBadge) {
    // Values outside 0 to 5 are pulled to the nearer end for display: 42 shows badge 5 and -7
    // shows badge 0.
    engine::PlayerPrefs::SetInt(PlayerRunData::KEY_PROMOTION, 42);
    Open();
    EXPECT_EQ(Menu()->promotionIcon->sprite->path, "UI/promotions/promotion-5");
    engine::PlayerPrefs::SetInt(PlayerRunData::KEY_PROMOTION, -7);
    // One frame is enough for the badge to follow the store; the screen does not have to be opened
    // again.
    Frame();
    EXPECT_EQ(Menu()->promotionIcon->sprite->path, "UI/promotions/promotion-0");
}

}  // namespace
