/*
 * Carries the stored run from one battle to the next. The functions are static and keep no state,
 * so each call reads or changes what PlayerRunData and the other save classes hold at that moment.
 * The record for the statistics therefore has to be taken before anything here wipes or advances
 * the run.
 */
#include "campaign/RunFlow.h"

#include "battle/PreBattleQueue.h"
#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/SceneMaster.h"
#include "meta/AchievementManager.h"
#include "platform/Scene.h"

namespace {
constexpr int TEAM_ALLY = 1;
constexpr int TEAM_ENEMY = -1;
}  // namespace

bool RunFlow::IsBossBattle() { return RunState::IsBossBattle(PlayerRunData::GetDay()); }

bool RunFlow::IsLastDay() { return RunState::IsLastDay(PlayerRunData::GetDay()); }

// The relics come from the caller, while the rest, both rosters included, is whatever the store
// holds now.
RunStatistics RunFlow::TakeStatistics(const std::vector<RelicId>& relics) {
    RunStatistics s;
    s.taken = true;
    s.general = PlayerRunData::GetGeneral();
    s.day = PlayerRunData::GetDay();
    s.money = PlayerRunData::GetMoney();
    s.relics = relics;
    s.army = PlayerRunData::GetRoster(TEAM_ALLY);
    s.enemyArmy = PlayerRunData::GetRoster(TEAM_ENEMY);
    s.allyCasualties = PlayerRunData::GetAllyDeaths();
    s.enemyCasualties = PlayerRunData::GetEnemyDeaths();
    s.promotion = PlayerRunData::GetPromotion();
    return s;
}

void RunFlow::DeleteSave() {
    PlayerUnitSlots::DeleteSaveFile();
    PreBattleQueue::GetInstance().Reset();
    PlayerTeamSave::DeleteSaveFile(TEAM_ALLY);
    PlayerTeamSave::DeleteSaveFile(TEAM_ENEMY);
    PlayerRunData::DeleteSave();
}

// The allied placement stays for the next battle. Calling this twice for one win would advance the
// day twice.
void RunFlow::AdvanceAfterWin() {
    PlayerTeamSave::DeleteSaveFile(TEAM_ENEMY);
    // The won battle's reward screen is over with it.
    PlayerRunData::DeleteRewardCards();
    PlayerRunData::IncrementDay();
}

std::string RunFlow::SceneAfterWin() {
    return engine::SceneManager::Exists(MAP_SCENE) ? MAP_SCENE : BATTLE_SCENE;
}

// Not a mere query: when the chosen scene does not exist, the stored run is wiped before the
// battle scene is named.
std::string RunFlow::SceneAfterDefeat() {
    const std::string next = AchievementManager::GetInstance().HasUnlockedAchivementThisSession()
                                 ? ACHIEVEMENT_SCENE
                                 : GENERAL_SELECTION_SCENE;
    if (engine::SceneManager::Exists(next)) return next;
    StartNewRun();
    return BATTLE_SCENE;
}

void RunFlow::StartNewRun() { DeleteSave(); }

bool RunFlow::ChangeScene(const std::string& sceneName) { return SceneMaster::ChangeScene(sceneName); }
