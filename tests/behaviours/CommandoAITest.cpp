// The commando: advance then shoot from the new cell, its dodge, and the kill relics.
#include <gtest/gtest.h>

#include "behaviours/CommandoAI.h"
#include "behaviours/SoldierAI.h"
#include "effects/RelicId.h"
#include "events/HealUnitEvent.h"
#include "events/MovementEvent.h"
#include "BehaviourFixture.h"

using namespace behaviourtest;

namespace {
// ComputeTurn shows what the commando decides and PlayQueue what comes of it, so the tests can
// check the choice and the outcome separately.
class CommandoAITest : public BehaviourFixture {};
}  // namespace

TEST_F(CommandoAITest, AdvancesThenShootsFromTheNewCell) {
    auto* commando = Spawn<CommandoAI>(U::COMMANDO, Unit::TEAM_ALLY, {2, 3});
    auto* e = Dummy({6, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 10);  // 4 cells away: out of range from (2,3)
    world->StartBattle();

    world->ComputeTurn();
    // Order matters: the shot's source is the new cell, so the movement has to play first.
    EXPECT_EQ(QueuedNames().at(0), "MovementEvent") << "the step plays before the shot";
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(TargetUnit(shots[0]), e);
    EXPECT_EQ(shots[0]->GetStrength(), 3);
    EXPECT_FLOAT_EQ(shots[0]->source.x, 3.0f) << "from the cell it walks to";
    // The shot leaves 0.2 above the position of row 3.
    EXPECT_FLOAT_EQ(shots[0]->source.y, 3.2f);
    EXPECT_EQ(commando->GetTurnEndGridPos(), (Vector2Int{3, 3}));

    ASSERT_TRUE(world->PlayQueue());
    EXPECT_EQ(CellOf(commando), (Vector2Int{3, 3}));
    // One shot of strength 3 against an unarmoured soldier: 10 - 3 = 7.
    EXPECT_EQ(e->GetHealth(), 7);

    // In range now: it stands and shoots, from where it stands.
    world->ComputeTurn();
    EXPECT_TRUE(QueuedOf<MovementEvent>().empty());
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0]->source.x, 3.0f);
}

TEST_F(CommandoAITest, AdvanceWithNothingInRangeAfterwardsEndsTheTurn) {
    Hold(Relic::ID::FAST_MAGAZINES);
    auto* commando = Spawn<CommandoAI>(U::COMMANDO, Unit::TEAM_ALLY, {2, 3});
    // Five cells away, so after one step the distance is 4, which is still out of range.
    Dummy({7, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 10);
    world->StartBattle();
    world->ComputeTurn();
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(commando->GetTurnEndGridPos(), (Vector2Int{3, 3}));
    // One cell closer: both fast-magazine shots leave from the new cell.
    ASSERT_TRUE(world->PlayQueue());
    // The second step leads from (3,3) to (4,3), three cells from the target, so it can now shoot
    // in the turn it moves.
    world->ComputeTurn();
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->GetStrength(), 3);
    // The relic's extra shot is weaker than the first: 1 instead of 3.
    EXPECT_EQ(shots[1]->GetStrength(), 1);
    for (auto* s : shots) EXPECT_FLOAT_EQ(s->source.x, 4.0f);
}

TEST_F(CommandoAITest, StartsWithADodgeThatCancelsOneHit) {
    auto* commando = Spawn<CommandoAI>(U::COMMANDO, Unit::TEAM_ALLY, {5, 3});
    auto* shooter = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ENEMY, {7, 3});
    world->StartBattle();
    EXPECT_TRUE(commando->HasStatus(StatusEffect::effect::DODGE));

    ASSERT_TRUE(world->RunTurn());
    EXPECT_EQ(commando->GetHealth(), 4) << "the first hit is dodged";
    EXPECT_FALSE(commando->HasStatus(StatusEffect::effect::DODGE));
    // The shooter survives the first exchange with 1 health, so there is a second shot to land. It
    // costs the commando 2 of its 4 points.
    EXPECT_EQ(shooter->GetHealth(), 1);

    ASSERT_TRUE(world->RunTurn());
    EXPECT_EQ(commando->GetHealth(), 2) << "the next one lands";
}

TEST_F(CommandoAITest, InTheZoneRefreshesTheDodgeOnlyWhenItIsGone) {
    struct Case {
        bool dodgeSpentBeforeKill;
        bool dodgeAfter;
        // Expected pop-ups of the relic. It stays silent when the dodge was still there at the
        // kill, since nothing was refreshed.
        int popups;
    } cases[] = {{false, true, 0}, {true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dodgeSpentBeforeKill);
        // gtest runs these only around the whole test, so the loop calls them itself to give each
        // case a new battle. Pointers from the previous round must not be used after this.
        TearDown();
        SetUp();
        Hold(Relic::ID::IN_THE_ZONE);
        auto* commando = Spawn<CommandoAI>(U::COMMANDO, Unit::TEAM_ALLY, {3, 3});
        engine::Ref<Unit> e(Dummy({5, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 1));
        world->StartBattle();
        // This hit only uses up the dodge. It costs no health, which is why both cases continue
        // with 4.
        if (c.dodgeSpentBeforeKill) commando->Damage(1);
        ASSERT_EQ(commando->HasStatus(StatusEffect::effect::DODGE), !c.dodgeSpentBeforeKill);
        ASSERT_EQ(commando->GetHealth(), 4);
        // Drops what has played so far, so the pop-up count covers just the turn with the kill.
        world->ClearPlayed();
        ASSERT_TRUE(world->RunTurn());
        EXPECT_FALSE(Unit::IsAlive(e));
        EXPECT_EQ(commando->HasStatus(StatusEffect::effect::DODGE), c.dodgeAfter);
        EXPECT_EQ(PlayedPopups("UI/relics/in-the-zone"), c.popups);
    }
}

TEST_F(CommandoAITest, ReaperHealsAndStrengthensOnEachKill) {
    Hold(Relic::ID::REAPER);
    auto* commando = Spawn<CommandoAI>(U::COMMANDO, Unit::TEAM_ALLY, {3, 3});
    // Health 2 is below the commando's strength of 3, so one shot kills. The reference is needed
    // because the unit is gone when it is checked.
    engine::Ref<Unit> e(Dummy({5, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 2));
    auto* survivor = Dummy({5, 4}, Unit::TEAM_ENEMY, U::SOLDIER, 20);
    world->StartBattle();
    // Set low after the start step, so that the heal isn't hidden by the maximum: 1 + 2 = 3.
    commando->health = 1;
    ASSERT_TRUE(world->RunTurn());
    EXPECT_FALSE(Unit::IsAlive(e));
    EXPECT_EQ(commando->GetStrength(), 4);
    EXPECT_EQ(commando->GetHealth(), 3);
    // A hit that does not kill gives nothing.
    ASSERT_TRUE(world->RunTurn());
    // The second shot already carries the point gained from the kill: 20 - 4 = 16. The survivor
    // lives, so strength stays at 4.
    EXPECT_EQ(survivor->GetHealth(), 16);
    EXPECT_EQ(commando->GetStrength(), 4);
}
