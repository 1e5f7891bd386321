#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"
#include "battle/Vector2Int.h"

// Calls into the planning phase's pre-battle queue, wired by its owner; unset, the notice is dropped.
struct RosterHooks {
    // Pre-battle event kinds of the highlights shown when the next battle opens.
    static constexpr int UPGRADE_UNIT_SLOT = 1;
    static constexpr int UPGRADE_UNIT_MAP = 2;
    static inline std::function<void(int eventType, const nlohmann::json& data)> queuePreBattleEvent;
    static void Reset() { queuePreBattleEvent = {}; }
};

// Keeps a side's roster (the units standing on the grid when the battle phase starts) and its relics in the
// preference store, under "PlayerTeam_<side>" and "PlayerTeamRelics_<side>".
class PlayerTeamSave {
public:
    static std::string GetFileName(int teamId);       // "PlayerTeam_1", "PlayerTeam_-1"
    static std::string GetRelicFileName(int teamId);  // "PlayerTeamRelics_1", ...

    // The stored roster in stored order; absent or empty reads as none, bad entries are skipped with a log line.
    static std::vector<UnitPosition> LoadFromFile(int teamId, std::vector<UnitDescription::units>* offBoard = nullptr);
    static void SaveRosterToFile(int teamId, const std::vector<UnitPosition>& roster);

    // The stored relics (unknown ids skipped, each relic once); none when absent.
    static std::vector<RelicId> LoadRelicsFromFile(int teamId);
    static void SaveRelicsToFile(int teamId, const std::vector<RelicId>& relics);

    static bool HasUnitTypeInArmy(int teamId, UnitDescription::units type);  // the stored roster
    static std::map<UnitDescription::units, int> GetArmyRecap(int teamId);   // the stored roster
    // Turns the first stored entry of oldType into newType and announces it for the next battle's highlights.
    static bool TryUpgradeUnit(int teamId, UnitDescription::units oldType, UnitDescription::units newType);

    static bool HasSaveFile(int teamId);
    static bool HasRelicSaveFile(int teamId);
    static void DeleteSaveFile(int teamId);  // the roster and the relic key of the side

    // Lets the roster's and the slot bar's upgrades announce themselves in the pre-battle queue.
    static void ConnectPreBattleQueue();
};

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
