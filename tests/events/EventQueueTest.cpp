// The queue's order and stepping, the control events' timing and the single instances.
#include <gtest/gtest.h>

#include "events/AnimationVFXFactory.h"
#include "events/CallbackEvent.h"
#include "events/EventQueueManager.h"
#include "events/MultiEvent.h"
#include "events/SleepEvent.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "EventTestUtil.h"

using eventtest::ProbeEvent;
using eventtest::UpdatesUntilEmpty;

namespace {

// Drives the shared event queue by hand with fixed time steps and checks order, timing and
// single-instance rules through what the events record. Each test puts events into the one
// EventQueueManager, calls Update itself with no engine frame in between, and then compares the
// probes' log or the number of steps taken. Because queue and observer outlive a test, SetUp and
// TearDown both empty the queue and clear the observer. The probes write to a log owned by the
// fixture, so they must be gone before it is.
class EventQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::InitForTests(1);
        engine::Log::SetQuiet(true);
        queue = EventQueueManager::GetInstance();
        queue->Initialize();
        EventQueueManager::SetObserver({});
    }
    // Runs before the fixture's log is destroyed, so probes still queued are dropped while their
    // reference to it is valid. The observer goes first because one test installs a lambda that
    // refers to its own local variables, which no longer exist here.
    void TearDown() override {
        EventQueueManager::SetObserver({});
        queue->Initialize();
    }
    // The cast is unchecked, so call this only while the queue holds nothing but ProbeEvents. A
    // SleepEvent or MultiEvent in the list would be read as the wrong type.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : queue->eventQueue) out.push_back(static_cast<ProbeEvent&>(*e).name);
        return out;
    }
    // Ownership passes to the queue and the returned pointer is only borrowed: once the event has
    // ended and left the queue, it must not be used again.
    ProbeEvent* Queue(const std::string& name, int updates = 1) {
        return static_cast<ProbeEvent*>(queue->QueueEvent(std::make_unique<ProbeEvent>(name, log, updates)));
    }

    EventQueueManager* queue = nullptr;
    ProbeEvent::Log log;
};

}  // namespace

TEST_F(EventQueueTest, AddAfterCurrentGoesRightBehindThePlayingEvent) {
    Queue("A", 3);
    Queue("B");
    Queue("C");
    // A needs three updates, so this one starts it and leaves it at the head with two to go. That
    // makes the insertion below happen behind an event that is really playing.
    queue->Update(0.02f);  // A is playing
    ASSERT_TRUE(queue->Current()->HasStarted());
    queue->AddAfterCurrent(std::make_unique<ProbeEvent>("D", log));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "D", "B", "C"}));

    // Played out, D comes straight after A.
    EXPECT_GT(UpdatesUntilEmpty(), 0);
    // Update lines are filtered out so that only the starting order is compared. "start " has six
    // characters, hence substr(6) turns "start D" into "D".
    std::vector<std::string> starts;
    for (auto& l : log.lines)
        if (l.rfind("start ", 0) == 0) starts.push_back(l.substr(6));
    EXPECT_EQ(starts, (std::vector<std::string>{"A", "D", "B", "C"}));
}

TEST_F(EventQueueTest, AddAfterCurrentBeforeAnythingStartedStillKeepsTheHeadFirst) {
    Queue("A");
    Queue("B");
    queue->AddAfterCurrent(std::make_unique<ProbeEvent>("D", log));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "D", "B"}));
}

// With no current event there is nothing to go behind, so D becomes the head. E then lands behind
// D although D has not started.
TEST_F(EventQueueTest, AddAfterCurrentOnAnEmptyQueueAppends) {
    ASSERT_TRUE(queue->IsEmpty());
    queue->AddAfterCurrent(std::make_unique<ProbeEvent>("D", log));
    EXPECT_EQ(Names(), (std::vector<std::string>{"D"}));
    queue->AddAfterCurrent(std::make_unique<ProbeEvent>("E", log));
    EXPECT_EQ(Names(), (std::vector<std::string>{"D", "E"}));
}

TEST_F(EventQueueTest, HeadStartsAndUpdatesInOneStepAndTheNextStartsOnTheNextStep) {
    float firstElapsed = -1.0f;
    ProbeEvent* a = Queue("A", 1);
    // ProbeEvent adds the elapsed time to lifeTime before it calls onUpdate, so the hook sees 0.03
    // if starting and first updating share a step, and the initial -1 if the hook never ran.
    a->onUpdate = [&] { firstElapsed = a->lifeTime; };
    Queue("B", 1);
    queue->Update(0.03f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start A", "update A"}));
    EXPECT_FLOAT_EQ(firstElapsed, 0.03f) << "the first update gets the time of the step it started in";
    EXPECT_EQ(queue->Count(), 1u) << "an event that ended leaves the queue in that same step";
    queue->Update(0.02f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start A", "update A", "start B", "update B"}));
    EXPECT_TRUE(queue->IsEmpty());
    queue->Update(0.02f);  // an empty queue does nothing
    EXPECT_EQ(log.lines.size(), 4u);
}

// A ends in the same update that queues the new event. The queue therefore has to accept an
// addition and drop its head within one step, leaving B ahead of "late".
TEST_F(EventQueueTest, EventsQueuedWhilePlayingJoinTheEnd) {
    ProbeEvent* a = Queue("A", 1);
    Queue("B");
    a->onUpdate = [this] { queue->QueueEvent(std::make_unique<ProbeEvent>("late", log)); };
    queue->Update(0.02f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "late"}));
}

// A wants five updates, so it is cut off and has not ended by itself. After the hook empties the
// queue, ProbeEvent::Update still counts up its own field, which needs the object alive until that
// call returns. B never starts, so the log stays at two lines.
TEST_F(EventQueueTest, InitializeFromInsideAPlayingEventEmptiesTheQueueSafely) {
    ProbeEvent* a = Queue("A", 5);
    Queue("B");
    a->onUpdate = [this] { queue->Initialize(); };
    queue->Update(0.02f);  // the playing event must survive its own update (AddressSanitizer watches)
    EXPECT_TRUE(queue->IsEmpty());
    queue->Update(0.02f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start A", "update A"}));
}

// Pairs a sleep's duration with the number of 0.02 s updates it must take, counting the update in
// which it starts.
struct SleepCase {
    float seconds;
    int steps;
};
class SleepTimingTest : public EventQueueTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepTimingTest, EndsOnTheStepItsTimeFirstReachesTheDuration) {
    queue->QueueEvent(std::make_unique<SleepEvent>(GetParam().seconds));
    EXPECT_EQ(UpdatesUntilEmpty(0.02f), GetParam().steps) << GetParam().seconds << " s";
}

// Durations between two steps round up: 0.15 s is 7.5 steps and ends on the 8th. Exact multiples
// such as 0.3 s must end on step 15 even though the summed floats may not hit the value exactly.
// Zero still takes one step, because an event has to be started to end.
INSTANTIATE_TEST_SUITE_P(Durations, SleepTimingTest,
                         ::testing::Values(SleepCase{0.3f, 15}, SleepCase{0.1f, 5}, SleepCase{0.14f, 7},
                                           SleepCase{0.15f, 8}, SleepCase{0.35f, 18}, SleepCase{0.45f, 23},
                                           SleepCase{1.5f, 75}, SleepCase{0.0f, 1}));

TEST_F(EventQueueTest, MultiEventLastsAsLongAsItsLongestEvent) {
    std::vector<std::unique_ptr<GameEvent>> group;
    // The plain pointers are taken before the group is moved away. They stay usable only while the
    // group keeps its members, including one that has already ended.
    auto* shortOne = group.emplace_back(std::make_unique<SleepEvent>(0.15f)).get();
    auto* longOne = group.emplace_back(std::make_unique<SleepEvent>(0.35f)).get();
    queue->QueueEvent(std::make_unique<MultiEvent>(std::move(group)));
    queue->Update(0.02f);
    EXPECT_TRUE(shortOne->HasStarted());
    EXPECT_TRUE(longOne->HasStarted()) << "all events of a group start together";
    int steps = 1;
    while (!shortOne->HasEnded()) {
        queue->Update(0.02f);
        ++steps;
    }
    EXPECT_EQ(steps, 8);
    EXPECT_FALSE(queue->IsEmpty()) << "the group waits for its longer event";
    // The short sleep ends on step 8 and the long one needs 18, so ten more updates must empty the
    // queue. Playing the two one after the other would take 26.
    EXPECT_EQ(UpdatesUntilEmpty(0.02f) + steps, 18);
}

// With no member whose end could finish the group, it has to end in its first step, or it would
// block the queue forever.
TEST_F(EventQueueTest, EmptyMultiEventEndsAtOnce) {
    queue->QueueEvent(std::make_unique<MultiEvent>());
    queue->Update(0.02f);
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(EventQueueTest, ObserverSeesEveryEventAsItStartsGroupMembersIncluded) {
    std::vector<std::string> seen;
    EventQueueManager::SetObserver([&](const GameEvent& e) { seen.emplace_back(e.Name()); });
    auto group = std::make_unique<MultiEvent>();
    group->Add(std::make_unique<SleepEvent>(0.02f));
    group->Add(std::make_unique<ProbeEvent>("p", log));
    queue->QueueEvent(std::move(group));
    queue->QueueEvent(std::make_unique<SleepEvent>(0.02f));
    queue->Update(0.02f);
    // The group reports itself before its members, and these follow in the order they were added.
    // Both members finish within this step, so the next update starts the separate SleepEvent as
    // the fourth entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"MultiEvent", "SleepEvent", "ProbeEvent"}));
    queue->Update(0.02f);
    EXPECT_EQ(seen.back(), "SleepEvent");
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(EventQueueTest, CallbackEventHoldsTheQueueUntilCalledBack) {
    auto* cb = static_cast<CallbackEvent*>(queue->QueueEvent(std::make_unique<CallbackEvent>()));
    Queue("after");
    // These 200 updates are 4 s of queue time, which shows that no timeout ends the event and that
    // "after" has not started.
    for (int i = 0; i < 200; ++i) queue->Update(0.02f);
    EXPECT_EQ(queue->Current(), cb);
    EXPECT_TRUE(log.lines.empty());
    cb->Callback();
    // Two updates leave room for one step in which the called-back event leaves the queue and
    // another in which "after" plays.
    queue->Update(0.02f);
    queue->Update(0.02f);
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_EQ(log.lines.front(), "start after");
}

TEST_F(EventQueueTest, SecondQueueIsRefused) {
    // The remembered log is cleared first so that a message from earlier cannot satisfy the check.
    engine::Log::ClearMemory();
    EventQueueManager other;
    EXPECT_TRUE(engine::Log::Contains("Cannot reinstanciate EventQueueManager"));
    EXPECT_EQ(EventQueueManager::GetInstance(), queue);
    EXPECT_EQ(EventQueueManager::instance, queue);
}

TEST_F(EventQueueTest, SecondAnimationFactoryIsRefused) {
    AnimationVFXFactory& first = AnimationVFXFactory::GetInstance();
    engine::Log::ClearMemory();
    {
        // The inner block destroys the second factory before the checks that follow, so neither
        // its construction nor its destruction may replace or unregister the first one.
        AnimationVFXFactory other;
        EXPECT_TRUE(engine::Log::Contains("Cannot reinstanciate AnimationVFXFactory"));
    }
    EXPECT_EQ(&AnimationVFXFactory::GetInstance(), &first);
    EXPECT_EQ(first.animations.size(), 14u);
    EXPECT_EQ(*first.TemplateOf(AnimationVFXFactory::POOF), "Prefabs/Vfx/Poof");
    EXPECT_EQ(*first.TemplateOf(AnimationVFXFactory::SLASH), "Prefabs/Vfx/Slash");
    // Templates are numbered from 0 to 13, so 14 is the first index past the end and gives a null
    // pointer instead of a path.
    EXPECT_EQ(first.TemplateOf(14), nullptr);
}
