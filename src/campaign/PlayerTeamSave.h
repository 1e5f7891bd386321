#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameIds.h"
#include "battle/PlacementRestore.h"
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
