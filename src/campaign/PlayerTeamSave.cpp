/*
 * Turns each side's roster and relics into strings and back, with the preference store as the only
 * place they are kept between calls. Every query reads and parses its string afresh, and
 * SaveStrings does the parsing and writing throughout. An upgrade takes the whole round: load,
 * change one entry, queue a notice through RosterHooks, write the full roster back. That notice
 * reaches the pre-battle queue once ConnectPreBattleQueue has run.
 */
#include "campaign/PlayerTeamSave.h"

#include <algorithm>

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
    // An absent key returns here, so the parser never sees text that was not stored.
    if (!PlayerPrefs::HasKey(key)) return {};
    return SaveStrings::ParseRelics(PlayerPrefs::GetString(key, ""), key);
}

void PlayerTeamSave::SaveRelicsToFile(int teamId, const std::vector<Relic::ID>& relics) {
    PlayerPrefs::SetString(GetRelicFileName(teamId), SaveStrings::WriteRelics(relics));
}

bool PlayerTeamSave::HasUnitTypeInArmy(int teamId, UnitDescription::units type) {
    const std::string key = GetFileName(teamId);
    // Parses directly instead of going through LoadFromFile, so a plain query does not write the
    // load line to the log.
    auto roster = SaveStrings::ParseRoster(PlayerPrefs::GetString(key, ""), key);
    return std::any_of(roster.begin(), roster.end(), [type](const UnitPosition& p) { return p.type == type; });
}

std::map<UnitDescription::units, int> PlayerTeamSave::GetArmyRecap(int teamId) {
    const std::string key = GetFileName(teamId);
    std::map<UnitDescription::units, int> recap;
    // A type met for the first time starts at 0, so entries A, A, B give A=2 and B=1; types not in
    // the roster get no entry.
    for (const auto& p : SaveStrings::ParseRoster(PlayerPrefs::GetString(key, ""), key)) ++recap[p.type];
    return recap;
}

bool PlayerTeamSave::TryUpgradeUnit(int teamId, UnitDescription::units oldType, UnitDescription::units newType) {
    auto roster = LoadFromFile(teamId);
    auto it = std::find_if(roster.begin(), roster.end(), [oldType](const UnitPosition& p) { return p.type == oldType; });
    // Without a match nothing is stored or announced.
    if (it == roster.end()) return false;
    it->type = newType;
    // Calling an empty std::function throws, hence the test; the upgrade is stored either way. The
    // offsets tell the listener which unit on the grid changed.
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
        // The hook carries a plain int, so it is checked against the enum's range before the cast:
        // -1 or anything above NEW_RELIC is dropped.
        if (eventType < 0 || eventType > static_cast<int>(PreBattleEvent::EventType::NEW_RELIC)) return;
        PreBattleQueue::GetInstance().QueueEvent(static_cast<PreBattleEvent::EventType>(eventType), data);
    };
}
