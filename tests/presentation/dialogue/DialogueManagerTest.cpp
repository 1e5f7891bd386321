// The commander's dialogue box: opening, typing, the two taps of a line, closing and its callback.
#include <set>

#include <gtest/gtest.h>

#include "hud/HudTestUtil.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "presentation/dialogue/DialogueBox.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/dialogue/Typewriter.h"
#include "presentation/dialogue/DialogueTestUtil.h"

using dialoguetest::CountingCallback;

namespace {

// Used for each tap in these tests, in the reference pixels that the input feed takes.
constexpr engine::Vector2 SCREEN_MIDDLE{960, 400};
// Frames of 0.02 s that cover the pause and a line of `chars` characters with room to spare.
int FramesToType(size_t chars) {
    // Counting chars + 1 allows one character delay to spare. The cast drops the fraction of a
    // frame, and the 2 added makes up for it, so the result errs on the long side.
    return static_cast<int>((Typewriter::INITIAL_DELAY + Typewriter::CHAR_DELAY * static_cast<float>(chars + 1)) / 0.02f) + 2;
}

// Builds a fresh box under the main canvas for each test. Tests either tap through the input feed
// or call Next() directly; the direct call needs no frame, which suits tests about state rather
// than input.
class DialogueManagerTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        dialogue = BuildDialogueBox(&engine::Canvas::Main()->transform());
        Frames(1);
    }
    std::string Text() const { return dialogue->textbox->text; }
    bool ContinueShown() const { return dialogue->continueText->activeSelf(); }
    void Tap() { dialoguetest::TapAt(SCREEN_MIDDLE); }

    DialogueManager* dialogue = nullptr;
};

TEST_F(DialogueManagerTest, ClosedUntilShownThenTypesTheFirstLineAfterAPause) {
    EXPECT_EQ(DialogueManager::instance, dialogue);
    EXPECT_FALSE(dialogue->IsOpen());
    EXPECT_FALSE(dialogue->box->activeSelf());
    EXPECT_FALSE(HudHooks::IsDialogueOpen());

    dialogue->Show({"Hold the line!", "Second"});
    EXPECT_TRUE(dialogue->IsOpen());
    EXPECT_TRUE(dialogue->box->activeSelf());
    EXPECT_TRUE(HudHooks::IsDialogueOpen());
    // Show() takes the first of the two lines for typing, so the queue holds only what is still to
    // come.
    EXPECT_EQ(dialogue->textToDisplay.size(), 1u) << "the first line is taken off the queue";
    EXPECT_EQ(dialogue->portrait->material.def, engine::Resources::LoadMaterial(DialogueManager::PORTRAIT_MATERIAL));

    // Text is empty during the pause, but isDisplayingText is already true: a tap now would count
    // as finishing the line, not as asking for the next.
    Frames(45);  // 0.9 s: still the pause
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(dialogue->isDisplayingText);
    EXPECT_FALSE(ContinueShown());

    Frames(6);  // 1.02 s: typing has begun
    EXPECT_FALSE(Text().empty());
    EXPECT_NE(Text(), "Hold the line!");

    // The text has 14 characters. The count includes a full pause that is already over, so the
    // line is surely complete.
    Frames(FramesToType(14));
    EXPECT_EQ(Text(), "Hold the line!");
    EXPECT_FALSE(dialogue->isDisplayingText);
    EXPECT_TRUE(ContinueShown());
    EXPECT_TRUE(dialogue->IsOpen()) << "a complete line waits for a tap";
}

// Each tap means one of two things: while a line is typing it completes it, and once the line is
// complete it moves on, or closes the box if the queue is empty. Two lines therefore take up to
// four taps; here the second line is left to type out, so three are enough.
TEST_F(DialogueManagerTest, ATapFinishesTheLineTheNextGoesOnAndTheLastCloses) {
    CountingCallback cb;
    dialogue->Show({"First line of the two", "Second"}, &cb);
    // 52 frames are 1.04 s, just past the pause, so most of the 21 characters are missing and the
    // tap lands mid-line.
    Frames(52);  // a few characters in
    ASSERT_TRUE(dialogue->isDisplayingText);

    Tap();
    EXPECT_EQ(Text(), "First line of the two") << "the first tap completes the line at once";
    EXPECT_TRUE(ContinueShown());
    EXPECT_TRUE(dialogue->IsOpen());

    Tap();
    // Tap() itself runs two frames, 0.04 s, which is well within the new line's pause, so no
    // character is there yet.
    EXPECT_EQ(Text(), "") << "the second tap starts the next line, after its pause";
    EXPECT_TRUE(dialogue->isDisplayingText);
    EXPECT_FALSE(ContinueShown());
    Frames(FramesToType(6));
    EXPECT_EQ(Text(), "Second");

    EXPECT_EQ(cb.calls, 0) << "the callback waits for the box to close";
    Tap();
    EXPECT_FALSE(dialogue->IsOpen());
    EXPECT_FALSE(dialogue->box->activeSelf());
    EXPECT_EQ(cb.calls, 1);
    EXPECT_TRUE(cb.HasEnded());
    // One fade each way for the whole dialogue: going from line to line must not trigger the
    // opening again.
    EXPECT_EQ(hudtest::Triggers(dialogue->box.Get(), "FadeIn"), 1);
    EXPECT_EQ(hudtest::Triggers(dialogue->box.Get(), "FadeOut"), 1);
}

// The box is closed by the second Next(); the three calls after it find nothing open. Clearing
// callbackEvent is what keeps the count at 1, and it also drops the pointer to an event that lives
// on the test's stack.
TEST_F(DialogueManagerTest, TheCallbackRunsOnceHoweverOftenTheBoxIsClosedOrTapped) {
    CountingCallback cb;
    dialogue->Show({"Only line"}, &cb);
    dialogue->Next();  // finish
    dialogue->Next();  // close
    dialogue->Next();
    dialogue->Close();
    Tap();
    EXPECT_EQ(cb.calls, 1);
    EXPECT_EQ(dialogue->callbackEvent, nullptr);
}

// Whoever waits on the first dialogue would hang if it were simply replaced, so its callback runs
// as the new one opens. The unread "B" is dropped, and "C" goes straight from the queue to typing,
// which leaves the queue empty.
TEST_F(DialogueManagerTest, OpeningOverAnOpenBoxCallsThePendingCallbackFirst) {
    CountingCallback first, second;
    dialogue->Show({"A", "B"}, &first);
    dialogue->Show({"C"}, &second);
    EXPECT_EQ(first.calls, 1) << "the replaced dialogue's event must not wait forever";
    EXPECT_EQ(second.calls, 0);
    EXPECT_TRUE(dialogue->IsOpen());
    EXPECT_TRUE(dialogue->textToDisplay.empty()) << "the new lines replace the old ones";

    dialogue->Next();
    EXPECT_EQ(Text(), "C");
    dialogue->Next();
    EXPECT_FALSE(dialogue->IsOpen());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
}

// A callback passed again is still wanted, so it must not run at the second Show(). It runs when a
// box without one takes over, and closing that box must not run it a second time.
TEST_F(DialogueManagerTest, ReopeningWithTheSameCallbackOrNoneKeepsItWaiting) {
    CountingCallback cb;
    dialogue->Show({"A"}, &cb);
    dialogue->Show({"B"}, &cb);
    EXPECT_EQ(cb.calls, 0);
    dialogue->Show({"C"});
    EXPECT_EQ(cb.calls, 1) << "replaced by a box without callback: the old one is called";
    dialogue->Next();
    dialogue->Next();
    EXPECT_EQ(cb.calls, 1);
}

TEST_F(DialogueManagerTest, TheClosingTapStillBelongsToTheBoxForThatFrame) {
    dialogue->Show({"Only line"});
    dialogue->Next();  // complete
    // Press and release are fed by hand because TapAt() runs both frames, and the state to check
    // exists only between them.
    engine::Input::FeedPointerMove(SCREEN_MIDDLE);
    engine::Input::FeedPointerDown(SCREEN_MIDDLE);
    engine::Engine::Get().Frame(0.02f);
    EXPECT_FALSE(dialogue->IsOpen());
    // IsOpen() and the HUD's hook differ on purpose for this frame: the box is closed, yet the
    // hook still reports it so that the same press does not reach the board.
    EXPECT_TRUE(HudHooks::IsDialogueOpen()) << "the board must not take the tap that closed the box";
    engine::Input::FeedPointerUp(SCREEN_MIDDLE);
    Frames(1);
    EXPECT_FALSE(HudHooks::IsDialogueOpen());
}

TEST_F(DialogueManagerTest, TypingWaitsWhileTheGameIsPaused) {
    dialogue->Show({"Paused"});
    engine::Time::timeScale = 0.0f;
    // 200 frames would be 4 s, far beyond the pause, but at scale 0 no game time passes. The whole
    // pause is therefore still ahead when the scale returns to 1.
    Frames(200);
    EXPECT_EQ(Text(), "");
    engine::Time::timeScale = 1.0f;
    Frames(FramesToType(6));
    EXPECT_EQ(Text(), "Paused");
}

// The static instance must not outlive the object it points to, and the hook has to answer false
// with no manager at all.
TEST_F(DialogueManagerTest, TheBoxIsGoneWithItsScene) {
    engine::World::Get().DestroyAll();
    Frames(1);
    EXPECT_EQ(DialogueManager::instance, nullptr);
    EXPECT_FALSE(HudHooks::IsDialogueOpen());
}

// The texts come from static functions, so no box or scene is needed. Only the first line depends
// on the robot: 0 gives the walking one, 1 and the out-of-range 7 the jumping one.
TEST(DialogueTexts, TheBossWarningNamesTheRunsRobot) {
    const auto walking = DialogueManager::GetBossWarning(0);
    const auto jumping = DialogueManager::GetBossWarning(1);
    ASSERT_EQ(walking.size(), 2u);
    ASSERT_EQ(jumping.size(), 2u);
    EXPECT_NE(walking[0].find("walking robot"), std::string::npos);
    EXPECT_NE(jumping[0].find("jumping robot"), std::string::npos);
    EXPECT_EQ(walking[1], jumping[1]);
    EXPECT_EQ(DialogueManager::GetBossWarning(7)[0], jumping[0]);
}

// The variant changes from call to call, so 64 calls are collected in a set, whose size counts the
// distinct first lines. Checking each pair as it comes catches lines mixed from both variants.
TEST(DialogueTexts, TheSquadUpgradeTextIsOneOfTwoWholeVariants) {
    engine::Engine::InitForTests(3);
    std::set<std::string> firstLines;
    for (int i = 0; i < 64; ++i) {
        const auto lines = DialogueManager::GetSquadUpgradeText();
        ASSERT_EQ(lines.size(), 2u);
        firstLines.insert(lines[0]);
        // Each first line comes with its own second line.
        const bool congratulations = lines[0].rfind("Congratulations", 0) == 0;
        EXPECT_EQ(lines[1].rfind(congratulations ? "The HQ allows" : "You can now", 0), 0u) << lines[1];
    }
    EXPECT_EQ(firstLines.size(), 2u) << "both variants come up";
}

}  // namespace
