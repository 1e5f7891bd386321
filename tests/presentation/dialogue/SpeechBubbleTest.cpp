// Units' speech bubbles in a scene that has them: drawn by the scene's layer, timed in game time.
#include <gtest/gtest.h>

#include "events/SpeechBubbles.h"
#include "events/UnitDialogueEvent.h"
#include "hud/HudTestUtil.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "presentation/dialogue/SpeechBubbleLayer.h"
#include "presentation/dialogue/UnitDialogue.h"

namespace {

// Gives each test a scene with its own bubble layer and starts speech events the way a battle
// would.
class SpeechBubbleTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        layer = engine::CreateObject("SpeechBubbles")->AddComponent<SpeechBubbleLayer>();
    }
    // The event is kept in the list so that it lives as long as the fixture. The pointer returned
    // goes stale when the bubble is destroyed, so tests that wait for its end hold a Ref instead.
    engine::GameObject* Speak(const std::string& text, engine::Vector3 at = {3, 2, 0}) {
        events.push_back(std::make_unique<UnitDialogueEvent>(at, text));
        events.back()->Start();
        return events.back()->bubble.Get();
    }

    SpeechBubbleLayer* layer = nullptr;
    std::vector<std::unique_ptr<UnitDialogueEvent>> events;
};

TEST_F(SpeechBubbleTest, TheSceneLayerDrawsTheBubbleWithItsTailOnTheSpeaker) {
    // Adding the component is enough to make the layer current; the event finds it through this
    // lookup, not through a parameter.
    EXPECT_EQ(SpeechBubbles::Current(), layer);
    engine::GameObject* bubble = Speak("Fire in the hole!");
    ASSERT_NE(bubble, nullptr);
    EXPECT_NE(bubble->GetComponent<UnitDialogue>(), nullptr);
    auto* label = bubble->GetComponentInChildren<engine::UIText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Fire in the hole!");
    EXPECT_GE(label->fontSize, 32.0f) << "a player reads it";

    // The picture holds the text and its bottom edge is at the speaker's raised point.
    auto* img = bubble->GetComponent<engine::UIImage>();
    ASSERT_NE(img, nullptr);
    EXPECT_GE(img->size.x, label->size.x);
    EXPECT_FALSE(img->flipX);
    const engine::Vector2 tip = UnitDialogueEvent::ToLayer({3, 2 + UnitDialogueEvent::RAISE, 0}, engine::Canvas::kWidth,
                                                           engine::Canvas::kHeight);
    const engine::Rect r = img->CanvasRect();
    // The rectangle's y is its bottom edge, as canvas y points up. The tip lies between the left
    // and right edges, so the tail is under the bubble and not at its side.
    EXPECT_NEAR(r.y, tip.y, 0.5f);
    EXPECT_LT(r.x, tip.x);
    EXPECT_GT(r.x + r.w, tip.x);
}

TEST_F(SpeechBubbleTest, NearTheRightEdgeTheBubbleGrowsLeftAndStaysOnScreen) {
    // A point 100 px from the right edge, as for a unit in the enemy's last column.
    const engine::Vector3 world = engine::Camera::main().ViewportToWorldPoint(
        {(engine::Canvas::kWidth - 100) / engine::Canvas::kWidth, 0.5f, 0});
    // The event raises its point by RAISE, so the same amount is taken off here and the tip ends
    // up exactly at the chosen viewport point.
    engine::GameObject* bubble = Speak("We still have a long way to go...", {world.x, world.y - UnitDialogueEvent::RAISE, 0});
    ASSERT_NE(bubble, nullptr);
    auto* img = bubble->GetComponent<engine::UIImage>();
    const engine::Rect r = img->CanvasRect();
    EXPECT_TRUE(img->flipX) << "the tail moves to the right-hand side";
    // The canvas origin is its centre, so the right edge is at kWidth / 2 and the tip 100 short of
    // it. The bubble's right side has to fall between the two: on screen, but still reaching past
    // the speaker.
    EXPECT_LE(r.x + r.w, engine::Canvas::kWidth / 2);
    EXPECT_GT(r.x + r.w, engine::Canvas::kWidth / 2 - 100) << "and still ends over the speaker";
}

// Width grows with the text but has a lower limit, so an empty line and a single character give
// the same size.
TEST_F(SpeechBubbleTest, ALongerLineGetsAWiderBubble) {
    EXPECT_GT(SpeechBubbleLayer::BubbleSize("We still have a long way to go...").x,
              SpeechBubbleLayer::BubbleSize("Die!").x);
    EXPECT_EQ(SpeechBubbleLayer::BubbleSize("").x, SpeechBubbleLayer::BubbleSize("!").x) << "never below the picture";
}

// Hiding and destruction are separate moments, each checked from both sides. 48 frames are 0.96 s
// and 51 are 1.02 s, around the one second; 146 are 2.92 s and 151 are 3.02 s, around the three.
TEST_F(SpeechBubbleTest, ShownASecondThenHiddenAndGoneAfterThree) {
    engine::GameObject* obj = Speak("YEET!");
    engine::Ref<engine::GameObject> bubble = obj;
    auto* speech = obj->GetComponent<UnitDialogue>();
    Frames(48);  // 0.96 s
    EXPECT_FALSE(speech->IsHiding());
    Frames(3);
    EXPECT_TRUE(speech->IsHiding());
    EXPECT_TRUE(obj->GetComponent<engine::Animator>()->GetBool("Hide"));
    Frames(95);  // 2.92 s in all
    EXPECT_TRUE(bubble) << "still there before three seconds";
    Frames(5);
    EXPECT_FALSE(bubble) << "gone after three seconds";
}

TEST_F(SpeechBubbleTest, APausedGameKeepsTheBubbleUp) {
    engine::Ref<engine::GameObject> bubble = Speak("Not today!");
    engine::Time::timeScale = 0.0f;
    // 500 frames would be 10 s at normal speed, yet the bubble has not even begun to hide.
    Frames(500);
    EXPECT_TRUE(bubble);
    EXPECT_FALSE(bubble->GetComponent<UnitDialogue>()->IsHiding());
    engine::Time::timeScale = 2.0f;  // double speed: the three seconds pass in half the time
    // At double scale 76 frames of 0.02 s make 3.04 s of game time, just past the limit.
    Frames(76);
    EXPECT_FALSE(bubble);
}

TEST_F(SpeechBubbleTest, WithoutTheLayerTheEventPutsUpThePlainTemplate) {
    // A frame has to pass before the lookup is checked, so that the destruction has taken effect.
    // From here on the fixture's layer pointer must not be used.
    engine::Destroy(layer->gameObject());
    Frames(1);
    EXPECT_EQ(SpeechBubbles::Current(), nullptr);
    engine::GameObject* bubble = Speak("Arrrgh!");
    ASSERT_NE(bubble, nullptr);
    // UnitDialogue marks a bubble drawn by the layer. Its absence shows that the fallback was
    // taken, while the text still arrives.
    EXPECT_EQ(bubble->GetComponent<UnitDialogue>(), nullptr);
    EXPECT_EQ(bubble->GetComponentInChildren<engine::UIText>()->text, "Arrrgh!");
}

}  // namespace
