#pragma once
#include <string>
#include <vector>

#include "battle/BattleRun.h"

// The run's road between battles, on the stored run alone (no board needed): what a won battle leaves for,
// what a lost run leaves behind, a new run, the statistics record and the scene changes.
class RunFlow {
public:
    static constexpr const char* BATTLE_SCENE = "GameScene";
    static constexpr const char* MAP_SCENE = "MapScene";
    static constexpr const char* ACHIEVEMENT_SCENE = "AchievementUnlocked";
    static constexpr const char* GENERAL_SELECTION_SCENE = "GeneralSelectionMenu";

    // Today's battle, by the stored day.
    static bool IsBossBattle();
    static bool IsLastDay();

    // The record the statistics upload sends, read from the store: it must be taken before DeleteSave.
    // `relics` are the allied side's as the battle holds them.
    static RunStatistics TakeStatistics(const std::vector<RelicId>& relics);
    // Deletes the run: the slot bar, the pre-battle queue, both placements, the run state.
    static void DeleteSave();
    // A won battle's consequences for the run: the enemy save and the reward screen go, the day advances.
    static void AdvanceAfterWin();
    // The map when it is built, else straight on to the next day's battle.
    static std::string SceneAfterWin();
    // The achievement announcement or the general selection; while neither is built, a new run with the
    // default squad begins here and the battle scene is named.
    static std::string SceneAfterDefeat();
    // A new run with no general chosen: the default slot bar on day 1.
    static void StartNewRun();
    // Through the scene master's transition; a second change while one is under way is refused.
    static bool ChangeScene(const std::string& sceneName);
};
