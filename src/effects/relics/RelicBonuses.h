#pragma once
#include <string>
#include <vector>

#include "battle/UnitDescription.h"
#include "effects/Relic.h"
#include "battle/GameIds.h"

class Unit;

// The relics that only add to a unit's numbers, read from "Config/relic-bonuses": one row per relic and
// group of unit types. The unit adds them where its maximum health, range and strength are read, so a
// bonus counts exactly once and needs no code in the behaviour classes.
class RelicBonuses {
public:
    static constexpr const char* CONFIG_PATH = "Config/relic-bonuses";

    struct Stats {
        int health = 0;
        int range = 0;
        int strength = 0;
    };
    struct Row {
        RelicId relic{};  // VOID
        std::vector<UnitDescription::units> units;
        Stats stats;
    };

    // Reads and checks the file. Throws std::runtime_error naming the file and the entry when it is missing or
    // malformed (unknown relic or type names, unknown keys, a row that adds nothing, a relic and type twice).
    static void Initialize();
    // The rows in file order; loads on first use (a broken file is logged once and gives no bonuses).
    static const std::vector<Row>& GetRows();
    // The sum of the rows for the unit's type whose relic the unit's side holds.
    static Stats Of(const Unit& unit);
    // Forgets the table (tests that load another file).
    static void Reset();

private:
    static void EnsureLoaded();
};
