// The machine gun: one turn of aiming, then a burst every turn while it sees targets.
#include <gtest/gtest.h>

#include "behaviours/MachinegunAI.h"
#include "behaviours/SoldierAI.h"
#include "effects/RelicId.h"
#include "events/MovementEvent.h"
#include "events/PrepareEvent.h"
#include "events/StatusFXEvent.h"
#include "BehaviourFixture.h"
#include "presentation/SoundManager.h"

using namespace behaviourtest;

namespace {
class MachinegunAITest : public BehaviourFixture {
protected:
    // Takes a unit out of the battle without damaging it or calling OnDeath. It leaves the board's
    // list before its object is destroyed.
    static void Remove(Unit* u) {
        GridManager::instance->RemoveGridUnit(u);
        engine::Destroy(u->gameObject());
    }
};
}  // namespace

TEST_F(MachinegunAITest, AimsFirstThenFiresABurstEveryTurn) {
    struct Case {
        bool extraAmmo;
        // Shots in each burst, three normally and four with the relic.
        size_t burst;
    } cases[] = {{false, 3}, {true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.burst);
        // Each case needs its own battle, because the relic and the aim would otherwise carry over
        // into the next round.
        TearDown();
        SetUp();
        if (c.extraAmmo) Hold(Relic::ID::EXTRA_AMMO);
        auto* mg = Spawn<MachinegunAI>(U::MACHINEGUN, Unit::TEAM_ALLY, {3, 3});
        auto* behind = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
        auto* e = Dummy({6, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 50);
        world->StartBattle();

        world->ComputeTurn();
        // The first turn goes entirely into aiming: the flag is set and one PrepareEvent is
        // queued, but no shot.
        EXPECT_TRUE(mg->hasAimed);
        EXPECT_TRUE(Shots().empty());
        ASSERT_EQ(QueuedOf<PrepareEvent>().size(), 1u);
        EXPECT_EQ(QueuedOf<PrepareEvent>()[0]->gameObject.Get(), mg->gameObject());
        EXPECT_EQ(behind->GetTurnEndGridPos(), (Vector2Int{2, 3})) << "the unit behind waits for a gun that aims";
        ASSERT_TRUE(world->PlayQueue());

        for (int turn = 2; turn <= 3; ++turn) {
            SCOPED_TRACE(turn);
            world->ComputeTurn();
            EXPECT_TRUE(QueuedOf<PrepareEvent>().empty());
            auto shots = Shots();
            ASSERT_EQ(shots.size(), c.burst);
            size_t alone = 0;
            // Shots() also unpacks grouped events, so its size alone can't tell a volley from
            // single shots. This loop counts only attacks that are queue entries themselves, and
            // equal numbers mean that none is grouped.
            for (auto& q : EventQueueManager::GetInstance()->eventQueue) alone += dynamic_cast<AttackEvent*>(q.get()) ? 1 : 0;
            EXPECT_EQ(alone, c.burst) << "the shots of a burst play one after the other";
            for (auto* s : shots) {
                EXPECT_EQ(TargetUnit(s), e);
                EXPECT_EQ(s->GetStrength(), 2);
                EXPECT_FLOAT_EQ(s->projectileSpeed, 15.0f);
                EXPECT_EQ(s->soundId, SoundManager::ID::HMG);
            }
            ASSERT_TRUE(world->PlayQueue());
            EXPECT_TRUE(mg->hasAimed);
        }
        // Two firing turns with strength 2 per shot: three shots leave 50 - 12 = 38, four leave 50
        // - 16 = 34.
        EXPECT_EQ(e->GetHealth(), 50 - 2 * 2 * static_cast<int>(c.burst));
    }
}

TEST_F(MachinegunAITest, BurstStrengthDependsOnTheTargetsArmour) {
    struct Case {
        U target;
        bool shredAmmo;
        // Expected strength per shot. The relic adds a point against the soldier but nothing
        // against the tank, where it stays at 1.
        int strength;
    } cases[] = {{U::SOLDIER, false, 2}, {U::SOLDIER, true, 3}, {U::TANK, false, 1}, {U::TANK, true, 1}};
    for (const auto& c : cases) {
        // Packs the case into one number for the failure message: the type times ten, plus 1 with
        // the relic.
        SCOPED_TRACE(static_cast<int>(c.target) * 10 + c.shredAmmo);
        TearDown();
        SetUp();
        if (c.shredAmmo) Hold(Relic::ID::SHRED_AMMO);
        auto* mg = Spawn<MachinegunAI>(U::MACHINEGUN, Unit::TEAM_ALLY, {3, 3});
        Dummy({6, 3}, Unit::TEAM_ENEMY, c.target, 50);
        world->StartBattle();
        // Skips the aiming turn, so the first computed turn already fires.
        mg->hasAimed = true;
        world->ComputeTurn();
        auto shots = Shots();
        // The target's 50 health is far more than a burst can cover, so the three shots stay on
        // it.
        ASSERT_EQ(shots.size(), 3u);
        for (auto* s : shots) EXPECT_EQ(s->GetStrength(), c.strength);
    }
}

TEST_F(MachinegunAITest, BurstMovesOnOnceItsTargetIsCovered) {
    auto* mg = Spawn<MachinegunAI>(U::MACHINEGUN, Unit::TEAM_ALLY, {3, 3});
    // Health 2 equals the strength of one shot, so the first shot already covers it and the burst
    // moves on.
    auto* weak = Dummy({6, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 2);
    auto* strong = Dummy({6, 4}, Unit::TEAM_ENEMY, U::SOLDIER, 10);
    auto* bags = Dummy({5, 2}, Unit::TEAM_ENEMY, U::SANDBAGS, 1);  // weakest of all, still last
    world->StartBattle();
    mg->hasAimed = true;
    mg->lastTarget = bags;  // even as its last target, sandbags wait
    world->ComputeTurn();
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(TargetUnit(shots[0]), weak);
    EXPECT_EQ(TargetUnit(shots[1]), strong);
    // The second target has 10 health and only 4 points in its buffer after two shots, so there is
    // no reason to switch again.
    EXPECT_EQ(TargetUnit(shots[2]), strong);
    // Targets are recorded once each: three shots, two entries.
    EXPECT_EQ(mg->attackedTargets.size(), 2u);
    EXPECT_EQ(bags->GetDamageBuffer(), 0);
}

TEST_F(MachinegunAITest, LowerArmourBeforeLowerHealth) {
    auto* mg = Spawn<MachinegunAI>(U::MACHINEGUN, Unit::TEAM_ALLY, {3, 3});
    // Weaker in health by far, 2 against 40, but armoured. Armour is compared first, so the
    // soldier must be shot.
    auto* tank = Dummy({6, 3}, Unit::TEAM_ENEMY, U::TANK, 2);
    auto* soldier = Dummy({6, 4}, Unit::TEAM_ENEMY, U::SOLDIER, 40);
    world->StartBattle();
    mg->hasAimed = true;
    world->ComputeTurn();
    auto shots = Shots();
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(TargetUnit(shots[0]), soldier);
    EXPECT_NE(TargetUnit(shots[0]), tank);
}

TEST_F(MachinegunAITest, LosingItsTargetsWhileAimed) {
    // Free to move, it cancels the aim and steps forward in the same turn; blocked, it stays aimed and
    // fires as soon as a target is back.
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        TearDown();
        SetUp();
        auto* mg = Spawn<MachinegunAI>(U::MACHINEGUN, Unit::TEAM_ALLY, {3, 3});
        // The blocker stands on (4,3), the very cell the gun would step to.
        if (blocked) world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {4, 3});
        auto* e = Dummy({5, 5}, Unit::TEAM_ENEMY, U::SOLDIER, 50);
        world->StartBattle();
        // This turn is spent on aiming, so the gun is ready when its only target disappears.
        ASSERT_TRUE(world->RunTurn());
        ASSERT_TRUE(mg->hasAimed);

        Remove(e);
        world->RunStarts();
        world->ComputeTurn();
        EXPECT_TRUE(Shots().empty());
        auto popups = QueuedOf<StatusFXEvent>();
        if (!blocked) {
            EXPECT_FALSE(mg->hasAimed);
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0]->sprite->path, "Prefabs/Vfx/Status/aim-cancel");
            // Cancelling and moving share one turn, so the gun loses no extra turn before it
            // advances.
            EXPECT_EQ(QueuedOf<MovementEvent>().size(), 1u);
            EXPECT_EQ(mg->GetTurnEndGridPos(), (Vector2Int{4, 3}));
            // The unblocked case ends here. What follows needs a gun that is still aimed.
            continue;
        }
        EXPECT_TRUE(mg->hasAimed);
        EXPECT_TRUE(popups.empty());
        EXPECT_TRUE(QueuedOf<MovementEvent>().empty());
        ASSERT_TRUE(world->PlayQueue());

        // The new target appears on the same cell. Because the aim was kept, the gun fires a full
        // burst at once, without a second PrepareEvent.
        Dummy({5, 5}, Unit::TEAM_ENEMY, U::SOLDIER, 50);
        world->ComputeTurn();
        EXPECT_TRUE(QueuedOf<PrepareEvent>().empty());
        EXPECT_EQ(Shots().size(), 3u);
    }
}
