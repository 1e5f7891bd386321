#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "battle/Vector2Int.h"

// One unit of a sandbox setup: its type, its cell and, optionally, the health it starts the battle with.
struct SandboxUnit {
    UnitDescription::units type = UnitDescription::units::VOID;
    Vector2Int cell;
    std::optional<int32_t> health;  // applied after the unit's start step, at most its maximum
};

// What `trenchline battle --setup FILE` reads: the run around the battle and the two armies.
//
//   {"day": 1, "promotion": 0, "seed": 1, "generalHealth": 7, "money": 0, "squadSizeUpgrades": 0,
//    "relics": ["HOLOSIGHTS", 7], "mapNodeType": "SOLDIER",
//    "allies": [{"type": "SOLDIER", "x": 2, "y": 3}], "enemies": [{"type": 1, "x": 9, "y": 3, "health": 2}],
//    "maxTurns": 300}
//
// Only "allies" and "enemies" are required. A setup is outside input: anything the battle could not run as
// written (an unknown key, type or relic, a number where text belongs, a cell off the board or taken twice)
// is refused with one message naming the field.
struct SandboxSetup {
    static constexpr int32_t DEFAULT_MAX_TURNS = 300;
    // A battle far longer than any real one; keeps a typo from running for hours.
    static constexpr int32_t MAX_TURNS_LIMIT = 100000;

    int32_t day = 1;
    int32_t promotion = 0;
    uint64_t seed = 1;
    std::optional<int32_t> generalHealth;  // absent: the general's maximum health
    int32_t money = 0;
    int32_t squadSizeUpgrades = 0;
    std::vector<RelicId> relics;  // each once, in the order given
    std::string mapNodeType = "SOLDIER";
    std::vector<SandboxUnit> allies;
    std::vector<SandboxUnit> enemies;
    int32_t maxTurns = DEFAULT_MAX_TURNS;

    // Parses and checks a setup. On failure returns none and sets `error` to "<field>: <what is wrong>"
    // (for example "allies[1].type: unknown unit type \"SOLDEIR\"").
    static std::optional<SandboxSetup> Parse(std::string_view text, std::string& error);

    // The battle node kinds "mapNodeType" may name.
    static bool IsMapNodeType(std::string_view type);
};
