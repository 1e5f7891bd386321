// The controller's turn: phase order, turn order, the turn timer and the end of a turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "events/EventQueueManager.h"
#include "events/SleepEvent.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;

namespace {
// Two kinds of test share this fixture. Some call ComputeTurn or RunTurn to get a turn at once,
// others advance the world in fixed steps and let the controller's timer decide when a turn comes.
class TurnFlowTest : public BattleFixture {
protected:
    // The tag identifies a unit in the journal, where its turn appears as, for example, "turn:4".
    TestIdleUnit* Idle(Vector2Int cell, int team, int tag = 0) {
        auto* u = world->Add<TestIdleUnit>(U::SOLDIER, team, cell);
        u->tag = tag;
        return u;
    }
    // Returns the journal entries that begin with the prefix, in the order they were recorded.
    // Searching backwards from position 0 can match only at the very start of an entry.
    std::vector<std::string> Phase(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& e : Journal::entries)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};
}  // namespace

// The key is team times column, and the highest acts first. Allies run from the highest column
// down, 6, 2, 0, and enemies from the lowest up, 1, 2, 9, so on both sides the foremost unit goes
// before those behind it.
TEST_F(TurnFlowTest, UnitsActInTeamTimesColumnOrder) {
    Idle({2, 1}, Unit::TEAM_ENEMY, 1);  // key -2
    Idle({9, 2}, Unit::TEAM_ENEMY, 2);  // key -9
    Idle({1, 3}, Unit::TEAM_ENEMY, 3);  // key -1
    Idle({2, 4}, Unit::TEAM_ALLY, 4);   // key 2
    Idle({0, 5}, Unit::TEAM_ALLY, 5);   // key 0
    Idle({6, 6}, Unit::TEAM_ALLY, 6);   // key 6
    world->StartBattle();
    // Cleared after the battle has started, so that the entries come from this turn alone.
    Journal::Clear();
    world->ComputeTurn();
    EXPECT_EQ(Phase("turn:"), (std::vector<std::string>{"turn:6", "turn:4", "turn:5", "turn:3", "turn:1", "turn:2"}));
    // The board's own list is left in that order.
    std::vector<int> tags;
    // The cast holds because each unit in this test was added through Idle.
    for (auto& u : Grid().GetGridUnits()) tags.push_back(static_cast<TestIdleUnit*>(u.Get())->tag);
    EXPECT_EQ(tags, (std::vector<int>{6, 4, 5, 3, 1, 2}));
}

TEST_F(TurnFlowTest, PhasesRunInOrderForEveryUnit) {
    auto* b = Idle({9, 2}, Unit::TEAM_ENEMY, 2);  // listed first, acts second
    auto* a = Idle({2, 1}, Unit::TEAM_ALLY, 1);
    world->StartBattle();
    for (auto* u : {a, b}) {
        auto t = std::make_unique<TestTimedEffect>(StatusEffect::effect::BURN, 5);
        // Gives the effect the same number as its unit, so a tick entry can be matched with the
        // turn entry of its owner.
        t->tag = u == a ? 1 : 2;
        u->AttachStatusEffect(std::move(t));
    }
    Journal::Clear();
    engine::Log::ClearMemory();
    world->ComputeTurn();
    EXPECT_EQ(Journal::entries, (std::vector<std::string>{"pre:2", "pre:1", "turn:1", "turn:2", "tick:1", "tick:2",
                                                          "post:1", "post:2"}))
        << "pre-turns in list order, then the sort, turns, ticks and post-turns in the sorted order";
    EXPECT_TRUE(engine::Log::Contains("ProcessTurn!"));
    EXPECT_EQ(Game().GetTurn(), 1);
    auto* queue = EventQueueManager::GetInstance();
    // ComputeTurn leaves its events waiting in the queue, so the last one can be looked at before
    // anything plays.
    ASSERT_FALSE(queue->IsEmpty());
    EXPECT_STREQ(queue->eventQueue.back()->Name(), "TurnEndEvent") << "the turn's last event";
}

TEST_F(TurnFlowTest, TheTurnPlaysAfterMoreThanHalfASecondOfEmptyQueue) {
    Idle({2, 1}, Unit::TEAM_ALLY);
    Idle({9, 2}, Unit::TEAM_ENEMY);
    world->StartBattle();
    ASSERT_EQ(Game().GetTurn(), 0);
    // Fixed steps of 0.02 s: the turn comes on the first step at which the accumulated time exceeds 0.5 s.
    float accumulated = 0.0f;
    int steps = 0;
    // The limit of 100 steps ends the loop if no turn ever comes, and the assertion after it then
    // fails instead of the test hanging.
    while (Game().GetTurn() == 0 && steps < 100) {
        world->Step();
        ++steps;
        // The step that brings the turn is left out. The sum is thus the time at which no turn had
        // come yet, and adding one step must take it past the limit.
        if (Game().GetTurn() == 0) accumulated += 0.02f;
    }
    ASSERT_EQ(Game().GetTurn(), 1);
    EXPECT_LE(accumulated, GameManager::TURN_TIME) << "no turn while the timer had not passed 0.5 s";
    EXPECT_GT(accumulated + 0.02f, GameManager::TURN_TIME);
    // 25 steps of 0.02 s make 0.5 s on paper, which does not exceed the limit. Rounding in the
    // float sum decides whether step 25 or step 26 passes it, so both are accepted.
    EXPECT_GE(steps, 25);
    EXPECT_LE(steps, 26);
}

TEST_F(TurnFlowTest, TheTimerWaitsWhileTheQueuePlays) {
    Idle({2, 1}, Unit::TEAM_ALLY);
    Idle({9, 2}, Unit::TEAM_ENEMY);
    world->StartBattle();
    EventQueueManager::GetInstance()->QueueEvent(std::make_unique<SleepEvent>(2.0f));
    for (int i = 0; i < 100; ++i) world->Step();  // 2 s: the sleep still holds the queue
    EXPECT_EQ(Game().GetTurn(), 0);
    // The timer has not merely stayed below its limit, it has not advanced at all while the queue
    // was busy.
    EXPECT_FLOAT_EQ(Game().lastTurn, 0.0f);
    // Up to 0.8 s more, enough for the end of the sleep and the full 0.5 s of empty queue after
    // it.
    for (int i = 0; i < 40 && Game().GetTurn() == 0; ++i) world->Step();
    EXPECT_EQ(Game().GetTurn(), 1);
}

TEST_F(TurnFlowTest, NoTurnDuringPlanning) {
    Idle({2, 1}, Unit::TEAM_ALLY);
    Idle({9, 2}, Unit::TEAM_ENEMY);
    // Runs the starts without starting the battle, which leaves the controller in planning.
    world->RunStarts();
    ASSERT_TRUE(Game().IsPlanningPhase());
    // 2 s of steps, four times the wait that brings a turn once the battle is on.
    for (int i = 0; i < 100; ++i) world->Step();
    EXPECT_EQ(Game().GetTurn(), 0);
}

TEST_F(TurnFlowTest, DeadUnitsLeaveAtTheEndOfTheTurn) {
    auto* a = Idle({2, 1}, Unit::TEAM_ALLY);
    auto* b = Idle({9, 2}, Unit::TEAM_ENEMY);
    auto* c = Idle({9, 4}, Unit::TEAM_ENEMY);
    world->StartBattle();
    b->Damage(100);
    // Playing the queue removes the object, after which the plain pointer must not be used. The
    // handle can still be tested and then reads as empty.
    engine::Ref<Unit> bRef(b);
    world->ComputeTurn();
    EXPECT_EQ(Grid().GetGridUnits().size(), 3u) << "the dead stay on the board during the turn";
    ASSERT_TRUE(world->PlayQueue());
    EXPECT_EQ(world->CountPlayed("DeathEvent"), 1);
    EXPECT_FALSE(bRef) << "the death event removed the object";
    auto left = world->UnitsOnBoard();
    // The survivors keep the turn order, key 2 before key -9.
    EXPECT_EQ(left, (std::vector<Unit*>{a, c}));
}

TEST_F(TurnFlowTest, AnAllyCrossingTheFarEdgeDestroysEveryEnemy) {
    // One step from column 14 takes the runner to column 15. No enemy stands in its row, so
    // nothing blocks that step.
    auto* runner = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {14, 3});
    auto* other = Idle({1, 1}, Unit::TEAM_ALLY);
    Idle({12, 6}, Unit::TEAM_ENEMY);
    Idle({10, 0}, Unit::TEAM_ENEMY);
    Idle({11, 5}, Unit::TEAM_ENEMY);
    world->StartBattle();
    ASSERT_TRUE(world->RunTurn());
    EXPECT_TRUE(Game().hasReachedLine);
    // One event for the whole side, and below it one death for each of the three enemies.
    EXPECT_EQ(world->CountPlayed("TeamDestroyedEvent"), 1);
    EXPECT_EQ(world->CountPlayed("DeathEvent"), 3);
    EXPECT_EQ(world->Alive(Unit::TEAM_ENEMY), 0);
    EXPECT_EQ(world->UnitsOnBoard(), (std::vector<Unit*>{runner, other})) << "the runner stays, alive";
    EXPECT_FALSE(runner->IsDead());
    EXPECT_EQ(runner->GetGridPos(), (Vector2Int{15, 3}));
    EXPECT_TRUE(Game().GetPlayerTeamFromId(Unit::TEAM_ENEMY)->HasLost());

    // The fixed step then notices the beaten side once.
    engine::Log::ClearMemory();
    for (int i = 0; i < 5; ++i) world->Step();
    EXPECT_TRUE(Game().hasBattleEnded);
    EXPECT_TRUE(engine::Log::Contains("Enemy lost:True"));
    EXPECT_TRUE(engine::Log::Contains("Allied lost:False"));
    EXPECT_EQ(Game().GetTurn(), 1);
}

TEST_F(TurnFlowTest, AnEnemyCrossingBelowZeroDestroysEveryAlly) {
    // The mirror case: an enemy in column 0 steps to -1, and the allies are the side that is lost.
    auto* runner = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {0, 3});
    Idle({5, 6}, Unit::TEAM_ALLY);
    Idle({3, 0}, Unit::TEAM_ALLY);
    world->StartBattle();
    ASSERT_TRUE(world->RunTurn());
    EXPECT_TRUE(Game().hasReachedLine);
    EXPECT_EQ(world->Alive(Unit::TEAM_ALLY), 0);
    EXPECT_EQ(Game().destroyedAlliedUnits, 2);
    EXPECT_EQ(world->UnitsOnBoard(), (std::vector<Unit*>{runner}));
}

TEST_F(TurnFlowTest, AUnitOffTheRowsDies) {
    auto* u = Idle({5, 3}, Unit::TEAM_ALLY);
    auto* keep = Idle({5, 5}, Unit::TEAM_ALLY);
    Idle({10, 3}, Unit::TEAM_ENEMY);
    world->StartBattle();
    world->ComputeTurn();
    // Set after the turn is computed but before its queue plays, so the check at the end of the
    // turn meets a planned cell that no step produced.
    u->SetTurnEndGridPos({5, 8});  // pushed out of the rows during the turn
    engine::Ref<Unit> ref(u);
    ASSERT_TRUE(world->PlayQueue());
    // Leaving over the side of the board costs that unit alone. It does not count as reaching the
    // line, and its team-mate stays.
    EXPECT_FALSE(Game().hasReachedLine);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world->CountPlayed("TeamDestroyedEvent"), 0);
    EXPECT_EQ(world->Alive(Unit::TEAM_ALLY), 1);
    EXPECT_EQ(world->UnitsOnBoard().front(), keep);
}

TEST_F(TurnFlowTest, AUnitWhoseObjectIsGoneCountsAsDead) {
    auto* a = Idle({2, 1}, Unit::TEAM_ALLY);
    Idle({9, 2}, Unit::TEAM_ENEMY);
    world->StartBattle();
    engine::Destroy(a->gameObject());
    // Asked twice, before and after the object is really removed, because a side must count as
    // beaten in both states.
    EXPECT_TRUE(Game().GetPlayerTeamFromId(Unit::TEAM_ALLY)->HasLost()) << "destruction requested";
    engine::World::Get().FlushDestroyed();
    EXPECT_TRUE(Game().GetPlayerTeamFromId(Unit::TEAM_ALLY)->HasLost());
    EXPECT_EQ(world->Alive(Unit::TEAM_ALLY), 0);
    // The list still holds the empty handle at this point, so each phase of the turn comes across
    // it.
    Game().ProcessTurn();  // a gone unit is skipped, not followed
    ASSERT_TRUE(world->PlayQueue());
    EXPECT_EQ(Grid().GetGridUnits().size(), 1u) << "the turn end drops the empty handle";
}

TEST_F(TurnFlowTest, SidesById) {
    EXPECT_EQ(Game().GetPlayerTeamFromId(1), Game().alliedTeam.get());
    EXPECT_EQ(Game().GetPlayerTeamFromId(-1), Game().enemyTeam.get());
    EXPECT_EQ(Game().GetPlayerTeamFromId(0), nullptr);
    EXPECT_EQ(Game().GetPlayerTeamFromId(2), nullptr);
    EXPECT_EQ(Game().alliedTeam->GetTeamId(), 1);
    EXPECT_EQ(Game().enemyTeam->GetTeamId(), -1);
    // No unit has been added in this test, so the roster is empty.
    EXPECT_TRUE(Game().enemyTeam->HasLost()) << "an empty roster counts as beaten";
    EXPECT_NE(Game().GetAudioSource(), nullptr);
    EXPECT_EQ(GameManager::instance, &Game());
}

TEST_F(TurnFlowTest, ASecondControllerOrBoardRemovesItself) {
    auto* obj = engine::CreateObject("Second");
    obj->AddComponent<GameManager>();
    auto* obj2 = engine::CreateObject("SecondBoard");
    obj2->AddComponent<GridManager>();
    EXPECT_EQ(GameManager::instance, &Game());
    EXPECT_EQ(GridManager::instance, &Grid());
    // Destruction has been requested but not flushed, so the pointers can still be read here.
    EXPECT_TRUE(obj->IsDestroyed());
    EXPECT_TRUE(obj2->IsDestroyed());
}

TEST_F(TurnFlowTest, ABattleOfShootersEnds) {
    // The shooters in row 2 start twelve columns apart and have to advance, which is why movements
    // are expected as well as attacks.
    world->Add<TestShooterAI>(U::SOLDIER, Unit::TEAM_ALLY, {1, 2});
    world->Add<TestShooterAI>(U::SOLDIER, Unit::TEAM_ALLY, {1, 5});
    world->Add<TestShooterAI>(U::SOLDIER, Unit::TEAM_ENEMY, {13, 2});
    world->StartBattle();
    // The cap of 3000 steps is 60 s of battle. A fight that never ends leaves the loop there and
    // fails the next check.
    for (int i = 0; i < 3000 && !Game().hasBattleEnded; ++i) world->Step();
    EXPECT_TRUE(Game().hasBattleEnded);
    // Either side may win; what matters is that the battle ended because one of them was beaten.
    EXPECT_TRUE(Game().enemyTeam->HasLost() || Game().alliedTeam->HasLost());
    EXPECT_GT(world->CountPlayed("AttackEvent"), 0);
    EXPECT_GT(world->CountPlayed("MovementEvent"), 0);
}
