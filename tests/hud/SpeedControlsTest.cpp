/*
 * The speed controls are tested inside a fully built battle HUD, with keys and taps fed through
 * the engine's input and frames run so they take effect. GameSpeedManager holds the buttons and is
 * checked through the global Time::timeScale, while SpeedControlsView handles showing, easing and
 * fading. Controls start hidden, so a test that wants input accepted must call Show and let the
 * frames of the ease pass first.
 */
#include <gtest/gtest.h>

#include "events/GameSpeedManager.h"
#include "hud/HudTestUtil.h"
#include "platform/Input.h"
#include "presentation/hud/BattleHud.h"
#include "presentation/hud/CanvasGroup.h"
#include "presentation/hud/SpeedControlsView.h"

namespace {

using engine::Key;
using engine::Time;

class SpeedControlsTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = BuildBattleHud(engine::Canvas::Main());
        Frames(2);
        manager = hud.speedControls->GetComponent<GameSpeedManager>();
        view = hud.speedControls->GetComponent<SpeedControlsView>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(view, nullptr);
    }
    void Press(Key key) {
        // The release gets a frame of its own, so two presses of the same key in a row count as
        // two separate presses.
        engine::Input::FeedKeyDown(key);
        Frames(1);
        engine::Input::FeedKeyUp(key);
        Frames(1);
    }
    // A tap through the interface input, at the button's place on screen.
    void Tap(engine::UIButton* b) {
        // The button's position is in canvas space while pointer input is in screen space, hence
        // the conversion.
        engine::Vector2 screen = engine::Canvas::CanvasToScreen(b->transform().position().xy());
        engine::Input::FeedPointerMove(screen);
        engine::Input::FeedPointerDown(screen);
        Frames(1);
        engine::Input::FeedPointerUp(screen);
        Frames(1);
    }
    void ExpectButtons(bool play, bool pause, bool fast) {
        EXPECT_EQ(manager->playButton->interactable, play);
        EXPECT_EQ(manager->pauseButton->interactable, pause);
        EXPECT_EQ(manager->fastButton->interactable, fast);
    }
    float ButtonsAlpha() { return view->buttons->GetComponent<CanvasGroup>()->alpha; }

    BattleHud hud;
    GameSpeedManager* manager = nullptr;
    SpeedControlsView* view = nullptr;
};

TEST_F(SpeedControlsTest, StartHiddenAtNormalSpeedWithPlayDisabled) {
    EXPECT_EQ(Time::timeScale, 1.0f);
    ExpectButtons(false, true, true);
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(ButtonsAlpha(), 0.0f);
    Press(Key::Space);
    Press(Key::Num2);
    EXPECT_EQ(Time::timeScale, 1.0f) << "hidden controls take no keys";
    Tap(manager->fastButton.Get());
    EXPECT_EQ(Time::timeScale, 1.0f) << "hidden controls take no taps";
}

TEST_F(SpeedControlsTest, ButtonsSetTheSpeedAndTheirStates) {
    manager->Show();
    // Twenty frames are enough for the fade to finish, which the full alpha below confirms.
    Frames(20);
    ASSERT_TRUE(view->IsShown());
    EXPECT_FLOAT_EQ(ButtonsAlpha(), 1.0f);
    // Starting from speed 1 the list goes 1 to 0, 0 to 2, 2 to 1, 1 to 2, 2 to 0 and 0 to 1, so
    // each change between two different speeds is made once. The button of the current speed is
    // the disabled one.
    struct Step {
        const char* button;
        float scale;
        bool play, pause, fast;
    } steps[] = {{"pause", 0, true, false, true}, {"fast", 2, true, true, false}, {"play", 1, false, true, true},
                 {"fast", 2, true, true, false},  {"pause", 0, true, false, true}, {"play", 1, false, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        engine::UIButton* b = std::string(s.button) == "play"    ? manager->playButton.Get()
                              : std::string(s.button) == "pause" ? manager->pauseButton.Get()
                                                                 : manager->fastButton.Get();
        Tap(b);
        EXPECT_EQ(Time::timeScale, s.scale);
        ExpectButtons(s.play, s.pause, s.fast);
    }
    // A disabled button does nothing when tapped.
    Tap(manager->playButton.Get());
    // The last step was play, so the play button is disabled here and the speed stays at 1.
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SpeedControlsTest, KeysSpaceTogglesPauseOnePlaysTwoIsFast) {
    manager->Show();
    Frames(20);
    Press(Key::Space);
    EXPECT_EQ(Time::timeScale, 0.0f);
    Press(Key::Space);
    EXPECT_EQ(Time::timeScale, 1.0f);
    Press(Key::Num2);
    EXPECT_EQ(Time::timeScale, 2.0f);
    ExpectButtons(true, true, false);
    Press(Key::Space);
    EXPECT_EQ(Time::timeScale, 0.0f) << "space pauses from fast speed too";
    Press(Key::Num1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    ExpectButtons(false, true, true);
}

TEST_F(SpeedControlsTest, HidingResetsTheSpeedAndFadesTheButtonsOut) {
    const float hiddenY = hud.speedControls->transform().localPosition.y;
    manager->Show();
    // The object itself moves up by 60 at once; the offset that is displayed catches up over the
    // following frames.
    EXPECT_FLOAT_EQ(hud.speedControls->transform().localPosition.y, hiddenY + 60);
    Frames(3);
    EXPECT_GT(view->DisplayedOffset(), 0.0f);
    EXPECT_LT(view->DisplayedOffset(), 60.0f) << "the buttons ease in, they do not jump";
    Frames(20);
    Press(Key::Num2);
    // Speed 2 must really be set first, otherwise the reset by Hide would prove nothing.
    ASSERT_EQ(Time::timeScale, 2.0f);
    manager->Hide();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(hud.speedControls->transform().localPosition.y, hiddenY);
    Frames(20);
    EXPECT_EQ(ButtonsAlpha(), 0.0f);
    Press(Key::Space);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
