#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"
#include "battle/Vector2Int.h"

// The short texts the army is kept in between scenes: the slot bar ("1;1;2;0"), a roster of units and their
// cells ("1-2-3;2-1-5") and the relic list ("9;12").
//
// Everything read back comes from the preference store, i.e. from outside: a bad entry (not a number, a
// negative or huge number, an unknown unit type or relic id, a cell off the board, a wrong field count) is
// skipped with a warning naming the source and the entry, and the rest still loads. Empty pieces between
// separators are normal (an empty string, "9;;12") and skipped quietly. Writers refuse what the readers would
// skip, so whatever is written reads back unchanged.
class SaveStrings {
public:
    static constexpr char ENTRY_SEPARATOR = ';';
    static constexpr char FIELD_SEPARATOR = '-';
    // Warnings per string; a damaged save must not flood the log. The rest is summed up in one line.
    static constexpr int MAX_WARNINGS = 8;
    // Longest piece of a saved string quoted in a log line.
    static constexpr size_t MAX_QUOTED = 48;

    // One field: decimal digits only (no sign, no blanks), at most INT32_MAX.
    static std::optional<int32_t> ParseNumber(std::string_view text);
    // A unit type number of the catalogue's range (VOID excluded).
    static bool IsUnitType(int32_t number);

    // Slot bar: one type number per slot, 0 for an empty slot. Unknown types are skipped; zeros are kept.
    static std::vector<UnitDescription::units> ParseSlots(std::string_view text, std::string_view source,
                                                          int* skipped = nullptr);
    static std::string WriteSlots(const std::vector<UnitDescription::units>& slots);

    // Roster: type-column-row per unit, cells on the board. Entries keep their stored order. `offBoard`, when
    // given, gets the types of the otherwise sound entries skipped for a cell off the board (an ally among
    // them still belongs to the army).
    static std::vector<UnitPosition> ParseRoster(std::string_view text, std::string_view source,
                                                 int* skipped = nullptr,
                                                 std::vector<UnitDescription::units>* offBoard = nullptr);
    static std::string WriteRoster(const std::vector<UnitPosition>& roster);
    // An enemy squad (offsets from the anchor of the enemy's edge) written as the roster of the next battle:
    // column GRID_WIDTH + xOffset - 1, row yOffset.
    static std::string WriteEnemySquad(const std::vector<UnitPosition>& squad);
    static Vector2Int EnemySquadCell(const UnitPosition& unit);

    // Relics: identifiers in list order; unknown ones skipped, a repeated one kept once.
    static std::vector<RelicId> ParseRelics(std::string_view text, std::string_view source,
                                              int* skipped = nullptr);
    static std::string WriteRelics(const std::vector<RelicId>& relics);

    // The text as a log line may quote it: long saves are cut with their length given.
    static std::string Quote(std::string_view text, size_t maxLength = MAX_QUOTED);

    static bool IsRosterCell(int32_t x, int32_t y);
};
