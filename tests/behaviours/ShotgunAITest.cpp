// The shotgun: which of eight directions it fires in, the spread it fires, and its range display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "behaviours/ShotgunAI.h"
#include "behaviours/SoldierAI.h"
#include "effects/RelicId.h"
#include "events/MovementEvent.h"
#include "BehaviourFixture.h"
#include "presentation/SoundManager.h"

using namespace behaviourtest;
using Dir = ShotgunAI::ShootDirection;

namespace {

// A shotgun stands at one fixed cell and everything else is placed by its offset from it, so the
// tables read as shapes around the gun. The tests start the battle, compute a turn and check the
// chosen direction together with the volley queued for it. A pattern is the adjacent cell plus a
// fan behind it, three cells for a straight direction and two for a diagonal one, with one more
// when buckshot is held. The direction persists between turns and decides whether the gun
// advances, so the last tests also cover stun, movement and line of sight.
constexpr Vector2Int kGun{5, 4};

class ShotgunAITest : public BehaviourFixture {
protected:
    // The ground is laid after the base set-up because pellets into empty cells need a tile to
    // land on. Loops that call SetUp for each row get the ground again through this override.
    void SetUp() override {
        BehaviourFixture::SetUp();
        LayGround();
    }
    // Positive x is east and positive y is north, so an offset of (2, 1) is cell (7, 5).
    static Vector2Int At(Vector2Int offset) { return kGun + offset; }
};

}  // namespace

TEST_F(ShotgunAITest, ChoosesTheDirectionWithTheMostEnemies) {
    // In the second row (2, 1) lies in both the east and the north-east fan, and east wins. In the
    // third an ally at (1, 0) rules out east despite its two enemies, so south-east wins with one.
    // An empty adjacent cell gets no pellet: a straight volley is 3 shots, or 4 with someone
    // standing next to the gun, and a diagonal one is 2.
    struct Case {
        const char* name;
        std::vector<Vector2Int> enemies;
        std::vector<Vector2Int> allies;
        std::vector<Vector2Int> covered;  // enemies whose damage this turn already covers their health
        std::vector<Vector2Int> ghosts;
        Dir expected;
        size_t shots;    // one per cell of the pattern that holds an enemy or a tile
        size_t unitsHit;
    } cases[] = {
        {"a tie goes to north", {{1, 0}, {0, 2}}, {}, {}, {}, Dir::NORTH, 3, 1},
        {"an empty adjacent cell does not stop the fan", {{2, 1}}, {}, {}, {}, Dir::EAST, 3, 1},
        {"an ally in the adjacent cell blocks the direction", {{2, 0}, {2, -1}}, {{1, 0}}, {}, {}, Dir::SOUTHEAST, 2, 1},
        {"adjacent and fan add up", {{-1, 0}, {-2, 1}}, {}, {}, {}, Dir::WEST, 4, 2},
        {"a covered adjacent enemy does not count", {{0, -2}}, {}, {{1, 0}}, {}, Dir::SOUTH, 3, 1},
        {"a covered adjacent enemy is still shot", {{2, 0}}, {}, {{1, 0}}, {}, Dir::EAST, 4, 2},
        {"ghosts do not count", {{0, -2}}, {}, {}, {{0, 1}}, Dir::SOUTH, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* gun = Spawn<ShotgunAI>(U::SHOTGUN, Unit::TEAM_ALLY, kGun);
        for (auto o : c.enemies) Dummy(At(o), Unit::TEAM_ENEMY, U::SOLDIER, 20);
        for (auto o : c.allies) Dummy(At(o), Unit::TEAM_ALLY);
        std::vector<Unit*> covered;
        for (auto o : c.covered) covered.push_back(Dummy(At(o), Unit::TEAM_ENEMY, U::SOLDIER, 20));
        for (auto o : c.ghosts)
            Dummy(At(o), Unit::TEAM_ENEMY, U::SOLDIER, 20)
                ->AttachStatusEffect(std::make_unique<battletest::TestTimedEffect>(StatusEffect::effect::GHOST, 99));
        world->StartBattle();
        // A burn promises its damage to the unit's buffer at the start of every turn.
        for (Unit* u : covered) u->AttachStatusEffect(std::make_unique<battletest::TestBurnEffect>(30, 99));

        world->ComputeTurn();
        EXPECT_EQ(gun->direction, c.expected);
        auto shots = Shots();
        EXPECT_EQ(shots.size(), c.shots);
        ASSERT_EQ(QueuedNames().size(), 2u) << "one volley, then the turn's end";
        EXPECT_EQ(QueuedNames()[0], "MultiEvent");
        size_t unitsHit = 0;
        for (auto* s : shots) {
            Vector2Int cell = TargetCell(s);
            EXPECT_LE(std::abs(cell.x - kGun.x), 2) << "never further than the fan";
            EXPECT_LE(std::abs(cell.y - kGun.y), 2);
            // TargetUnit is null for a pellet that lands on a tile, so this counts the shots that
            // hit someone.
            unitsHit += TargetUnit(s) ? 1 : 0;
        }
        EXPECT_EQ(unitsHit, c.unitsHit);
        EXPECT_EQ(gun->attackedTargets.size(), c.unitsHit);
        EXPECT_FALSE(gun->WillMove()) << "it fired";
    }
}

TEST_F(ShotgunAITest, SpreadShootsTheAdjacentCellAndEveryFanCell) {
    auto* gun = Spawn<ShotgunAI>(U::SHOTGUN, Unit::TEAM_ALLY, kGun);
    auto* e = Dummy(At({2, 1}), Unit::TEAM_ENEMY);
    world->StartBattle();
    world->ComputeTurn();
    ASSERT_EQ(gun->direction, Dir::EAST);
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 3u) << "nothing at the empty adjacent cell";
    // The order is fixed: straight ahead first, then the two sides.
    const Vector2Int pellets[] = {At({2, 0}), At({2, 1}), At({2, -1})};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(TargetCell(shots[i]), pellets[i]);
        EXPECT_EQ(shots[i]->GetStrength(), 3);
        EXPECT_FLOAT_EQ(shots[i]->source.x, 5.0f);
        EXPECT_FLOAT_EQ(shots[i]->source.y, 4.0f) << "no lift for the spread";
        EXPECT_EQ(shots[i]->soundId, SoundManager::ID::SHOTGUN);
    }
    EXPECT_EQ(TargetUnit(shots[0]), nullptr) << "a pellet into an empty cell lands on its tile";
    EXPECT_EQ(TargetUnit(shots[1]), e);
    EXPECT_EQ(TargetUnit(shots[2]), nullptr);
    EXPECT_EQ(gun->attackedTargets.size(), 1u);
    ASSERT_TRUE(world->PlayQueue());
    // Only one of the three pellets is aimed at the enemy, so it loses 3 health and not 9.
    EXPECT_EQ(e->GetHealth(), 1);
}

TEST_F(ShotgunAITest, NothingToShootAtMeansItAdvances) {
    auto* gun = Spawn<ShotgunAI>(U::SHOTGUN, Unit::TEAM_ALLY, kGun);
    Dummy(At({3, 0}), Unit::TEAM_ENEMY);  // beyond every fan
    world->StartBattle();
    // Before the first turn nothing has been fired, so the gun is ready to move.
    EXPECT_TRUE(gun->WillMove());
    world->ComputeTurn();
    EXPECT_EQ(gun->direction, Dir::VOID);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(QueuedOf<MovementEvent>().size(), 1u);
    EXPECT_EQ(gun->GetTurnEndGridPos(), At({1, 0}));
}

TEST_F(ShotgunAITest, BuckshotWidensTheFansAndAddsStrength) {
    struct Case {
        bool buckshot;
        Vector2Int enemy;
        Dir expected;
        size_t shots;
    } cases[] = {
        {false, {3, 0}, Dir::VOID, 0}, {true, {3, 0}, Dir::EAST, 4},
        {false, {2, 2}, Dir::VOID, 0}, {true, {2, 2}, Dir::NORTHEAST, 3},
        {true, {0, -3}, Dir::SOUTH, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buckshot << " " << c.enemy.x << "," << c.enemy.y);
        TearDown();
        SetUp();
        if (c.buckshot) Hold(Relic::ID::BUCKSHOT_MK2);
        auto* gun = Spawn<ShotgunAI>(U::SHOTGUN, Unit::TEAM_ALLY, kGun);
        auto* e = Dummy(At(c.enemy), Unit::TEAM_ENEMY, U::SOLDIER, 20);
        world->StartBattle();
        world->ComputeTurn();
        EXPECT_EQ(gun->direction, c.expected);
        auto shots = Shots();
        ASSERT_EQ(shots.size(), c.shots);
        for (auto* s : shots) EXPECT_EQ(s->GetStrength(), c.buckshot ? 4 : 3);
        // An empty volley has no last element, and calling back() on it would be undefined.
        if (!shots.empty()) {
            EXPECT_EQ(TargetUnit(shots.back()), e) << "the further cell comes last in the fan";
        }
        auto range = gun->GetTilesInRange();
        // Tests for more than zero because a cell shared by two fans is listed twice.
        EXPECT_EQ(std::count(range.begin(), range.end(), At(c.enemy)) > 0, c.buckshot);
    }
}

TEST_F(ShotgunAITest, AStunnedShotgunRemembersItFired) {
    for (bool stunned : {false, true}) {
        SCOPED_TRACE(stunned);
        TearDown();
        SetUp();
        auto* gun = Spawn<ShotgunAI>(U::SHOTGUN, Unit::TEAM_ALLY, kGun);
        auto* behind = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, At({-1, 0}));
        // Its 3 health is exactly one pellet, so the first turn kills it. The handle is used
        // because the unit is dead when it is next asked about.
        engine::Ref<Unit> e(Dummy(At({1, 0}), Unit::TEAM_ENEMY, U::SOLDIER, 3));
        world->StartBattle();
        ASSERT_TRUE(world->RunTurn());
        ASSERT_EQ(gun->direction, Dir::EAST);
        ASSERT_FALSE(Unit::IsAlive(e));

        if (stunned) gun->AttachStatusEffect(std::make_unique<battletest::TestTimedEffect>(StatusEffect::effect::STUN, 5));
        // This holds for both variants, since it depends on last turn's shot and not on the stun.
        EXPECT_EQ(gun->WillMove(), false) << "it fired last turn";
        // With no enemy left, the free gun clears its direction and steps forward, while the
        // stunned one makes no new choice. The soldier behind can move only if the gun leaves its
        // cell.
        world->ComputeTurn();
        if (stunned) {
            EXPECT_EQ(gun->direction, Dir::EAST) << "a stunned turn keeps the last choice";
            EXPECT_FALSE(gun->WillMove());
            EXPECT_EQ(gun->GetTurnEndGridPos(), kGun);
            EXPECT_EQ(behind->GetTurnEndGridPos(), At({-1, 0}));
        } else {
            EXPECT_EQ(gun->direction, Dir::VOID);
            EXPECT_EQ(gun->GetTurnEndGridPos(), At({1, 0}));
            EXPECT_EQ(behind->GetTurnEndGridPos(), kGun) << "the pair advances together";
        }
    }
}

TEST_F(ShotgunAITest, RangeDisplayAndLineOfSight) {
    auto* gun = Spawn<ShotgunAI>(U::SHOTGUN, Unit::TEAM_ALLY, kGun);
    Dummy(At({1, 0}), Unit::TEAM_ALLY);
    auto* corner = Spawn<ShotgunAI>(U::SHOTGUN, Unit::TEAM_ALLY, {0, 0});
    world->RunStarts();

    auto range = gun->GetTilesInRange();
    // Four straight fans of three and four diagonal ones of two make the 20. The ally next to the
    // gun removes nothing here, because the range display ignores blockers.
    EXPECT_EQ(range.size(), 28u) << "8 adjacent cells and 20 fan cells, shared cells listed twice";
    EXPECT_EQ(std::count(range.begin(), range.end(), At({1, 2})), 2);
    // Line of sight does drop a blocked direction, but a cell stays visible if another direction
    // also reaches it.
    EXPECT_FALSE(gun->HasLignOfSight(At({1, 0}))) << "the ally's own cell";
    EXPECT_FALSE(gun->HasLignOfSight(At({2, 0}))) << "behind the ally, east only";
    EXPECT_TRUE(gun->HasLignOfSight(At({2, 1}))) << "also in the north-east fan";
    EXPECT_TRUE(gun->HasLignOfSight(At({2, -1})));
    EXPECT_TRUE(gun->HasLignOfSight(At({0, 2})));
    EXPECT_FALSE(gun->HasLignOfSight(At({3, 0})));

    auto cornerRange = corner->GetTilesInRange();
    // From the corner only east, north and north-east keep cells on the grid, three each: east
    // loses (2, -1) and north loses (-1, 2).
    EXPECT_EQ(cornerRange.size(), 9u);
    for (auto cell : cornerRange) EXPECT_TRUE(GridManager::InGrid(cell));
    auto sight = corner->GetTilesInLineOfSight();
    const std::vector<Vector2Int> expected = {{1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {1, 2}};
    // Comparing whole vectors fixes the order too: east, north, north-east, each with its adjacent
    // cell first, and shared cells repeated.
    EXPECT_EQ(sight, expected);
}
