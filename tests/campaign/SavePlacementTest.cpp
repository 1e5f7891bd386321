/*
 * Checks how a saved placement gets back onto the board. PlacementRestore::Split sorts the saved
 * entries by side, column width and occupied cells into those that can stand, those that go back
 * to the slot bar and those that are dropped. Restore carries this through with two callbacks, one
 * that makes a unit in a cell and one that returns it to the bar. The bar has to be loaded from
 * its own save first, because returned units take its first empty slots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/SaveStrings.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using Units = UnitDescription::units;

namespace {

constexpr Units S = Units::SOLDIER, G = Units::SHOTGUN, C = Units::COMMANDO;

// Each saved entry is expected in exactly one place: placeable, toSlots or the dropped count.
struct SplitCase {
    const char* name;
    std::vector<UnitPosition> saved;
    int team;
    int width;
    std::vector<Vector2Int> occupied;
    std::vector<UnitPosition> placeable;
    std::vector<Units> toSlots;
    int dropped;
};

TEST(PlacementSplitTest, EntriesThatCannotStandAreSkippedAndAlliesReturnToTheBar) {
    engine::Log::SetQuiet(true);
    // Width 4 admits allied columns 0 to 3 and width 5 adds column 4; the board itself ends at
    // column 14 and row 7. For a shared cell the first entry wins. Enemies ignore the width and
    // have no bar to return to, so those that cannot stand are dropped.
    const std::vector<SplitCase> cases = {
        {"all fit", {{S, 0, 0}, {G, 3, 7}}, 1, 4, {}, {{S, 0, 0}, {G, 3, 7}}, {}, 0},
        {"beyond the placement columns", {{S, 4, 1}, {G, 1, 1}}, 1, 4, {}, {{G, 1, 1}}, {S}, 0},
        {"the planning relic widens the columns", {{S, 4, 1}}, 1, 5, {}, {{S, 4, 1}}, {}, 0},
        {"off the board", {{S, 1, 8}, {G, 15, 0}, {C, -1, 2}}, 1, 4, {}, {}, {S, G, C}, 0},
        {"the same cell twice", {{S, 2, 2}, {G, 2, 2}}, 1, 4, {}, {{S, 2, 2}}, {G}, 0},
        {"a cell already taken", {{S, 2, 2}, {G, 1, 1}}, 1, 4, {{2, 2}}, {{G, 1, 1}}, {S}, 0},
        {"unknown types are dropped", {{Units::VOID, 0, 0}, {static_cast<Units>(77), 1, 1}, {S, 2, 2}}, 1, 4, {},
         {{S, 2, 2}}, {}, 2},
        {"enemies stand anywhere on the board", {{S, 14, 0}, {G, 10, 7}}, -1, 4, {}, {{S, 14, 0}, {G, 10, 7}}, {}, 0},
        {"enemies that cannot stand are dropped", {{S, 14, 0}, {G, 14, 0}, {C, 15, 3}}, -1, 4, {}, {{S, 14, 0}}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlacementSplit split = PlacementRestore::Split(c.saved, c.team, c.width, c.occupied);
        EXPECT_EQ(split.placeable, c.placeable);
        EXPECT_EQ(split.toSlots, c.toSlots);
        EXPECT_EQ(split.dropped, c.dropped);
    }
}

// The whole path of a battle scene start: bar from its save, then the saved placement on the board.
class RestoreTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        auto* obj = engine::CreateObject("PlayerUnitSlots");
        bar = obj->AddComponent<PlayerUnitSlots>();
        bar->CreateSlots(4);
        engine::World::Get().RunPendingStarts();
    }
    int RestoreAllies(int width) {
        auto saved = PlayerTeamSave::LoadFromFile(1);
        return PlacementRestore::Restore(
            saved, 1, width, Grid().GetOccupiedCells(),
            [this](Units type, Vector2Int cell) -> Unit* {
                return world->Add<battletest::TestIdleUnit>(type, 1, cell);
            },
            [this](Units type) { return bar->AddUnit(type); });
    }
    PlayerUnitSlots* bar = nullptr;
};

TEST_F(RestoreTest, SkippedAlliesGoBackToTheFirstEmptySlots) {
    engine::PlayerPrefs::SetString("PlayerUnitSlots", "2");
    engine::PlayerPrefs::SetString("PlayerTeam_1", "1-0-0;11-6-3;1-0-0;2-1-1");
    bar->LoadFromFile();
    world->Add<battletest::TestIdleUnit>(Units::SANDBAGS, 1, {1, 1});  // something already stands there

    // In save order: the first soldier stands at 0,0; the commando at column 6 is past width 4;
    // the second soldier finds 0,0 taken; the shotgun finds the sandbags at 1,1. The bar already
    // holds the shotgun loaded from "2", so the three returned units fill its other slots as C, S,
    // G.
    EXPECT_EQ(RestoreAllies(4), 1);
    EXPECT_EQ(bar->GetUnitTypes(), (std::vector<Units>{G, C, S, G}));
    ASSERT_EQ(Game().alliedTeam->units.size(), 2u);  // the sandbags and the one soldier placed
    // Index 1, because the sandbags joined the team before the restore.
    EXPECT_EQ(Game().alliedTeam->units[1]->GetGridPos(), (Vector2Int{0, 0}));
    EXPECT_TRUE(engine::Log::Contains("cell outside the placement columns"));
    EXPECT_TRUE(engine::Log::Contains("cell already taken"));
}

TEST_F(RestoreTest, AUnitThatCannotBeMadeGoesBackToTheBarAndAFullBarIsReported) {
    engine::PlayerPrefs::SetString("PlayerTeam_1", "1-0-0;2-1-1");
    bar->AddUnit(C);
    bar->AddUnit(C);
    bar->AddUnit(C);
    // The first callback fails each time, as if no unit could be made. Three commandos leave one
    // slot of four: the soldier takes it, and the shotgun finds none and is only logged.
    int placed = PlacementRestore::Restore(
        PlayerTeamSave::LoadFromFile(1), 1, 4, Grid().GetOccupiedCells(), [](Units, Vector2Int) { return false; },
        [this](Units type) { return bar->AddUnit(type); });
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(bar->GetUnitTypes(), (std::vector<Units>{C, C, C, S}));
    EXPECT_TRUE(engine::Log::Contains("No free slot for the saved SHOTGUN"));
}

}  // namespace
