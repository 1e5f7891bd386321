// The board's range and line queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/GridManager.h"
#include "battle/ScoredTile.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;

namespace {

class GridQueriesTest : public BattleFixture {
protected:
    // Adds an idle unit, an enemy soldier unless told otherwise. The world keeps the unit, and the
    // returned pointer serves only to identify it.
    Unit* Put(Vector2Int cell, int team = Unit::TEAM_ENEMY, U type = U::SOLDIER) {
        return world->Add<TestIdleUnit>(type, team, cell);
    }
};

}  // namespace

TEST_F(GridQueriesTest, LayoutRoundsToTheNearestReferencePoint) {
    EXPECT_EQ(Grid().CellToWorld({3, 5}), (engine::Vector3{3, 5, 0}));
    struct Case {
        engine::Vector3 p;
        Vector2Int cell;
    };
    // Halves round upward, also below zero: 2.5 gives 3 and -0.5 gives 0, while -0.51 gives -1.
    // The result is not clamped to the board: (14.6, 7.5) gives (15, 8), one past the last column
    // and row.
    for (auto c : {Case{{2.4f, 1.0f}, {2, 1}}, Case{{2.5f, 1.0f}, {3, 1}}, Case{{-0.5f, 0.0f}, {0, 0}},
                   Case{{-0.51f, -0.49f}, {-1, 0}}, Case{{14.6f, 7.5f}, {15, 8}}})
        EXPECT_EQ(Grid().WorldToCell(c.p), c.cell) << c.p.x << "," << c.p.y;
}

TEST_F(GridQueriesTest, TilesInRangeCornerAndOrder) {
    // The diagonal neighbour is 1.41 away and stays out at range 1, while range 1.5 below takes in
    // all eight neighbours. The centre itself is left out, so range 0 gives an empty list.
    EXPECT_EQ(Grid().GetTilesInRange({0, 0}, 1), (std::vector<Vector2Int>{{0, 1}, {1, 0}}));
    EXPECT_EQ(Grid().GetTilesInRange({5, 5}, 1.5f),
              (std::vector<Vector2Int>{{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}, {6, 6}}));
    EXPECT_TRUE(Grid().GetTilesInRange({5, 5}, 0).empty());
}

TEST_F(GridQueriesTest, TilesInRangeAreDiscsOnTheBoardInColumnOrder) {
    // Two of the centres lie off the board. The query must still return the board cells that their
    // disc reaches.
    for (Vector2Int center : {Vector2Int{0, 0}, Vector2Int{7, 4}, Vector2Int{14, 7}, Vector2Int{-2, 3}, Vector2Int{16, 9}})
        for (float r : {1.0f, 2.0f, 2.5f, 4.0f}) {
            auto got = Grid().GetTilesInRange(center, r);
            std::vector<Vector2Int> want;
            for (int x = 0; x < GridManager::GRID_WIDTH; ++x)
                for (int y = 0; y < GridManager::GRID_HEIGHT; ++y) {
                    float d = std::hypot(float(x - center.x), float(y - center.y));
                    // The small allowance keeps a cell at exactly the range from being lost to
                    // float rounding. The d > 0 test drops the centre.
                    if (d > 0 && d <= r + 1e-6f) want.push_back({x, y});
                }
            EXPECT_EQ(got, want) << "center " << center.x << "," << center.y << " range " << r;
        }
    // Cells such as (1, 2) steps away are 2.24 off and stay out. The centre is far enough from the
    // edges that the board cuts nothing away.
    EXPECT_EQ(Grid().GetTilesInRange({7, 4}, 2).size(), 12u) << "range 2: 4 + 4 diagonals + 4 two steps out";
}

TEST_F(GridQueriesTest, UnitsInRangeIncludeTheOriginAndKeepListOrder) {
    auto* far = Put({9, 3});
    auto* onOrigin = Put({5, 3}, Unit::TEAM_ALLY);
    auto* near = Put({6, 4});
    // Unlike the tile query, range 0 still finds the unit on the origin itself.
    auto zero = Grid().GetUnitsInRange({5, 3}, 0);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].Get(), onOrigin);
    // The far unit was added first but is 4 cells away. The other two come back in the order they
    // were added, not sorted by distance. The last check below shows that a distance equal to the
    // range counts as inside.
    auto some = Grid().GetUnitsInRange({5, 3}, 1.5f);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0].Get(), onOrigin);
    EXPECT_EQ(some[1].Get(), near);
    EXPECT_EQ(Grid().GetUnitsInRange({5, 3}, 4).size(), 3u);
    (void)far;
}

TEST_F(GridQueriesTest, TurnEndQueriesReadThePlannedCells) {
    auto* u = Put({5, 3});
    // Only the planned cell changes; the unit still stands on (5, 3).
    u->SetTurnEndGridPos({4, 3});
    EXPECT_TRUE(Grid().HasUnitOnTurnEnd({4, 3}));
    EXPECT_FALSE(Grid().HasUnitOnTurnEnd({5, 3}));
    // From (3, 3) the planned cell is 1 away and the present one 2. So the two queries must
    // disagree at range 1.
    EXPECT_EQ(Grid().GetUnitsInRangeTurnEnd({3, 3}, 1).size(), 1u);
    EXPECT_EQ(Grid().GetUnitsInRange({3, 3}, 1).size(), 0u);
}

// One segment with the units placed around it. The blockers become enemy soldiers and the sandbags
// allied ones.
struct LineCase {
    const char* name;
    Vector2Int from, to;
    std::vector<Vector2Int> blockers;  // soldiers
    std::vector<Vector2Int> sandbags;
    bool obstacle;
};

class LineOfFireTest : public BattleFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineOfFireTest, WalksTheSegment) {
    const LineCase& c = GetParam();
    for (auto cell : c.blockers) world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, cell);
    for (auto cell : c.sandbags) world->Add<TestIdleUnit>(U::SANDBAGS, Unit::TEAM_ALLY, cell);
    EXPECT_EQ(Grid().HasObstacleBetween(c.from, c.to), c.obstacle) << c.name;
    // The same answer from the frozen table of a model step.
    Grid().BeginModelStep();
    EXPECT_EQ(Grid().HasObstacleBetween(c.from, c.to), c.obstacle) << c.name << " (model step)";
    // Ends the step begun above, so that the grid goes back to live answers. A failed expectation
    // does not skip this line, since expectations let the test run on.
    Grid().EndModelStep();
}

// The walk skips the origin and counts the destination. From (0, 0) to (2, 1) the middle point
// lies at y 0.5, and the two knight cases pin that it is read as (1, 0), not (1, 1). A true
// diagonal steps from corner to corner, so units on (1, 0) and (0, 1) do not touch it. A segment
// from a cell to itself visits nothing.
INSTANTIATE_TEST_SUITE_P(
    Examples, LineOfFireTest,
    ::testing::Values(
        LineCase{"clear row", {2, 3}, {5, 3}, {}, {}, false},
        LineCase{"sandbags never block", {2, 3}, {5, 3}, {}, {{4, 3}}, false},
        LineCase{"sandbags on the destination do not block either", {2, 3}, {5, 3}, {}, {{5, 3}}, false},
        LineCase{"unit on the first cell", {2, 3}, {5, 3}, {{3, 3}}, {}, true},
        LineCase{"unit on the second cell", {2, 3}, {5, 3}, {{4, 3}}, {}, true},
        LineCase{"the destination always counts", {2, 3}, {5, 3}, {{5, 3}}, {}, true},
        LineCase{"the origin is never visited", {2, 3}, {5, 3}, {{2, 3}}, {}, false},
        LineCase{"beyond the destination", {2, 3}, {5, 3}, {{6, 3}}, {}, false},
        LineCase{"knight line visits (1,0)", {0, 0}, {2, 1}, {{1, 0}}, {}, true},
        LineCase{"knight line skips (1,1)", {0, 0}, {2, 1}, {{1, 1}}, {}, false},
        LineCase{"diagonal visits only the destination", {0, 0}, {1, 1}, {{1, 0}, {0, 1}}, {}, false},
        LineCase{"diagonal destination", {0, 0}, {1, 1}, {{1, 1}}, {}, true},
        LineCase{"own cell", {4, 4}, {4, 4}, {{4, 4}}, {}, false},
        LineCase{"backwards along a row", {9, 2}, {6, 2}, {{7, 2}}, {}, true},
        LineCase{"long diagonal, off-line unit", {0, 0}, {4, 4}, {{2, 1}}, {}, false},
        LineCase{"long diagonal, on-line unit", {0, 0}, {4, 4}, {{2, 2}}, {}, true}),
    [](const ::testing::TestParamInfo<LineCase>& tp) {
        std::string n = tp.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "own cell"
        // becomes "own_cell". Case names must still differ after the replacement. The cast matters
        // because isalnum is undefined for negative char values.
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(GridQueriesTest, ExcludedUnitsNeverBlock) {
    auto* target = Put({5, 3});
    auto* between = Put({4, 3}, Unit::TEAM_ALLY);
    // Excluding the target lifts only the target; the ally between still blocks until it is
    // excluded as well.
    EXPECT_TRUE(Grid().HasObstacleBetween({2, 3}, {5, 3}, {target}));
    EXPECT_FALSE(Grid().HasObstacleBetween({2, 3}, {5, 3}, {target, between}));
}

TEST_F(GridQueriesTest, LineOfSightExcludesTheShooterAndTheEnemyOnTheCell) {
    auto* shooter = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    Put({5, 3});
    EXPECT_TRUE(shooter->HasLignOfSight({5, 3}));
    world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {6, 3});
    EXPECT_FALSE(shooter->HasLignOfSight({6, 3})) << "an ally on the cell is not excluded";
    // An enemy before the target blocks: only the one on the aimed cell is excluded, not enemies
    // along the way.
    Put({4, 3});
    EXPECT_FALSE(shooter->HasLignOfSight({5, 3}));
    EXPECT_TRUE(shooter->HasLignOfSight({2, 3})) << "its own cell";
}

// At range 4 distance hides nobody: the visible enemy is 3 away, the ghost 2.83 and the hidden one
// 3.61. What is left out therefore falls to team, ghost status or a blocked line.
TEST_F(GridQueriesTest, LinedUpUnitsAreVisibleEnemiesOnly) {
    auto* shooter = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* visible = Put({5, 3});
    auto* ghost = Put({4, 5});
    ghost->AttachStatusEffect(std::make_unique<TestBonusEffect>(StatusEffect::effect::GHOST, 0));
    auto* hidden = Put({5, 1});
    Put({4, 2}, Unit::TEAM_ALLY);  // blocks the line to (5,1)
    auto* friendInRange = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {1, 4});
    ASSERT_FALSE(Grid().HasObstacleBetween({2, 3}, {4, 5}, {shooter, ghost})) << "only the ghost rule hides it";
    auto got = Grid().GetLinedUpUnitsInRange(shooter, 4, false);
    ASSERT_EQ(got.size(), 1u) << "no ally, no ghost, no enemy behind a unit";
    EXPECT_EQ(got[0].Get(), visible);
    (void)hidden;
    (void)friendInRange;
}

TEST_F(GridQueriesTest, LinedUpRangeFromTheTurnEndCellLineFromTheGridCell) {
    auto* shooter = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* target = Put({6, 3});
    EXPECT_TRUE(Grid().GetLinedUpUnitsInRange(shooter, 3, false).empty()) << "4 cells away";
    // Planning to stand on (3, 3) brings the target from 4 cells down to 3. The last argument,
    // true, makes the query measure from that planned cell.
    shooter->SetTurnEndGridPos({3, 3});
    auto got = Grid().GetLinedUpUnitsInRange(shooter, 3, true);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Get(), target);
    // A unit standing on the cell the shooter walks into still blocks: the line starts at the grid cell.
    Put({3, 3}, Unit::TEAM_ALLY);
    EXPECT_TRUE(Grid().GetLinedUpUnitsInRange(shooter, 3, true).empty());
}

TEST_F(GridQueriesTest, ObjectAtFollowsTheDisplayedPositionAndIgnoresMarkers) {
    auto* u = Put({5, 3});
    // Puts a range marker, the overlay and the selection on the board, so the null results below
    // show that the lookup passes over them.
    Grid().AddRangeIndicator({6, 3}, true);
    Grid().ShowTileDarkOverlay(0, 0, 15, 8);
    Grid().SetSelectedTile(Grid().CellToWorld({7, 3}));
    EXPECT_EQ(Grid().GetObjectAt({5, 3}), u->gameObject());
    EXPECT_EQ(Grid().GetObjectAt({6, 3}), nullptr);
    EXPECT_EQ(Grid().GetObjectAt({7, 3}), nullptr);
    EXPECT_EQ(Grid().GetObjectAt({1, 1}), nullptr);
    EXPECT_TRUE(Grid().HasTileDarkOverlay());
    // The shown position is rounded to a cell: 5.45 still reads as column 5, while 5.55 below
    // reads as column 6.
    u->transform().SetPosition({5.45f, 3.2f, 0});
    EXPECT_EQ(Grid().GetObjectAt({5, 3}), u->gameObject());
    u->transform().SetPosition({5.55f, 3.0f, 0});
    EXPECT_EQ(Grid().GetObjectAt({6, 3}), u->gameObject()) << "half way through a move it shows on the next cell";
    Grid().MoveGameObject(u->gameObject(), {2, 2});
    EXPECT_EQ(Grid().GetObjectAt({2, 2}), u->gameObject());
    Grid().HideTileDarkOverlay();
    // The check that the overlay is gone comes after a full step, so it does not demand that
    // hiding takes effect within the call.
    world->Step();
    EXPECT_FALSE(Grid().HasTileDarkOverlay());
}

TEST_F(GridQueriesTest, GoneUnitsAreNeverFound) {
    auto* u = Put({5, 3});
    // The reference follows the object's life: it turns false once the object is flushed. The raw
    // pointer must not be used after that.
    engine::Ref<Unit> ref(u);
    engine::Destroy(u->gameObject());
    EXPECT_EQ(Grid().GetObjectAt({5, 3}), nullptr) << "destruction requested: already gone for the board";
    EXPECT_FALSE(Grid().HasObstacleBetween({2, 3}, {6, 3}));
    engine::World::Get().FlushDestroyed();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Grid().GetUnitsInRange({5, 3}, 3).empty());
    EXPECT_EQ(Grid().GetObjectAt({5, 3}), nullptr);
}

TEST_F(GridQueriesTest, NoTilesYetMeansNoTile) {
    // The fixture has created no tiles. The lookup must answer null for a board cell as well as
    // for a column below 0.
    EXPECT_EQ(Grid().GetTileAt({3, 3}), nullptr);
    EXPECT_EQ(Grid().GetTileAt({-1, 3}), nullptr);
}

TEST_F(GridQueriesTest, RangeIndicatorsMarkLineOfSight) {
    auto* shooter = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    Put({3, 3}, Unit::TEAM_ALLY);
    Grid().AddRangeIndicators(shooter);
    // Every tile in range gets a marker, in sight or not; the name of the marker tells the two
    // kinds apart.
    EXPECT_EQ(Grid().rangeIndicators.size(), shooter->GetTilesInRange().size());
    int disabled = 0;
    for (auto& m : Grid().rangeIndicators) disabled += m->name == "RangeIndicatorDisabled";
    EXPECT_GT(disabled, 0) << "cells behind the ally are out of sight";
    Grid().ClearRangeIndicators();
    EXPECT_TRUE(Grid().rangeIndicators.empty());
}

// The frozen table of a model step must answer exactly like the live scan, on busy random boards.
TEST_F(GridQueriesTest, ModelStepTableMatchesTheLiveScan) {
    // A fixed seed keeps the board the same in every run, so a mismatch can be reproduced. Cells
    // may be off the board or shared by several units, which the table has to handle like the scan
    // does.
    engine::Random::Seed(7);
    for (int i = 0; i < 40; ++i) {
        Vector2Int cell{engine::Random::Range(-1, 16), engine::Random::Range(-1, 9)};
        U type = engine::Random::Range(0, 5) == 0 ? U::SANDBAGS : U::SOLDIER;
        world->Add<TestIdleUnit>(type, engine::Random::Range(0, 2) ? Unit::TEAM_ALLY : Unit::TEAM_ENEMY, cell);
    }
    auto units = world->UnitsOnBoard();
    // Live answers have to be collected before the step begins, because from then on the grid
    // answers from the table.
    std::vector<bool> live;
    std::vector<size_t> lined;
    // Origins run one cell past the board on each side, 17 by 10, against four destinations: 680
    // answers in all. The loops after the step begins must keep this exact order, since the
    // answers are matched by position alone.
    for (Vector2Int a{-1, -1}; a.x <= 15; ++a.x)
        for (a.y = -1; a.y <= 8; ++a.y)
            for (Vector2Int b : {Vector2Int{3, 4}, Vector2Int{12, 0}, Vector2Int{0, 7}, Vector2Int{14, 5}})
                live.push_back(Grid().HasObstacleBetween(a, b, {units[0]}));
    for (auto* u : units) lined.push_back(Grid().GetLinedUpUnitsInRange(u, 6, false).size());
    Grid().BeginModelStep();
    // Walks through the stored answers in step with the repeated loops.
    size_t k = 0;
    for (Vector2Int a{-1, -1}; a.x <= 15; ++a.x)
        for (a.y = -1; a.y <= 8; ++a.y)
            for (Vector2Int b : {Vector2Int{3, 4}, Vector2Int{12, 0}, Vector2Int{0, 7}, Vector2Int{14, 5}})
                ASSERT_EQ(Grid().HasObstacleBetween(a, b, {units[0]}), live[k++]) << a.x << "," << a.y;
    for (size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(Grid().GetLinedUpUnitsInRange(units[i], 6, false).size(), lined[i]);
    Grid().EndModelStep();
}

TEST_F(GridQueriesTest, ModelStepSeesUnitsAddedAndRemovedDuringIt) {
    auto* a = Put({5, 3});
    Grid().BeginModelStep();
    EXPECT_EQ(Grid().GetObjectAt({5, 3}), a->gameObject());
    // Added while the table is in use, so the table must take in new units and not only those
    // present when the step began.
    auto* b = Put({6, 3});
    EXPECT_EQ(Grid().GetObjectAt({6, 3}), b->gameObject());
    Grid().RemoveGridUnit(a);
    EXPECT_EQ(Grid().GetObjectAt({5, 3}), nullptr);
    // During a step the move has to update the table together with the displayed position, or the
    // lookup and GetGridPos would still name the old cell.
    Grid().MoveGameObject(b->gameObject(), {1, 1});
    EXPECT_EQ(Grid().GetObjectAt({1, 1}), b->gameObject());
    EXPECT_EQ(b->GetGridPos(), (Vector2Int{1, 1}));
    Grid().EndModelStep();
    // Once the step is over, moving the transform alone changes the reported cell. The unit was
    // removed from the grid above, yet it can still tell its own position.
    a->transform().SetPosition({9, 2, 0});
    EXPECT_EQ(a->GetGridPos(), (Vector2Int{9, 2})) << "the frozen cell is released after the step";
}

TEST(ScoredTileTest, EqualByScoreAndCell) {
    // d has the coordinates of a swapped, so a comparison that mixed up x and y would be caught.
    // Comparing with null gives false.
    ScoredTile a(3, {1, 2}), b(3, {1, 2}), c(4, {1, 2}), d(3, {2, 1});
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(&d));
    EXPECT_FALSE(a.Equals(nullptr));
}
