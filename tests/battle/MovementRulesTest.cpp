// Who may step forward, and what a step does.
#include <gtest/gtest.h>

#include "battle/Tile.h"
#include "battle/TileModifier.h"
#include "events/EventQueueManager.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;
using E = StatusEffect::effect;

namespace {
// Most tests here place idle units, call Plan and ask CanMove directly, changing one condition
// between two questions. The walker tests run whole turns instead, to show that the same rules
// hold when units act one after another.
class MovementRulesTest : public BattleFixture {
protected:
    TestIdleUnit* Idle(Vector2Int cell, int team) { return world->Add<TestIdleUnit>(U::SOLDIER, team, cell); }
    // Brings the units on the board to the start of battle without computing a turn. Units must be
    // added before this call, because the loop reaches just those already on the board.
    void Plan() {
        world->RunStarts();
        for (auto* u : world->UnitsOnBoard()) u->OnBattleStart();
    }
};

// Counts the units that entered its tile.
class CountingHazard : public TileModifier {
public:
    int triggers = 0;
    // Not owned. Null until the first trigger, then the unit that entered most recently.
    Unit* last = nullptr;
    void OnTrigger(Unit* unit) override {
        ++triggers;
        last = unit;
    }
};

// Takes Idle and Plan from the fixture and the effect under test from GetParam, so one body serves
// several effects.
class StatusBlocksMoveTest : public MovementRulesTest, public ::testing::WithParamInterface<E> {};
}  // namespace

TEST_P(StatusBlocksMoveTest, StunSnailAndHoldKeepTheUnitInPlace) {
    auto* u = Idle({3, 3}, Unit::TEAM_ALLY);
    Plan();
    // Asked before the effect is attached, so that the refusal below can come from nothing but the
    // effect.
    EXPECT_TRUE(u->CanMove());
    u->AttachStatusEffect(std::make_unique<TestTimedEffect>(GetParam(), 2));
    EXPECT_FALSE(u->CanMove()) << StatusEffect::GetName(GetParam());
}
// Each value becomes a test of its own, so a failure for one effect does not hide the result for
// the others.
INSTANTIATE_TEST_SUITE_P(Rule1, StatusBlocksMoveTest, ::testing::Values(E::STUN, E::SNAIL, E::HOLD));

TEST_F(MovementRulesTest, OtherEffectsDoNotBlock) {
    auto* u = Idle({3, 3}, Unit::TEAM_ALLY);
    Plan();
    // Both effects are on the unit at once, so neither they nor their combination may stop it.
    u->AttachStatusEffect(std::make_unique<TestTimedEffect>(E::BURN, 2));
    u->AttachStatusEffect(std::make_unique<TestTimedEffect>(E::GHOST, 2));
    EXPECT_TRUE(u->CanMove());
}

TEST_F(MovementRulesTest, SomeonePlanningToEndAheadBlocks) {
    auto* u = Idle({3, 3}, Unit::TEAM_ALLY);
    auto* other = Idle({5, 2}, Unit::TEAM_ENEMY);
    Plan();
    // The other unit stands on row 2, so nothing in row 3 holds this one back yet.
    EXPECT_TRUE(u->CanMove());
    // Changes the planned cell alone. The other unit still stands at {5, 2}, so the refusal comes
    // from where it will end, not from where it is.
    other->SetTurnEndGridPos({4, 3});
    EXPECT_FALSE(u->CanMove()) << "a unit of either team that will end the turn ahead";
    other->team = Unit::TEAM_ALLY;
    EXPECT_FALSE(u->CanMove());
    // The cell ahead of the planned cell, not of the grid cell.
    u->SetTurnEndGridPos({4, 3});
    // Planning to end at {4, 3}, the unit now looks at {5, 3}. Measured from its grid cell {3, 3}
    // it would look at {4, 3} and miss the other unit.
    other->SetTurnEndGridPos({5, 3});
    EXPECT_FALSE(u->CanMove());
}

TEST_F(MovementRulesTest, TheUnitAheadDecides) {
    auto* u = Idle({3, 3}, Unit::TEAM_ALLY);
    auto* ahead = Idle({4, 3}, Unit::TEAM_ALLY);
    Plan();
    ahead->SetTurnEndGridPos({4, 4});  // out of the way of rule 2
    // Set by hand in place of the decision the unit ahead would take in its own turn.
    ahead->willMove = false;
    EXPECT_FALSE(u->CanMove()) << "an ally ahead that stays";
    ahead->willMove = true;
    EXPECT_TRUE(u->CanMove()) << "an ally ahead that moves on";
    // willMove is still true here, so the change of team alone turns the answer around.
    ahead->team = Unit::TEAM_ENEMY;
    EXPECT_FALSE(u->CanMove()) << "an enemy ahead";
}

// Columns 3 and 5 are two apart and block, columns 3 and 6 are three apart and do not. The enemy
// is moved through its transform, which is enough for CanMove to see the new distance.
TEST_F(MovementRulesTest, EnemiesTwoAheadBlockThreeAheadDoNot) {
    auto* u = Idle({3, 3}, Unit::TEAM_ALLY);
    auto* enemy = Idle({5, 3}, Unit::TEAM_ENEMY);
    Plan();
    EXPECT_FALSE(u->CanMove());
    enemy->transform().SetPosition(Grid().CellToWorld({6, 3}));
    EXPECT_TRUE(u->CanMove());
    enemy->team = Unit::TEAM_ALLY;
    enemy->transform().SetPosition(Grid().CellToWorld({5, 3}));
    EXPECT_TRUE(u->CanMove()) << "an ally two ahead does not block";
}

// For an enemy, ahead means a smaller column: from 10, the ally at 8 is two ahead. At 12 it is
// just as near but behind, so it no longer counts.
TEST_F(MovementRulesTest, EnemiesLookTowardMinusX) {
    auto* e = Idle({10, 3}, Unit::TEAM_ENEMY);
    auto* ally = Idle({8, 3}, Unit::TEAM_ALLY);
    Plan();
    EXPECT_FALSE(e->CanMove());
    ally->transform().SetPosition(Grid().CellToWorld({12, 3}));
    EXPECT_TRUE(e->CanMove()) << "what stands behind an enemy does not matter";
}

// Allies further forward act first, so the front unit has already planned {5, 2} when the rear one
// asks, and {4, 2} is free to plan. In the other order the rear unit would find the cell ahead
// still taken.
TEST_F(MovementRulesTest, AnAdvancingPairMovesTogether) {
    auto* rear = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {3, 2});
    auto* front = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {4, 2});
    world->StartBattle();
    world->ComputeTurn();
    // Computing the turn sets the planned cells; the grid cells follow when the queue is played.
    EXPECT_EQ(front->GetTurnEndGridPos(), (Vector2Int{5, 2}));
    EXPECT_EQ(rear->GetTurnEndGridPos(), (Vector2Int{4, 2}));
    ASSERT_TRUE(world->PlayQueue());
    EXPECT_EQ(front->GetGridPos(), (Vector2Int{5, 2}));
    EXPECT_EQ(rear->GetGridPos(), (Vector2Int{4, 2}));
}

TEST_F(MovementRulesTest, WhenTheFrontCannotMoveTheRearStays) {
    auto* rear = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {3, 2});
    auto* front = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {4, 2});
    // Two columns ahead of the front unit at 4, which blocks it. The rear unit is then blocked by
    // an ally that stays, although no enemy is near it.
    world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {6, 2});
    world->StartBattle();
    world->ComputeTurn();
    EXPECT_EQ(front->GetTurnEndGridPos(), (Vector2Int{4, 2}));
    EXPECT_EQ(rear->GetTurnEndGridPos(), (Vector2Int{3, 2}));
    EXPECT_EQ(front->moves + rear->moves, 0);
}

TEST_F(MovementRulesTest, OpposingWalkersStopOneCellApart) {
    auto* ally = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {3, 5});
    auto* enemy = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 5});
    world->StartBattle();
    // The first two turns close the gap from 3 and 9 to 4 and 8, then 5 and 7, where each sees an
    // enemy two ahead. The remaining turns show that the halt lasts.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(world->RunTurn());
    EXPECT_EQ(enemy->GetGridPos().x - ally->GetGridPos().x, 2);
    EXPECT_NE(ally->GetTurnEndGridPos(), enemy->GetTurnEndGridPos());
}

TEST_F(MovementRulesTest, MoveQueuesOneStepFromTheGridCell) {
    auto* u = Idle({3, 3}, Unit::TEAM_ALLY);
    Plan();
    // Initialised right before the moves, so that the count below covers the two calls to Move and
    // nothing else.
    EventQueueManager::GetInstance()->Initialize();
    u->Move();
    EXPECT_EQ(u->GetTurnEndGridPos(), (Vector2Int{4, 3}));
    u->Move();  // from the grid cell again: still one step
    EXPECT_EQ(u->GetTurnEndGridPos(), (Vector2Int{4, 3}));
    // Each call queues its own event, even though the second one plans the same cell.
    EXPECT_EQ(EventQueueManager::GetInstance()->Count(), 2u);
    EXPECT_STREQ(EventQueueManager::GetInstance()->Current()->Name(), "MovementEvent");
    EXPECT_EQ(u->GetGridPos(), (Vector2Int{3, 3})) << "nothing moves on screen before playback";
}

TEST_F(MovementRulesTest, SteppingOnAHazardTriggersItDuringTheTurn) {
    // Two playfield tiles ahead of the walker, each with a hazard on a child object; the second is inactive.
    std::vector<CountingHazard*> hazards;
    for (int x : {4, 5}) {
        auto* tileObj = engine::CreateObject("Tile", &Grid().transform());
        tileObj->transform().SetPosition(Grid().CellToWorld({x, 3}));
        tileObj->AddComponent<Tile>();
        auto* mod = engine::CreateObject("Hazard", &tileObj->transform());
        hazards.push_back(mod->AddComponent<CountingHazard>());
        // The tile is entered in the grid's list by hand; the lookup by cell below relies on that.
        Grid().tiles.emplace_back(tileObj);
    }
    // Switched off before the battle begins, so the second turn takes the walker onto an inactive
    // hazard.
    hazards[1]->SetActive(false);
    ASSERT_NE(Grid().GetTileAt({4, 3}), nullptr);
    EXPECT_TRUE(Grid().GetTileAt({4, 3})->HasModifier());
    EXPECT_EQ(Grid().GetObjectAt({4, 3}), nullptr) << "tiles are never found as standing objects";

    auto* walker = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {3, 3});
    world->StartBattle();
    world->ComputeTurn();
    EXPECT_EQ(hazards[0]->triggers, 1) << "at once, during the model step";
    EXPECT_EQ(hazards[0]->last, walker);
    ASSERT_TRUE(world->PlayQueue());
    // The second turn carries the walker from column 4 to column 5, onto the tile with the
    // inactive hazard.
    ASSERT_TRUE(world->RunTurn());
    EXPECT_EQ(walker->GetGridPos(), (Vector2Int{5, 3}));
    EXPECT_EQ(hazards[1]->triggers, 0) << "an inactive hazard never triggers";
    // CountingHazard does not override the description, so this is the one it inherits from
    // TileModifier.
    EXPECT_EQ(hazards[0]->GetDescription(), "-");
}
