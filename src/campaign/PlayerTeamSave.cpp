#include "campaign/PlayerTeamSave.h"

#include <algorithm>
#include <unordered_set>

#include "battle/BoardSize.h"
#include "battle/PreBattleQueue.h"
#include "campaign/SaveStrings.h"
#include "effects/Relic.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// How much of a stored roster the load line quotes; a damaged save can be any length.
constexpr size_t LOGGED_ROSTER_LENGTH = 256;
}  // namespace

std::string PlayerTeamSave::GetFileName(int teamId) { return "PlayerTeam_" + std::to_string(teamId); }

std::string PlayerTeamSave::GetRelicFileName(int teamId) { return "PlayerTeamRelics_" + std::to_string(teamId); }

void PlayerTeamSave::SaveRosterToFile(int teamId, const std::vector<UnitPosition>& roster) {
    PlayerPrefs::SetString(GetFileName(teamId), SaveStrings::WriteRoster(roster));
}

std::vector<UnitPosition> PlayerTeamSave::LoadFromFile(int teamId, std::vector<UnitDescription::units>* offBoard) {
    const std::string key = GetFileName(teamId);
    std::string text = PlayerPrefs::GetString(key, "");
    engine::Log::Info("Load player team from file " + std::to_string(teamId) + ": " +
                      SaveStrings::Quote(text, LOGGED_ROSTER_LENGTH));
    return SaveStrings::ParseRoster(text, key, nullptr, offBoard);
}

std::vector<Relic::ID> PlayerTeamSave::LoadRelicsFromFile(int teamId) {
    const std::string key = GetRelicFileName(teamId);
    if (!PlayerPrefs::HasKey(key)) return {};
    return SaveStrings::ParseRelics(PlayerPrefs::GetString(key, ""), key);
}

void PlayerTeamSave::SaveRelicsToFile(int teamId, const std::vector<Relic::ID>& relics) {
    PlayerPrefs::SetString(GetRelicFileName(teamId), SaveStrings::WriteRelics(relics));
}

bool PlayerTeamSave::HasUnitTypeInArmy(int teamId, UnitDescription::units type) {
    const std::string key = GetFileName(teamId);
    auto roster = SaveStrings::ParseRoster(PlayerPrefs::GetString(key, ""), key);
    return std::any_of(roster.begin(), roster.end(), [type](const UnitPosition& p) { return p.type == type; });
}

std::map<UnitDescription::units, int> PlayerTeamSave::GetArmyRecap(int teamId) {
    const std::string key = GetFileName(teamId);
    std::map<UnitDescription::units, int> recap;
    for (const auto& p : SaveStrings::ParseRoster(PlayerPrefs::GetString(key, ""), key)) ++recap[p.type];
    return recap;
}

bool PlayerTeamSave::TryUpgradeUnit(int teamId, UnitDescription::units oldType, UnitDescription::units newType) {
    auto roster = LoadFromFile(teamId);
    auto it = std::find_if(roster.begin(), roster.end(), [oldType](const UnitPosition& p) { return p.type == oldType; });
    if (it == roster.end()) return false;
    it->type = newType;
    if (RosterHooks::queuePreBattleEvent)
        RosterHooks::queuePreBattleEvent(RosterHooks::UPGRADE_UNIT_MAP,
                                         nlohmann::json{{"unitType", static_cast<int32_t>(newType)},
                                                        {"xOffset", it->xOffset},
                                                        {"yOffset", it->yOffset}});
    SaveRosterToFile(teamId, roster);
    return true;
}

bool PlayerTeamSave::HasSaveFile(int teamId) { return PlayerPrefs::HasKey(GetFileName(teamId)); }

bool PlayerTeamSave::HasRelicSaveFile(int teamId) { return PlayerPrefs::HasKey(GetRelicFileName(teamId)); }

void PlayerTeamSave::DeleteSaveFile(int teamId) {
    PlayerPrefs::DeleteKey(GetFileName(teamId));
    PlayerPrefs::DeleteKey(GetRelicFileName(teamId));
}

void PlayerTeamSave::ConnectPreBattleQueue() {
    RosterHooks::queuePreBattleEvent = [](int eventType, const nlohmann::json& data) {
        if (eventType < 0 || eventType > static_cast<int>(PreBattleEvent::EventType::NEW_RELIC)) return;
        PreBattleQueue::GetInstance().QueueEvent(static_cast<PreBattleEvent::EventType>(eventType), data);
    };
}

// ---- Restoring a saved placement ----------------------------------------------------------------------

namespace {
std::string Describe(const UnitPosition& p) {
    return std::string(UnitDescription::GetTypeName(p.type)) + " at (" + std::to_string(p.xOffset) + ", " +
           std::to_string(p.yOffset) + ")";
}
constexpr int TEAM_ALLY = 1;
const char* SideName(int teamId) { return teamId == TEAM_ALLY ? "allied" : "enemy"; }
}  // namespace

PlacementSplit PlacementRestore::Split(const std::vector<UnitPosition>& saved, int teamId, int placementWidth,
                                       const std::vector<Vector2Int>& occupied) {
    PlacementSplit split;
    std::unordered_set<Vector2Int> taken(occupied.begin(), occupied.end());
    const bool ally = teamId == TEAM_ALLY;
    for (const auto& p : saved) {
        if (!SaveStrings::IsUnitType(static_cast<int32_t>(p.type))) {
            engine::Log::Warning(std::string("Saved ") + SideName(teamId) + " unit skipped: unknown type " +
                                 std::to_string(static_cast<int32_t>(p.type)));
            ++split.dropped;
            continue;
        }
        Vector2Int cell{p.xOffset, p.yOffset};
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
    for (auto type : split.toSlots) backToBar(type);
    return placed;
}
