// The speed controls: pausing freezes the replay, fast speed plays it in half the real time.
#include <gtest/gtest.h>

#include "events/GameSpeedManager.h"
#include "events/SleepEvent.h"
#include "platform/Effects.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "EventTestUtil.h"
#include "support/WatchedBattle.h"

using namespace battletest;

namespace {

// Checks how the speed buttons change the global time scale and how that scale reaches a playing
// event. The fixture builds a GameSpeedManager with three buttons and a particle system, and the
// tests press them or call the manager directly. Timing tests then step the world in frames of
// constant real length, so the scale decides how many fixed steps the queue gets per frame. The
// time scale is shared by the whole program and is put back after each test.
class SpeedControlTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        auto* root = engine::CreateObject("SpeedControls");
        auto button = [&](const char* name) {
            auto* b = engine::CreateObject(name, &root->transform())->AddComponent<engine::UIButton>();
            return engine::Ref<engine::UIButton>(b);
        };
        // The buttons and particles are assigned before RunStarts, so the manager already has its
        // references when its start-up code runs.
        speed = root->AddComponent<GameSpeedManager>();
        speed->playButton = button("Play");
        speed->pauseButton = button("Pause");
        speed->fastButton = button("Fast");
        speed->fastParticles = engine::CreateObject("FastParticles", &root->transform())->AddComponent<engine::ParticleSystem>();
        world->RunStarts();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        // A test may finish paused or at double speed; without this reset the next test's world
        // would stand still or run too fast.
        engine::Time::timeScale = 1.0f;
    }
    // The order is play, pause, fast. The false entry marks the speed in force, since its own
    // button cannot be pressed.
    std::vector<bool> Pressable() const {
        return {speed->playButton->interactable, speed->pauseButton->interactable, speed->fastButton->interactable};
    }
    // Real-time frames of one fixed step's length until the queue is empty.
    int FramesUntilEmpty(int max = 500) {
        // Counts frames, not fixed steps: at scale 2 one frame carries two steps. The limit keeps
        // a frozen queue from looping forever, and the -1 that follows matches no expected count.
        for (int i = 1; i <= max; ++i) {
            world->Step();
            if (EventQueueManager::GetInstance()->IsEmpty()) return i;
        }
        return -1;
    }

    GameSpeedManager* speed = nullptr;
};

}  // namespace

TEST_F(SpeedControlTest, StartsAtPlaySpeedWithPlayNotPressable) {
    EXPECT_EQ(GameSpeedManager::GetInstance(), speed);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(speed->fastParticles->isPlaying());
}

// The selection is cleared when time runs on, not when it stops: the counter stays 0 on pause,
// then goes to 1 with fast and 2 with play.
TEST_F(SpeedControlTest, ButtonsSwitchScaleStateAndParticles) {
    int cleared = 0;
    WatchedBattle watched(&Game());
    watched.onClearSelection = [&] { ++cleared; };
    speed->pauseButton->Click();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(speed->IsPaused());
    EXPECT_EQ(Pressable(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(cleared, 0) << "the selection stays while paused";
    speed->fastButton->Click();
    EXPECT_EQ(engine::Time::timeScale, 2.0f);
    EXPECT_EQ(Pressable(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(speed->fastParticles->isPlaying());
    EXPECT_EQ(cleared, 1);
    speed->playButton->Click();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(speed->fastParticles->isPlaying());
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(cleared, 2);
}

TEST_F(SpeedControlTest, PauseFreezesThePlayingEventAndFastFinishesItInHalfTheTime) {
    auto* sleep = static_cast<SleepEvent*>(
        EventQueueManager::GetInstance()->QueueEvent(std::make_unique<SleepEvent>(0.3f)));
    // Five steps of 0.02 s bring the sleep to 0.1 s of its 0.3 s. The 100 paused frames must then
    // leave lifeTime exactly equal, as even an update with a tiny elapsed time would change it.
    // Ten fixed steps remain, which is five frames at two per frame.
    for (int i = 0; i < 5; ++i) world->Step();
    const float before = sleep->lifeTime;
    ASSERT_NEAR(before, 0.1f, 1e-4f);
    speed->OnPause();
    for (int i = 0; i < 100; ++i) world->Step();
    EXPECT_EQ(sleep->lifeTime, before) << "two real seconds of pause";
    speed->OnFast();
    EXPECT_EQ(FramesUntilEmpty(), 5) << "0.2 s of game time left, 0.1 s of real time at double speed";
}

TEST_F(SpeedControlTest, FastPlaysAWholeEventInHalfTheRealTime) {
    speed->OnFast();
    EventQueueManager::GetInstance()->QueueEvent(std::make_unique<SleepEvent>(0.3f));
    // 15 steps do not divide evenly by two: seven frames cover 14 and the eighth plays the last,
    // so the count rounds up.
    EXPECT_EQ(FramesUntilEmpty(), 8) << "15 fixed steps at two per frame";
}

// Positions are read straight after each call with no frame in between, so the move of 60 must be
// complete when Show or Hide returns.
TEST_F(SpeedControlTest, ShowAndHideSlideTheControlsAndHideRestoresPlaySpeed) {
    const float y = speed->transform().localPosition.y;
    speed->Show();
    EXPECT_FLOAT_EQ(speed->transform().localPosition.y, y + 60);
    speed->OnFast();
    speed->Hide();
    EXPECT_FLOAT_EQ(speed->transform().localPosition.y, y);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(speed->fastParticles->isPlaying());
}

TEST_F(SpeedControlTest, LeavingTheSceneWhilePausedDoesNotFreezeTheNext) {
    speed->OnPause();
    engine::Destroy(speed->gameObject());
    // This step runs at time scale 0, so removing the controls and restoring the scale must not
    // depend on game time passing.
    world->Step();
    EXPECT_EQ(GameSpeedManager::GetInstance(), nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}
