/*
 * Turns the slot bar, rosters and relic lists into short texts and back. Each parser cuts its text
 * with ForEachPiece, checks a piece's numbers with ParseNumber and the range tests, and hands bad
 * pieces to a local Problems object, which counts and logs them. The count goes to the caller
 * through Report, and the good entries are returned in stored order. The writers apply the same
 * range tests, so text they produce passes the parsers.
 */
#include "campaign/SaveStrings.h"

#include <charconv>
#include <limits>
#include <unordered_set>

#include "battle/BoardSize.h"
#include "effects/Relic.h"
#include "platform/Log.h"

namespace {

// Counts the bad entries of one string and logs the first few of them.
class Problems {
public:
    // Keeps only a view of the source name, so the caller's text must outlive this object; the
    // destructor still reads it.
    explicit Problems(std::string_view source) : source_(source) {}
    // A copy would log the closing summary a second time.
    Problems(const Problems&) = delete;
    Problems& operator=(const Problems&) = delete;
    // Sums up what Skip kept out of the log: with 11 bad entries, 8 are logged one by one and this
    // line reports 3 more.
    ~Problems() {
        if (count_ > SaveStrings::MAX_WARNINGS)
            engine::Log::Warning(std::string(source_) + ": " + std::to_string(count_ - SaveStrings::MAX_WARNINGS) +
                                 " more bad entries skipped");
    }
    void Skip(std::string_view entry, const std::string& why) {
        // Counts past the logging limit too, since both the summary and the caller's figure need
        // the full total.
        ++count_;
        if (count_ <= SaveStrings::MAX_WARNINGS)
            engine::Log::Warning(std::string(source_) + ": skipped entry \"" + SaveStrings::Quote(entry) + "\" (" +
                                 why + ")");
    }
    int Count() const { return count_; }

private:
    std::string_view source_;
    int count_ = 0;
};

// Calls fn for every non-empty piece between separators, in order.
template <class Fn>
void ForEachPiece(std::string_view text, char separator, Fn&& fn) {
    // For "9;;12" the pieces are [0,1), an empty one at 2 that is passed over, and [3,5). The
    // start then becomes 6, beyond the size of 5, and the loop ends.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        // The last piece has no separator after it and runs to the end of the text.
        if (end == std::string_view::npos) end = text.size();
        if (end > start) fn(text.substr(start, end - start));
        start = end + 1;
    }
}

// Callers that do not want the count pass null.
void Report(int* skipped, const Problems& problems) {
    if (skipped) *skipped = problems.Count();
}

}  // namespace

std::optional<int32_t> SaveStrings::ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars would accept a leading minus, so signs are ruled out here first. Leading zeros
    // pass: "007" reads as 7.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int32_t value = 0;
    // Catches overflow: "2147483648" is all digits but one above the int32_t maximum, so it gives
    // no value.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;  // out of range
    return value;
}

bool SaveStrings::IsUnitType(int32_t number) { return number >= 1 && number <= UnitDescription::UNIT_TYPE_COUNT; }

bool SaveStrings::IsRosterCell(int32_t x, int32_t y) { return BoardSize::Contains({x, y}); }

// With the limit at 48, a text of 60 characters becomes its first 48 followed by "... (60
// characters)".
std::string SaveStrings::Quote(std::string_view text, size_t maxLength) {
    if (text.size() <= maxLength) return std::string(text);
    return std::string(text.substr(0, maxLength)) + "... (" + std::to_string(text.size()) + " characters)";
}

// ---- Slot bar -----------------------------------------------------------------------------------------

std::vector<UnitDescription::units> SaveStrings::ParseSlots(std::string_view text, std::string_view source,
                                                            int* skipped) {
    Problems problems(source);
    std::vector<UnitDescription::units> slots;
    ForEachPiece(text, ENTRY_SEPARATOR, [&](std::string_view piece) {
        auto number = ParseNumber(piece);
        if (!number) return problems.Skip(piece, "not a unit type number");
        // Zero fails IsUnitType but is a valid empty slot, so it is let through separately. A
        // skipped piece leaves no gap: the slots after it move up by one.
        if (*number != 0 && !IsUnitType(*number)) return problems.Skip(piece, "no such unit type");
        slots.push_back(static_cast<UnitDescription::units>(*number));
    });
    Report(skipped, problems);
    return slots;
}

std::string SaveStrings::WriteSlots(const std::vector<UnitDescription::units>& slots) {
    std::string out;
    for (auto type : slots) {
        auto number = static_cast<int32_t>(type);
        // Writing 0 instead of dropping the entry keeps later slots in position: types 1, unknown,
        // 2 become "1;0;2".
        if (number != 0 && !IsUnitType(number)) number = 0;  // a slot the bar cannot show is an empty slot
        if (!out.empty()) out += ENTRY_SEPARATOR;
        out += std::to_string(number);
    }
    return out;
}

// ---- Rosters ------------------------------------------------------------------------------------------

std::vector<UnitPosition> SaveStrings::ParseRoster(std::string_view text, std::string_view source, int* skipped,
                                                   std::vector<UnitDescription::units>* offBoard) {
    Problems problems(source);
    std::vector<UnitPosition> roster;
    ForEachPiece(text, ENTRY_SEPARATOR, [&](std::string_view entry) {
        // Exactly three fields; an empty field ("1--3") is a damaged entry, not a negative number.
        std::optional<int32_t> fields[3];
        size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            size_t end = entry.find(FIELD_SEPARATOR, start);
            // A separator must follow the first two fields and must not follow the third. "1-2"
            // fails at i = 1 because none is left, and "1-2-3-4" fails at i = 2 because one still
            // is.
            if ((end == std::string_view::npos) != (i == 2))
                return problems.Skip(entry, "not three fields type-column-row");
            if (end == std::string_view::npos) end = entry.size();
            fields[i] = ParseNumber(entry.substr(start, end - start));
            if (!fields[i]) return problems.Skip(entry, "a field is not a number");
            start = end + 1;
        }
        if (!IsUnitType(*fields[0])) return problems.Skip(entry, "no such unit type");
        if (!IsRosterCell(*fields[1], *fields[2])) {
            // The type was checked just above, so the caller receives only known unit types here.
            // The entry still counts as skipped.
            if (offBoard) offBoard->push_back(static_cast<UnitDescription::units>(*fields[0]));
            return problems.Skip(entry, "cell off the board");
        }
        roster.emplace_back(static_cast<UnitDescription::units>(*fields[0]), *fields[1], *fields[2]);
    });
    Report(skipped, problems);
    return roster;
}

std::string SaveStrings::WriteRoster(const std::vector<UnitPosition>& roster) {
    std::string out;
    for (const auto& unit : roster) {
        auto type = static_cast<int32_t>(unit.type);
        // Unlike a bad slot, a bad unit is left out entirely: roster entries carry their own cell,
        // so the position in the text does not matter.
        if (!IsUnitType(type) || !IsRosterCell(unit.xOffset, unit.yOffset)) {
            engine::Log::Warning("Roster entry not saved: type " + std::to_string(type) + " at (" +
                                 std::to_string(unit.xOffset) + ", " + std::to_string(unit.yOffset) + ")");
            continue;
        }
        if (!out.empty()) out += ENTRY_SEPARATOR;
        out += std::to_string(type) + FIELD_SEPARATOR + std::to_string(unit.xOffset) + FIELD_SEPARATOR +
               std::to_string(unit.yOffset);
    }
    return out;
}

// An xOffset of 1 lands on column WIDTH, 0 on WIDTH - 1 and -2 on WIDTH - 3; the row is taken over
// as it is.
Vector2Int SaveStrings::EnemySquadCell(const UnitPosition& unit) {
    return {BoardSize::WIDTH + unit.xOffset - 1, unit.yOffset};
}

// Converts first and leaves the checks to WriteRoster, so a unit whose converted cell is off the
// board is dropped, and the warning shows that cell rather than the offset.
std::string SaveStrings::WriteEnemySquad(const std::vector<UnitPosition>& squad) {
    std::vector<UnitPosition> cells;
    cells.reserve(squad.size());
    for (const auto& unit : squad) {
        Vector2Int cell = EnemySquadCell(unit);
        cells.emplace_back(unit.type, cell.x, cell.y);
    }
    return WriteRoster(cells);
}

// ---- Relics -------------------------------------------------------------------------------------------

std::vector<Relic::ID> SaveStrings::ParseRelics(std::string_view text, std::string_view source, int* skipped) {
    Problems problems(source);
    std::vector<Relic::ID> relics;
    std::unordered_set<int32_t> seen;
    ForEachPiece(text, ENTRY_SEPARATOR, [&](std::string_view piece) {
        auto number = ParseNumber(piece);
        if (!number) return problems.Skip(piece, "not a relic id");
        if (!Relic::IsValidId(*number)) return problems.Skip(piece, "no such relic");
        // insert reports false for an id already seen, so "9;12;9" gives 9 and 12. The repeat is
        // neither logged nor counted as skipped.
        if (seen.insert(*number).second) relics.push_back(static_cast<Relic::ID>(*number));
    });
    Report(skipped, problems);
    return relics;
}

std::string SaveStrings::WriteRelics(const std::vector<Relic::ID>& relics) {
    std::string out;
    std::unordered_set<int32_t> seen;
    for (auto id : relics) {
        auto number = static_cast<int32_t>(id);
        // Unknown and repeated ids are dropped without a warning, unlike in WriteRoster. The
        // validity test runs first, so only valid ids enter the set.
        if (!Relic::IsValidId(number) || !seen.insert(number).second) continue;
        if (!out.empty()) out += ENTRY_SEPARATOR;
        out += std::to_string(number);
    }
    return out;
}
