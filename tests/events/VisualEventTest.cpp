// Animations, removals, speech bubbles, payouts and the battle's start and end markers.
#include <cmath>

#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "events/AnimationVFXFactory.h"
#include "events/BossVictoryDialogueEvent.h"
#include "events/DestroyGOEvent.h"
#include "events/MoneyEvent.h"
#include "events/PrepareEvent.h"
#include "events/StatusFXEvent.h"
#include "events/TeamDestroyedEvent.h"
#include "events/TriggerBattleEndEvent.h"
#include "events/UnitDialogueEvent.h"
#include "events/VFXEvent.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "support/TestUnits.h"
#include "EventTestUtil.h"
#include "support/WatchedBattle.h"

using namespace battletest;
using eventtest::StepsUntilEmpty;
using U = UnitDescription::units;

namespace {

// Plays single visual events through the real queue in a stepped world and checks what appears,
// where, for how long and what it changes in the run. Tests create a target, queue one event, step
// the world and search it by object name, because the spawned animations are reached in no other
// way here. Step counts stand for durations at 0.02 s per step. The money event's duration is
// shared between events and tests, so it is reset on both sides of each test.
class VisualEventTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        MoneyEvent::ResetEventDuration();
    }
    void TearDown() override {
        MoneyEvent::ResetEventDuration();
        BattleFixture::TearDown();
    }
    EventQueueManager& Queue() { return *EventQueueManager::GetInstance(); }
    // Live objects with this name (animation templates are named after their path).
    std::vector<engine::GameObject*> Named(const std::string& name) {
        std::vector<engine::GameObject*> out;
        engine::World::Get().ForEach([&](engine::GameObject& o) {
            // Destroyed objects may still turn up in the walk over the world, so they are skipped;
            // otherwise an animation that has just removed itself would count as present.
            if (o.name == name && !o.IsDestroyed()) out.push_back(&o);
        });
        return out;
    }
};

}  // namespace

TEST_F(VisualEventTest, DestroyingAnAlreadyDestroyedObjectEndsOnTimeQuietly) {
    auto* obj = engine::CreateObject("Crate");
    auto evt = std::make_unique<DestroyGOEvent>(obj);
    evt->SetAnimation(AnimationVFXFactory::POOF);
    engine::Destroy(obj);
    // The step lets the destruction take effect before the event is queued, so the event starts
    // with a target that is already gone. It still takes five steps, the 0.1 s an ordinary removal
    // needs, so later events keep their timing.
    world->Step();
    Queue().QueueEvent(std::move(evt));
    EXPECT_EQ(StepsUntilEmpty(*world), 5);
    EXPECT_TRUE(Named("Poof").empty()) << "nothing is shown where nothing stands";
}

// An animation of -1 asks for a plain removal with no effect.
struct DestroyCase {
    int animation;
    const char* shown;  // nullptr: nothing
};
class DestroyAnimationTest : public VisualEventTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyAnimationTest, RemovesTheObjectWithTheAnimationItWasGiven) {
    auto* obj = engine::CreateObject("Survivor");
    obj->transform().SetPosition({4, 2, 0});
    // The reference turns false once the object is destroyed, which the plain pointer could not
    // show.
    engine::Ref<engine::GameObject> ref(obj);
    auto evt = std::make_unique<DestroyGOEvent>(obj);
    evt->SetAnimation(GetParam().animation);
    Queue().QueueEvent(std::move(evt));
    // Four steps make 0.08 s and the fifth reaches 0.1 s, so the object has to vanish exactly on
    // the next one.
    for (int i = 0; i < 4; ++i) world->Step();
    EXPECT_TRUE(ref) << "still there before 0.1 s";
    world->Step();
    EXPECT_FALSE(ref);
    // All three names are checked in each case, so a wrong or additional animation fails too. With
    // POOF, one "Poof" must stand at (4, 2) and neither explosion may exist.
    for (const char* name : {"Poof", "Explosion", "BulletExplosion"}) {
        auto found = Named(name);
        if (GetParam().shown && std::string(name) == GetParam().shown) {
            ASSERT_EQ(found.size(), 1u) << name;
            EXPECT_EQ(found[0]->transform().position().xy(), engine::Vector2(4, 2));
        } else {
            EXPECT_TRUE(found.empty()) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Animations, DestroyAnimationTest,
                         ::testing::Values(DestroyCase{-1, nullptr}, DestroyCase{AnimationVFXFactory::POOF, "Poof"},
                                           DestroyCase{AnimationVFXFactory::EXPLOSION, "Explosion"}));

TEST_F(VisualEventTest, UnsetDestroyAnimationShowsNothing) {
    auto* obj = engine::CreateObject("Survivor");
    Queue().QueueEvent(std::make_unique<DestroyGOEvent>(obj));
    StepsUntilEmpty(*world);
    EXPECT_TRUE(Named("BulletExplosion").empty()) << "the stored default is not shown unless set";
}

TEST_F(VisualEventTest, AnimationsRemoveThemselves) {
    auto* obj = engine::CreateObject("Target");
    Queue().QueueEvent(std::make_unique<VFXEvent>(obj, AnimationVFXFactory::MUDSPLAT));
    world->Step();
    ASSERT_EQ(Named("MudSplat").size(), 1u);
    // One step was taken above, so the event lasts ten in all, or 0.2 s.
    EXPECT_EQ(StepsUntilEmpty(*world), 9);
    // The queue is empty by now, so the splat has to remove itself. It gets up to 150 more steps,
    // 3 s, to do so.
    for (int i = 0; i < 150 && !Named("MudSplat").empty(); ++i) world->Step();
    EXPECT_TRUE(Named("MudSplat").empty());
}

TEST_F(VisualEventTest, StatusPopUpShowsTheGivenPicture) {
    auto* obj = engine::CreateObject("Target");
    obj->transform().SetPosition({3, 5, 0});
    auto sprite = engine::Resources::LoadSprite("UI/money-icon");
    Queue().QueueEvent(std::make_unique<StatusFXEvent>(obj, sprite));
    world->Step();
    auto found = Named("StatusEffect");
    ASSERT_EQ(found.size(), 1u);
    engine::GameObject* icon = found[0];
    // The picture sits on a child object if the template has one and otherwise on the effect
    // itself, so the test accepts both layouts.
    if (auto* child = found[0]->transform().Find(AnimationVFXFactory::ICON_CHILD)) icon = child->gameObject();
    EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->sprite, sprite);
    EXPECT_EQ(found[0]->transform().position().xy(), engine::Vector2(3, 5));
    // With the step above this makes 20 steps, or 0.4 s.
    EXPECT_EQ(StepsUntilEmpty(*world), 19);
}

TEST_F(VisualEventTest, AimingCueShowsTwoSparklesAboveTheUnit) {
    auto* obj = engine::CreateObject("Sniper");
    obj->transform().SetPosition({3, 5, 0});
    Queue().QueueEvent(std::make_unique<PrepareEvent>(obj));
    world->Step();
    auto sparks = Named("Zwing");
    ASSERT_EQ(sparks.size(), 2u);
    std::vector<float> xs;
    for (auto* s : sparks) {
        EXPECT_NEAR(s->transform().position().y, 5.1f, 1e-5f);
        xs.push_back(s->transform().position().x);
    }
    // The search promises no left-to-right order, so the x values are sorted first. For a unit at
    // (3, 5) the sparkles belong 0.1 to either side and 0.1 above.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 2.9f, 1e-5f);
    EXPECT_NEAR(xs[1], 3.1f, 1e-5f);
    EXPECT_EQ(StepsUntilEmpty(*world), 12);
}

// Each payout shortens the shared duration by 0.025 s as it starts, so the first already plays at
// 0.475 s instead of 0.5 s. The tenth reaches 0.25 s and the later ones stay there.
TEST_F(VisualEventTest, MoneyPayoutSpeedsUpToItsFloor) {
    PlayerRunData::SetMoney(3);
    for (int i = 0; i < 12; ++i) Queue().QueueEvent(std::make_unique<MoneyEvent>(engine::Vector3(i, 2, 0), 1));
    const std::vector<float> expected = {0.475f, 0.45f, 0.425f, 0.4f,  0.375f, 0.35f,
                                         0.325f, 0.3f,  0.275f, 0.25f, 0.25f,  0.25f};
    // Durations in steps of 0.02 s, rounded up: 0.475 s is 23.75 steps and takes 24, 0.4 s takes
    // exactly 20, and the floor of 0.25 s is 12.5 steps and takes 13.
    const std::vector<int> steps = {24, 23, 22, 20, 19, 18, 17, 15, 14, 13, 13, 13};
    for (size_t i = 0; i < expected.size(); ++i) {
        GameEvent* current = Queue().Current();
        int n = 0;
        // The payout is over when the head of the queue changes. Its pointer is only compared here
        // and never followed, since the event may already be gone.
        while (Queue().Current() == current) {
            world->Step();
            ++n;
            // The checks run after the first step because starting the payout changes both the
            // duration and the money. The first one brings 3 to 4, the twelfth ends at 15.
            if (n == 1) {
                EXPECT_NEAR(MoneyEvent::eventDuration, expected[i], 1e-5f) << "payout " << i;
                EXPECT_EQ(PlayerRunData::GetMoney(), 3 + static_cast<int>(i) + 1) << "money comes at start";
            }
        }
        EXPECT_EQ(n, steps[i]) << "payout " << i;
    }
    EXPECT_TRUE(Queue().IsEmpty());
    MoneyEvent::ResetEventDuration();
    EXPECT_FLOAT_EQ(MoneyEvent::eventDuration, 0.5f);
}

TEST_F(VisualEventTest, SpeechBubbleSitsOneUnitAboveTheSpeakerOnTheInterface) {
    for (int row : {3, 7}) {
        engine::Vector3 cell(6, static_cast<float>(row), 0);
        Queue().QueueEvent(std::make_unique<UnitDialogueEvent>(cell, "Take that!"));
        auto* evt = static_cast<UnitDialogueEvent*>(Queue().Current());
        EXPECT_EQ(StepsUntilEmpty(*world), 8);
        (void)evt;
    }
    auto* canvas = engine::GameObject::FindWithTag("canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<engine::GameObject*> bubbles;
    for (auto* child : canvas->transform().children())
        if (child->name == "UnitDialogue") bubbles.push_back(child);
    // Both events have ended, yet both bubbles must still be there: a bubble outlives the event
    // that made it, and the second does not replace the first.
    ASSERT_EQ(bubbles.size(), 2u);
    for (size_t i = 0; i < bubbles.size(); ++i) {
        // Relies on the canvas listing its children in the order they were added, row 3 before row
        // 7.
        float row = i == 0 ? 3.0f : 7.0f;
        engine::Vector3 vp = engine::Camera::main().WorldToViewportPoint({6, row + 1, 0});
        engine::Vector3 at = bubbles[i]->transform().localPosition;
        // Viewport coordinates run from 0 to 1 while the canvas has its origin in the middle of
        // 1920 by 1080. A viewport x of 0.5 becomes 0 and an x of 1 becomes 960.
        EXPECT_NEAR(at.x, vp.x * 1920 - 960, 1e-3f);
        EXPECT_NEAR(at.y, vp.y * 1080 - 540, 1e-3f);
        auto* text = bubbles[i]->GetComponentInChildren<engine::UIText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, "Take that!");
    }
    EXPECT_GT(bubbles[1]->transform().localPosition.y, bubbles[0]->transform().localPosition.y);
}

TEST_F(VisualEventTest, SpeechBubbleGoesByItselfInGameTime) {
    Queue().QueueEvent(std::make_unique<UnitDialogueEvent>(engine::Vector3(6, 3, 0), "Yes!"));
    StepsUntilEmpty(*world);
    ASSERT_EQ(Named("UnitDialogue").size(), 1u);
    // The event is over, so only the bubble's own timer can remove it. The limit of 200 steps
    // gives it 4 s.
    for (int i = 0; i < 200 && !Named("UnitDialogue").empty(); ++i) world->Step();
    EXPECT_TRUE(Named("UnitDialogue").empty());
}

TEST_F(VisualEventTest, TeamDestroyedBurstsTenTimesWithinTheSpread) {
    engine::Vector3 epicenter(16, 3, 0);
    auto evt = std::make_unique<TeamDestroyedEvent>(epicenter);
    auto* raw = evt.get();
    Queue().QueueEvent(std::move(evt));
    world->Step();
    ASSERT_TRUE(raw->shake);
    engine::CameraShaker::Handle shake = raw->shake;  // outlives the event
    EXPECT_FALSE(shake->IsDone());
    std::vector<engine::Vector3> seen;
    int steps = 1;
    while (!Queue().IsEmpty() && steps < 200) {
        world->Step();
        ++steps;
        engine::World::Get().ForEach([&](engine::GameObject& o) {
            if ((o.name == "Explosion" || o.name == "MineExplosion") && o.transform().position().z == 0.0f) {
                engine::Vector3 p = o.transform().position();
                // An explosion stays visible for several steps and would be counted in each of
                // them, so only positions not seen before are added. The ten entries then stand
                // for ten separate bursts.
                if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
            }
        });
    }
    // 75 steps are 1.5 s. The loop's limit of 200 only keeps an event that never ends from hanging
    // the test.
    EXPECT_EQ(steps, 75);
    EXPECT_EQ(seen.size(), 10u);

    for (int i = 0; i < 30; ++i) world->Step();
    EXPECT_TRUE(shake->IsDone()) << "the sustained shake fades out once the burst is over";
    for (auto& p : seen) {
        // Around (16, 3) this allows x from 14 to 18 and y from -1.5 to 7.5.
        EXPECT_LE(std::abs(p.x - epicenter.x), 2.0f);
        EXPECT_LE(std::abs(p.y - epicenter.y), 4.5f);
    }
}

TEST_F(VisualEventTest, BattleEndDecidesTheOutcomeAfterItsTime) {
    int decided = 0;
    WatchedBattle watched(&Game());
    watched.onDecide = [&] { ++decided; };
    Queue().QueueEvent(std::make_unique<TriggerBattleEndEvent>());
    // After four steps, 0.08 s, the battle must still be undecided; the fifth completes 0.1 s and
    // decides it.
    for (int i = 0; i < 4; ++i) world->Step();
    EXPECT_EQ(decided, 0);
    world->Step();
    EXPECT_EQ(decided, 1);
    EXPECT_TRUE(Queue().IsEmpty());
}

TEST_F(VisualEventTest, BossVictoryWaitsForTheDialogueAndWinsOnce) {
    PlayerRunData::AddSquadSizeUpgrades(0);
    const int upgrades = PlayerRunData::GetSquadSizeUpgrades();
    CallbackEvent* shownWith = nullptr;
    int won = 0;
    WatchedBattle watched(&Game());
    watched.onDialogue = [&](CallbackEvent* cb) {
        shownWith = cb;
        // Returning true tells the event that a dialogue is on screen, so it waits for the
        // callback. The test keeps the callback event to close the dialogue itself.
        return true;
    };
    watched.onWon = [&] { ++won; };
    Queue().QueueEvent(std::make_unique<BossVictoryDialogueEvent>());
    for (int i = 0; i < 100; ++i) world->Step();
    ASSERT_NE(shownWith, nullptr);
    // The squad place is granted when the dialogue appears, while the win still waits for it to
    // close.
    EXPECT_EQ(PlayerRunData::GetSquadSizeUpgrades(), upgrades + 1);
    EXPECT_EQ(won, 0) << "the queue waits for the dialogue";
    EXPECT_FALSE(Queue().IsEmpty());
    shownWith->Callback();
    // The second call imitates a dialogue closed twice. It comes before the next step, and the win
    // must still be counted once.
    shownWith->Callback();
    world->Step();
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(Queue().IsEmpty());
}

// No onDialogue hook is set, so nobody would ever call back. The event has to notice this and win
// within its first step, or the queue would hang.
TEST_F(VisualEventTest, BossVictoryWithoutADialogueBoxGoesOnAtOnce) {
    int won = 0;
    WatchedBattle watched(&Game());
    watched.onWon = [&] { ++won; };
    Queue().QueueEvent(std::make_unique<BossVictoryDialogueEvent>());
    world->Step();
    EXPECT_EQ(won, 1);
    EXPECT_TRUE(Queue().IsEmpty());
}
