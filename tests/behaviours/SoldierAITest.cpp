// The rifleman: the line advances, fires, and spreads its fire over targets already doomed this turn.
#include <gtest/gtest.h>

#include "behaviours/SoldierAI.h"
#include "BehaviourFixture.h"
#include "effects/RelicId.h"

using namespace behaviourtest;

namespace {
class SoldierAITest : public BehaviourFixture {};
}  // namespace

TEST_F(SoldierAITest, LineFiresAdvancesAndSpreadsOverDoomedTargets) {
    // Front row: a at (6,3) and b at (5,4) both see e1 (health 2) and e2 (health 3). d stands behind a
    // with its line blocked by a; c is alone on row 6 with nothing in range.
    auto* a = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {6, 3});
    auto* b = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {5, 4});
    auto* d = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {5, 3});
    auto* c = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {1, 6});
    engine::Ref<Unit> e1(Dummy({7, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 2));
    auto* e2 = Dummy({7, 4}, Unit::TEAM_ENEMY, U::SOLDIER, 3);
    world->StartBattle();

    world->ComputeTurn();
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    // a goes first (furthest forward) and takes the weaker target, which dooms it...
    EXPECT_EQ(shots[0]->sourceUnit.Get(), a);
    EXPECT_EQ(TargetUnit(shots[0]), e1.Get());
    EXPECT_EQ(shots[0]->GetStrength(), 2);
    EXPECT_FLOAT_EQ(shots[0]->source.x, 6.0f);
    EXPECT_FLOAT_EQ(shots[0]->source.y, 3.2f);
    // ...so b, seeing both, fires at the other one.
    EXPECT_EQ(shots[1]->sourceUnit.Get(), b);
    EXPECT_EQ(TargetUnit(shots[1]), e2);
    EXPECT_EQ(a->lastTarget, e1);
    // d cannot fire through a and cannot step into a's cell; c advances.
    EXPECT_TRUE(d->availableTargets.empty());
    EXPECT_EQ(d->GetTurnEndGridPos(), (Vector2Int{5, 3}));
    EXPECT_EQ(c->GetTurnEndGridPos(), (Vector2Int{2, 6}));

    ASSERT_TRUE(world->PlayQueue());
    EXPECT_FALSE(Unit::IsAlive(e1));
    EXPECT_EQ(e2->GetHealth(), 1);
    EXPECT_EQ(CellOf(c), (Vector2Int{2, 6}));
    EXPECT_EQ(CellOf(d), (Vector2Int{5, 3}));
}

TEST_F(SoldierAITest, CoveredTargetIsStillShotWhenItIsTheOnlyOne) {
    auto* a = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {6, 3});
    auto* b = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {5, 4});
    auto* e = Dummy({7, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 2);
    world->StartBattle();
    world->ComputeTurn();
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->sourceUnit.Get(), a);
    EXPECT_EQ(shots[1]->sourceUnit.Get(), b);
    EXPECT_EQ(TargetUnit(shots[1]), e) << "the priority orders targets, it never drops one";
    EXPECT_EQ(e->GetDamageBuffer(), 4);
}

TEST_F(SoldierAITest, FastMagazinesFireASecondShotAtHalfStrength) {
    struct Case {
        int strengthModifier;
        int first, second;
    } cases[] = {{0, 2, 1}, {1, 3, 1}, {3, 5, 2}, {-1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        TearDown();
        SetUp();
        Hold(Relic::ID::FAST_MAGAZINES);
        auto* s = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {3, 3});
        auto* e = Dummy({5, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 20);
        world->StartBattle();
        s->AddStrengthModifier(c.strengthModifier);
        world->ComputeTurn();
        auto shots = Shots();
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(shots[0]->GetStrength(), c.first);
        EXPECT_EQ(shots[1]->GetStrength(), c.second);
        EXPECT_EQ(QueuedNames().front(), "MultiEvent") << "each shot is its own volley";
        ASSERT_TRUE(world->PlayQueue());
        // Every hit costs at least 1, also the 0-strength one.
        EXPECT_EQ(e->GetHealth(), 20 - c.first - std::max(1, c.second));
    }
}

TEST_F(SoldierAITest, WithoutTheRelicOneShotPerTurn) {
    Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {3, 3});
    Dummy({5, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 20);
    world->StartBattle();
    world->ComputeTurn();
    EXPECT_EQ(Shots().size(), 1u);
}
