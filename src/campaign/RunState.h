#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleRun.h"
#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"

// The run under way as one plain value: what the store holds about it, read in one go. Scenes with no board
// (the map, the shop, the events, the victory screen) read it whole; changes go through PlayerRunData, which
// stores each one at once.
struct RunState {
    int32_t day = 1;
    int32_t money = 0;
    int32_t health = 0;
    int32_t maxHealth = 0;
    int32_t lostHealth = 0;
    int32_t promotion = 0;
    int32_t general = 0;
    int32_t boss = 0;
    int32_t squadSize = 0;
    int32_t squadSizeUpgrades = 0;
    int32_t maxSquadSize = 0;
    int32_t allyDeaths = 1;
    int32_t enemyDeaths = 1;
    std::string mapNodeType;
    std::string nextReward;
    std::string activeScene;
    std::vector<UnitDescription::units> slots;  // the slot bar as saved, one entry per saved slot
    std::vector<UnitPosition> roster;           // the allied placement
    std::vector<UnitPosition> enemyRoster;      // the next battle's enemies (none on day 1)
    std::vector<RelicId> relics;              // the allied relics

    static constexpr int32_t LAST_DAY = BattleRun::LAST_DAY;
    static bool IsBossBattle(int32_t day) { return BattleRun::IsBossBattle(day); }
    static bool IsLastDay(int32_t day) { return BattleRun::IsLastDay(day); }
    bool IsBossBattle() const { return IsBossBattle(day); }
    bool IsLastDay() const { return IsLastDay(day); }
};
