#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "meta/AchievementId.h"

class Achievement;

// One general who can lead a run: the slot bar, relics and extra squad capacity a run starts with, and the
// achievement that unlocks them. The table is read once per process from "Config/generals"; its position in
// the table is the number stored under "General".
class General {
public:
    static constexpr const char* CONFIG_PATH = "Config/generals";
    static constexpr const char* LOCKED_PORTRAIT = "UI/generals/general-locked";
    static constexpr int32_t STARTING_MONEY = 3;

    int32_t index = 0;
    std::string name;
    std::string spritePath;  // the portrait
    std::string description;
    std::vector<UnitDescription::units> startingSquad;
    std::vector<RelicId> startingRelics;
    int32_t squadSize = 0;                         // capacity on top of the base, for the whole run
    AchievementId achivement = AchievementId::VOID;  // VOID: always unlocked

    // Reads the table; a broken file throws naming the file and the entry.
    static void Initialize();
    // The table, loading it on first use; a broken file logs once and leaves the table empty.
    static const std::vector<General>& GetAll();
    // Null for an index outside the table.
    static const General* GetGeneral(int32_t index);
    // The stored "General": absent, or a number outside the table, reads as general 0 (with a log line for the
    // latter). Null only when the table could not be loaded.
    static const General* GetSelectedGeneral();
    static int32_t GetSelectedIndex();
    // Stores the general's index, its slot bar, capacity bonus and relics, and the starting credits; none does
    // nothing.
    static void SetSelectedGeneral(const General* general);
    static void Reset();  // forgets the table (tests that load another data file)

    bool IsUnlocked() const;
    // Null for an always-unlocked general.
    const Achievement* GetAchievement() const;
    void SaveSquadToFile() const;
    void SaveRelicsToFile() const;
};
