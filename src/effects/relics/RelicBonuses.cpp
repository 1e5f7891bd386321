/*
 * Turns the bonus file into a checked table and sums the rows that apply to a unit. Of and GetRows
 * go through EnsureLoaded, which calls Initialize on first use and settles for an empty table if
 * that throws. Initialize parses and checks every entry before it fills the shared table, then
 * indexes the rows by unit type. That index holds pointers into the row list, so the two must be
 * filled and cleared together.
 */
#include "effects/relics/RelicBonuses.h"

#include <array>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "battle/Unit.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// Type ids start at 1 and index the array directly, so slot 0 exists but stays empty.
constexpr size_t kTypeSlots = UnitDescription::UNIT_TYPE_COUNT + 1;

struct Table {
    bool loaded = false;
    std::vector<RelicBonuses::Row> rows;
    // Per unit type, the rows that name it: a lookup on every health, range or strength read.
    std::array<std::vector<const RelicBonuses::Row*>, kTypeSlots> byType;
};

Table& TheTable() {
    static Table table;
    return table;
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(std::string(RelicBonuses::CONFIG_PATH) + ": " + what);
}

// Tries each id in the range and skips the gaps that IsValidId rejects. An unmatched name gives
// nullopt, which ParseRow turns into an error.
std::optional<Relic::ID> RelicByName(const std::string& name) {
    for (int32_t i = Relic::MIN_ID; i <= Relic::MAX_ID; ++i)
        if (Relic::IsValidId(i) && Relic::GetIdName(static_cast<Relic::ID>(i)) == name) return static_cast<Relic::ID>(i);
    return std::nullopt;
}

std::optional<UnitDescription::units> TypeByName(const std::string& name) {
    for (int32_t i = 1; i <= UnitDescription::UNIT_TYPE_COUNT; ++i) {
        auto type = static_cast<UnitDescription::units>(i);
        if (UnitDescription::GetTypeName(type) == name) return type;
    }
    return std::nullopt;
}

RelicBonuses::Row ParseRow(const nlohmann::json& j, size_t index) {
    std::string where = "entry " + std::to_string(index);
    if (!j.is_object()) Fail(where + ": not an object");
    auto relic = j.find("relic");
    if (relic == j.end() || !relic->is_string()) Fail(where + ": \"relic\" must be a relic name");
    RelicBonuses::Row row;
    auto id = RelicByName(relic->get<std::string>());
    if (!id) Fail(where + ": unknown relic " + relic->dump());
    row.relic = *id;
    where += " (" + relic->get<std::string>() + ")";

    // A misspelt key such as "helth" would otherwise pass unseen, with its bonus read as 0.
    for (const auto& [key, value] : j.items())
        if (key != "relic" && key != "units" && key != "health" && key != "range" && key != "strength")
            Fail(where + ": unknown key \"" + key + "\"");

    auto units = j.find("units");
    if (units == j.end() || !units->is_array() || units->empty())
        Fail(where + ": \"units\" must be a list of unit type names");
    for (const auto& u : *units) {
        auto type = u.is_string() ? TypeByName(u.get<std::string>()) : std::nullopt;
        if (!type) Fail(where + ": unknown unit type " + u.dump());
        row.units.push_back(*type);
    }

    // A missing key counts as 0, while a present one must be an integer: 2 and -1 pass, 1.5 fails.
    auto number = [&](const char* key) {
        auto f = j.find(key);
        if (f == j.end()) return 0;
        if (!f->is_number_integer()) Fail(where + ": \"" + key + "\" must be a whole number");
        return f->get<int>();
    };
    row.stats = {number("health"), number("range"), number("strength")};
    // Tests the fields one by one, not their sum, so health 1 with strength -1 is a valid row.
    if (row.stats.health == 0 && row.stats.range == 0 && row.stats.strength == 0)
        Fail(where + ": adds no health, range or strength");
    return row;
}

}  // namespace

void RelicBonuses::Initialize() {
    Reset();
    std::string error;
    auto root = engine::Resources::LoadJson(CONFIG_PATH, &error);
    if (!root) Fail("cannot load: " + error);
    auto list = root->is_object() ? root->find("bonuses") : root->end();
    if (!root->is_object() || list == root->end() || !list->is_array())
        Fail("must be an object with a \"bonuses\" list");

    // Rows gather in a local list, so a failure at entry 5 leaves the shared table empty instead
    // of holding entries 0 to 4.
    std::vector<Row> rows;
    // Covers pairs across the whole file and within one entry, so listing a type twice in the same
    // "units" also fails.
    std::set<std::pair<Relic::ID, UnitDescription::units>> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        Row row = ParseRow((*list)[i], i);
        for (auto type : row.units)
            if (!seen.insert({row.relic, type}).second)
                Fail("entry " + std::to_string(i) + " (" + std::string(Relic::GetIdName(row.relic)) +
                     "): gives " + std::string(UnitDescription::GetTypeName(type)) + " a second bonus");
        rows.push_back(std::move(row));
    }

    Table& table = TheTable();
    // The rows must be in their final place before the loop below takes their addresses; adding a
    // row later could move them and leave byType dangling.
    table.rows = std::move(rows);
    for (const Row& row : table.rows)
        for (auto type : row.units) table.byType[static_cast<size_t>(type)].push_back(&row);
    table.loaded = true;
}

void RelicBonuses::EnsureLoaded() {
    Table& table = TheTable();
    if (table.loaded) return;
    try {
        Initialize();
    } catch (const std::runtime_error& e) {
        // Read once: a broken package logs here instead of on every health read, and units keep their own numbers.
        engine::Log::Error(std::string("Relic bonuses unavailable: ") + e.what());
        Reset();
        // Must follow Reset, which clears the flag; otherwise each later read would try the file
        // again.
        table.loaded = true;
    }
}

const std::vector<RelicBonuses::Row>& RelicBonuses::GetRows() {
    EnsureLoaded();
    return TheTable().rows;
}

RelicBonuses::Stats RelicBonuses::Of(const Unit& unit) {
    EnsureLoaded();
    Stats sum;
    auto type = static_cast<size_t>(unit.GetUnitType());
    // A negative type becomes a huge size_t, so this one test covers both ends of the array. Such
    // a unit gets zero bonuses.
    if (type >= kTypeSlots) return sum;
    for (const Row* row : TheTable().byType[type]) {
        // Asked on every call and never cached, so a change in held relics shows at the next read.
        // Held rows of health 2 and 3 give 5.
        if (!unit.HasRelic(row->relic)) continue;
        sum.health += row->stats.health;
        sum.range += row->stats.range;
        sum.strength += row->stats.strength;
    }
    return sum;
}

void RelicBonuses::Reset() {
    Table& table = TheTable();
    table.loaded = false;
    table.rows.clear();
    for (auto& list : table.byType) list.clear();
}
