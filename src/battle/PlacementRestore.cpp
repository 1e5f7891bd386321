/*
 * Turns a saved roster back into units on the board in two steps. Split judges entries in saved
 * order against the board, the allied columns and the cells taken so far, without creating
 * anything. Restore then makes the accepted units through the caller's callbacks and offers the
 * refused allies to the slot bar, so this code needs no access to the board itself.
 */
#include "battle/PlacementRestore.h"

#include <string>
#include <unordered_set>

#include "battle/BoardSize.h"
#include "platform/Log.h"

// ---- Restoring a saved placement ----------------------------------------------------------------------

namespace {
std::string Describe(const UnitPosition& p) {
    return std::string(UnitDescription::GetTypeName(p.type)) + " at (" + std::to_string(p.xOffset) + ", " +
           std::to_string(p.yOffset) + ")";
}
constexpr int TEAM_ALLY = 1;
// A type of the catalogue's range (VOID excluded).
bool IsUnitType(UnitDescription::units type) {
    // Works on the number because a save can hold a value outside the enumeration.
    const auto number = static_cast<int32_t>(type);
    return number >= 1 && number <= UnitDescription::UNIT_TYPE_COUNT;
}
const char* SideName(int teamId) { return teamId == TEAM_ALLY ? "allied" : "enemy"; }
}  // namespace

PlacementSplit PlacementRestore::Split(const std::vector<UnitPosition>& saved, int teamId, int placementWidth,
                                       const std::vector<Vector2Int>& occupied) {
    PlacementSplit split;
    // Starts with the cells in use and grows with accepted entries, so when two entries share a
    // free cell the first keeps it and the second is refused.
    std::unordered_set<Vector2Int> taken(occupied.begin(), occupied.end());
    const bool ally = teamId == TEAM_ALLY;
    for (const auto& p : saved) {
        // Checked before the side is looked at, so an ally of unknown type is dropped rather than
        // sent to a slot.
        if (!IsUnitType(p.type)) {
            engine::Log::Warning(std::string("Saved ") + SideName(teamId) + " unit skipped: unknown type " +
                                 std::to_string(static_cast<int32_t>(p.type)));
            ++split.dropped;
            continue;
        }
        Vector2Int cell{p.xOffset, p.yOffset};
        // The first failing test gives the logged reason. With a placement width of 3, an ally at
        // column 3 is refused while an enemy there passes the column test.
        const char* why = nullptr;
        if (!BoardSize::Contains(cell))
            why = "cell off the board";
        else if (ally && cell.x >= placementWidth)
            why = "cell outside the placement columns";
        else if (taken.count(cell))
            why = "cell already taken";
        if (!why) {
            taken.insert(cell);
            split.placeable.push_back(p);
            continue;
        }
        if (ally) {
            engine::Log::Warning("Saved allied unit " + Describe(p) + " not placed (" + why + "): back to the slot bar");
            split.toSlots.push_back(p.type);
        } else {
            engine::Log::Warning("Saved enemy unit " + Describe(p) + " skipped (" + why + ")");
            ++split.dropped;
        }
    }
    return split;
}

int PlacementRestore::Restore(const std::vector<UnitPosition>& saved, int teamId, int placementWidth,
                              const std::vector<Vector2Int>& occupied,
                              const std::function<bool(UnitDescription::units, Vector2Int)>& place,
                              const std::function<bool(UnitDescription::units)>& toSlot) {
    PlacementSplit split = Split(saved, teamId, placementWidth, occupied);

    const bool ally = teamId == TEAM_ALLY;
    auto backToBar = [&](UnitDescription::units type) {
        // A missing callback is treated like a full bar.
        if (!toSlot || !toSlot(type))
            engine::Log::Warning(std::string("No free slot for the saved ") + std::string(UnitDescription::GetTypeName(type)) +
                                 ": the unit is lost");
    };
    int placed = 0;
    for (const auto& p : split.placeable) {
        if (place && place(p.type, {p.xOffset, p.yOffset})) {
            ++placed;
            continue;
        }
        engine::Log::Warning(std::string("Saved ") + SideName(teamId) + " unit " + Describe(p) + " could not be made");
        if (ally) backToBar(p.type);
    }
    // Runs after the placing loop, so when slots are short, allies whose creation failed are
    // offered one first.
    for (auto type : split.toSlots) backToBar(type);
    return placed;
}
