#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/UnitPosition.h"
#include "battle/Vector2Int.h"

// One predefined enemy squad: unit types with offsets from the anchor on the enemy's edge of the board,
// eligible on the days in (minDifficulty, maxDifficulty].
struct EnemySquad {
    std::vector<UnitPosition> units;
    int minDifficulty = 0;
    int maxDifficulty = 0;

    EnemySquad() = default;
    EnemySquad(std::vector<UnitPosition> units_, int minDifficulty_, int maxDifficulty_)
        : units(std::move(units_)), minDifficulty(minDifficulty_), maxDifficulty(maxDifficulty_) {}
    bool IsEligible(int day) const { return minDifficulty < day && day <= maxDifficulty; }
};

// Reads and checks the squad files. They are packaging data: a file that is missing, malformed or breaks a
// rule makes the loader throw std::runtime_error naming the file and the squad (by its index in the file).
// Rules: every key present and numeric; every type a catalogue type; every unit on the board when anchored
// at (GRID_WIDTH - 1, 0); no two units of a squad on the same cell.
class SquadFile {
public:
    static constexpr const char* FULL_SQUADS = "Config/full-squads";
    static constexpr const char* SAMURAI_SQUAD = "Config/samurai-squad";
    static constexpr const char* SPIDER_MECH_SQUAD = "Config/spider-mech-squad";
    static constexpr const char* MECH_PROTOTYPE_SQUAD = "Config/mech-prototype-squad";
    static constexpr int FIRST_DAY = 1;
    static constexpr int LAST_DAY = 28;

    static Vector2Int Anchor();  // (GRID_WIDTH - 1, 0)

    // Every squad of the file, in file order.
    static std::vector<EnemySquad> Load(const std::string& path);
    static std::vector<EnemySquad> Parse(const nlohmann::json& root, const std::string& path);
    // The ordinary squads must give at least one eligible squad for every day of the campaign.
    static void CheckDayCoverage(const std::vector<EnemySquad>& squads, const std::string& path);
    // Single-squad files: the first squad (the file must hold one).
    static EnemySquad LoadFirst(const std::string& path);
};
