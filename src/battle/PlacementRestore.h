#pragma once
#include <functional>
#include <vector>

#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"
#include "battle/Vector2Int.h"

// Putting a saved placement back on the board. A save is outside input: an entry whose cell cannot take it
// (off the board, outside the allied placement columns, already taken) is skipped with a log line, and a
// skipped ally returns to the slot bar so no unit of the army is lost.
struct PlacementSplit {
    std::vector<UnitPosition> placeable;            // in saved order, cells distinct and free
    std::vector<UnitDescription::units> toSlots;    // allies that go back to the bar, in saved order
    int dropped = 0;                                // entries of no known type, or enemies that cannot stand
};

class PlacementRestore {
public:
    // Sorts a saved list given the cells already taken and the allied placement width (ignored for enemies).
    static PlacementSplit Split(const std::vector<UnitPosition>& saved, int teamId, int placementWidth,
                                const std::vector<Vector2Int>& occupied);

    // Places a saved list through `place` (the controller's AddAlliedUnit / AddEnemyUnit, which answers false
    // when the unit could not be made), given the cells already taken on the board; every ally that cannot be
    // placed goes to `toSlot`, which answers false when the bar is full. Answers the number of units placed.
    static int Restore(const std::vector<UnitPosition>& saved, int teamId, int placementWidth,
                       const std::vector<Vector2Int>& occupied,
                       const std::function<bool(UnitDescription::units, Vector2Int)>& place,
                       const std::function<bool(UnitDescription::units)>& toSlot);
};
