/*
 * Runs coroutines under an owner object and checks when they resume, in scaled or unscaled time,
 * and when they end. The coroutines report through pointers to locals of the test, which must live
 * until the routine ends. Starting one runs it up to its first wait; after that only engine frames
 * move it on, at 1/60 s each unless a test says otherwise.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/World.h"

using namespace engine;

namespace {

// steps reads 1 at the start and 2 after the wait. doneAt keeps its negative start value until the
// end and is taken in unscaled time, so tests can measure real time at any scale.
Routine WaitThenMark(float seconds, double* doneAt, int* steps) {
    if (steps) ++*steps;
    co_await WaitSeconds(seconds);
    if (steps) ++*steps;
    *doneAt = Time::unscaledTime;
}

Routine Child(std::vector<int>* order) {
    order->push_back(2);
    co_await WaitSeconds(0.1f);
    order->push_back(3);
}

// The numbers record the order: 1 and 2 at once, 3 after the child's wait, 4 when the caller
// resumes, and 5 a frame later.
Routine Parent(std::vector<int>* order) {
    order->push_back(1);
    co_await Child(order);
    order->push_back(4);
    co_await NextFrame();
    order->push_back(5);
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::InitForTests(1); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
    }
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceAndWaitsInGameTime) {
    GameObject* owner = CreateObject("owner");
    double doneAt = -1;
    int steps = 0;
    Routines::Start(owner, WaitThenMark(0.5f, &doneAt, &steps));
    EXPECT_EQ(steps, 1);
    // 29 frames are 0.483 s, just short of the wait; two more make 0.517 s.
    Frames(29);
    EXPECT_LT(doneAt, 0);
    Frames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(doneAt, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, ScaleZeroHoldsAndScaleTwoHalvesTheRealTime) {
    GameObject* owner = CreateObject("owner");
    double doneAt = -1;
    Time::timeScale = 0;
    Routines::Start(owner, WaitThenMark(0.5f, &doneAt, nullptr));
    // Two real seconds, four times the wait, must not finish it at scale 0.
    Frames(120);
    EXPECT_LT(doneAt, 0) << "paused game time holds the routine";
    Time::timeScale = 2;
    double start = Time::unscaledTime;
    Frames(40);
    ASSERT_GE(doneAt, 0);
    // Half a second of game time at scale 2 takes 0.25 s, or 15 frames, with one frame of
    // tolerance.
    EXPECT_NEAR(doneAt - start, 0.25, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, UnscaledRoutinesRunWhilePaused) {
    GameObject* owner = CreateObject("owner");
    double doneAt = -1;
    Time::timeScale = 0;
    Routines::Start(owner, WaitThenMark(0.2f, &doneAt, nullptr), /*unscaled=*/true);
    // 20 frames are 0.33 s, enough for the 0.2 s wait.
    Frames(20);
    EXPECT_GE(doneAt, 0);
}

TEST_F(RoutineTest, SubRoutinesResumeTheirCaller) {
    GameObject* owner = CreateObject("owner");
    std::vector<int> order;
    Routines::Start(owner, Parent(&order));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The child's 0.1 s takes about 6 frames and NextFrame one more, so 10 are enough.
    Frames(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, EndsWithItsOwner) {
    GameObject* owner = CreateObject("owner");
    double doneAt = -1;
    auto id = Routines::Start(owner, WaitThenMark(0.1f, &doneAt, nullptr));
    EXPECT_TRUE(Routines::IsRunning(id));
    Destroy(owner);
    // Half a second is well past the 0.1 s wait, so a routine that outlived its owner would have
    // set doneAt.
    Frames(30);
    EXPECT_LT(doneAt, 0);
    EXPECT_FALSE(Routines::IsRunning(id));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilResumesWhenTheConditionHolds) {
    GameObject* owner = CreateObject("owner");
    bool flag = false, done = false;
    // The flags are passed as parameters because a coroutine copies those into its frame; captures
    // would live in the temporary lambda, which is gone after this statement.
    Routines::Start(owner, [](bool* f, bool* d) -> Routine {
        co_await WaitUntil([f] { return *f; });
        *d = true;
    }(&flag, &done));
    Frames(5);
    EXPECT_FALSE(done);
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);
}

}  // namespace
