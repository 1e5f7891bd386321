/*
 * Gives its callers one object for everything they need from the run, while keeping no run values
 * of its own. Most calls go straight to the static functions of PlayerRunData; roster queries and
 * upgrades go to PlayerTeamSave, scene changes and run endings to RunFlow, and achievements to
 * their manager. Only a few methods add logic: money and damage read the current value, change it
 * and write it back. Because the state lies behind those static functions, all instances see the
 * same run.
 */
#include "campaign/RunContext.h"

#include <algorithm>

#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/RunFlow.h"
#include "campaign/victory/VictoryRecord.h"
#include "meta/AchievementManager.h"

namespace {
// The same number ends the ally keys, as in "PlayerTeam_1".
constexpr int TEAM_ALLY = 1;
}  // namespace

// Wires the upgrade notices as a side effect; building another context just assigns the same hook
// again.
RunContext::RunContext() { PlayerTeamSave::ConnectPreBattleQueue(); }

int RunContext::GetDay() const { return PlayerRunData::GetDay(); }
int RunContext::GetPromotion() const { return PlayerRunData::GetPromotion(); }
int RunContext::GetBoss() const { return PlayerRunData::GetBoss(); }
int RunContext::GetHealth() const { return PlayerRunData::GetHealth(); }
int RunContext::GetMaxHealth() const { return PlayerRunData::GetMaxHealth(); }
int RunContext::GetLostHealth() const { return PlayerRunData::GetLostHealth(); }
int RunContext::GetMoney() const { return PlayerRunData::GetMoney(); }
int RunContext::GetSquadSize() const { return PlayerRunData::GetSquadSize(); }
int RunContext::GetMaxSquadSize() const { return PlayerRunData::GetMaxSquadSize(); }
std::string RunContext::GetMapNodeType() const { return PlayerRunData::GetMapNodeType(); }

void RunContext::Initialize() { PlayerRunData::Initialize(); }
void RunContext::SetActiveScene(const std::string& scene) { PlayerRunData::SetActiveScene(scene); }
void RunContext::SetSquadSize(int size) { PlayerRunData::SetSquadSize(size); }
// Goes through SetMoney, so its achievement check applies to the new total: 95 plus 10 stores 105,
// which is above its mark of 100.
void RunContext::GainMoney(int amount) { PlayerRunData::SetMoney(PlayerRunData::GetMoney() + amount); }

void RunContext::DamageGeneral(int amount) {
    // SetHealth stores what it is given, so the floor of 0 is applied here. The lost total takes
    // the full amount: at health 2, damage of 5 leaves 0 but adds 5 to the loss.
    PlayerRunData::SetHealth(std::max(0, PlayerRunData::GetHealth() - amount));
    PlayerRunData::SetLostHealth(PlayerRunData::GetLostHealth() + amount);
}

void RunContext::HealGeneral(int amount) { PlayerRunData::HealHealth(amount); }
void RunContext::AddSquadSizeUpgrades(int count) { PlayerRunData::AddSquadSizeUpgrades(count); }

void RunContext::CountCasualty(int team) {
    // Any team number other than 1 is counted as an enemy death.
    if (team == TEAM_ALLY)
        PlayerRunData::IncrementAllyDeaths();
    else
        PlayerRunData::IncrementEnemyDeaths();
}

void RunContext::AddAchievementProgress(AchievementId id, int amount) {
    // Adds to the stored progress, while the method below replaces it.
    AchievementManager::GetInstance().AddProgress(id, amount);
}
void RunContext::SetAchievementProgress(AchievementId id, int value) {
    AchievementManager::GetInstance().SetProgress(id, value);
}

bool RunContext::TakeTutorialMark() { return PlayerRunData::TakeTutorialMark(); }

bool RunContext::HasRoster(int team) const { return PlayerRunData::HasRoster(team); }
std::vector<UnitPosition> RunContext::LoadRoster(int team, std::vector<UnitDescription::units>* offBoard) const {
    return PlayerRunData::GetRoster(team, offBoard);
}
void RunContext::SaveRoster(int team, const std::vector<UnitPosition>& roster) { PlayerRunData::SetRoster(team, roster); }
bool RunContext::HasRelics(int team) const { return PlayerRunData::HasRelics(team); }
std::vector<RelicId> RunContext::LoadRelics(int team) const { return PlayerRunData::GetRelics(team); }
void RunContext::SaveRelics(int team, const std::vector<RelicId>& relics) { PlayerRunData::SetRelics(team, relics); }
bool RunContext::HasUnitTypeInRoster(UnitDescription::units type) const {
    // Roster questions and upgrades always concern the ally side, so callers pass no team here,
    // unlike with the load and save calls above.
    return PlayerTeamSave::HasUnitTypeInArmy(TEAM_ALLY, type);
}
std::map<UnitDescription::units, int> RunContext::GetRosterRecap() const { return PlayerTeamSave::GetArmyRecap(TEAM_ALLY); }
bool RunContext::TryUpgradeRosterUnit(UnitDescription::units oldType, UnitDescription::units newType) {
    return PlayerTeamSave::TryUpgradeUnit(TEAM_ALLY, oldType, newType);
}

RunStatistics RunContext::TakeStatistics(const std::vector<RelicId>& relics) const {
    return RunFlow::TakeStatistics(relics);
}
// Called when the fight starts; the battle then ends in either SettleResults, which stores what
// was held, or DropResults, which forgets it. Money, damage and casualties reported in between
// still add up, since the getters return the held values.
void RunContext::HoldResults() { PlayerRunData::HoldBattleResults(); }
void RunContext::SettleResults() { PlayerRunData::SettleBattleResults(); }
void RunContext::DropResults() { PlayerRunData::DropBattleResults(); }
void RunContext::DeleteSave() { RunFlow::DeleteSave(); }
// The record is taken first and then handed to Hold, so it captures the run as it stands at this
// call.
void RunContext::EndWonCampaign() { VictoryRecord::Hold(VictoryRecord::Take()); }
void RunContext::AdvanceAfterWin() { RunFlow::AdvanceAfterWin(); }
std::string RunContext::SceneAfterDefeat() { return RunFlow::SceneAfterDefeat(); }
std::string RunContext::SceneAfterWin() const { return RunFlow::SceneAfterWin(); }
bool RunContext::ChangeScene(const std::string& scene) { return RunFlow::ChangeScene(scene); }
