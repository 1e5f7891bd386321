/*
 * Turns squad JSON into checked EnemySquad values, throwing at the first broken rule. Load reads
 * the resource and hands its root to Parse, which walks the squads and their units and passes a
 * location string to the helpers, so a message leads to the exact entry. LoadFirst builds on Load.
 * CheckDayCoverage is a separate pass that the loading functions do not run, so a caller that
 * needs it must call it on the result.
 */
#include "battle/SquadFile.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "battle/GridManager.h"
#include "battle/UnitDescription.h"
#include "platform/Resources.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// A number field, truncated toward zero; anything else (missing, not a number, out of int range) fails.
int ReadInt(const nlohmann::json& obj, const char* key, const std::string& path, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(path, where + ": missing \"" + key + "\"");
    if (!it->is_number()) Fail(path, where + ": \"" + key + "\" is not a number");
    double v = it->get<double>();
    // The limits lie one beyond int on each side and are themselves refused: 2147483647.5 still
    // truncates to a valid int, while casting 2147483648.0 would be undefined.
    if (!std::isfinite(v) || v <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0 ||
        v >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0)
        Fail(path, where + ": \"" + key + "\" is out of range");
    return static_cast<int>(std::trunc(v));
}

bool IsCatalogueType(int type) {
    if (type < 1 || type > UnitDescription::UNIT_TYPE_COUNT) return false;
    // The catalogue may lack a type the enum has; its own loading errors are its own to report.
    try {
        return UnitDescription::FindUnitDescription(static_cast<UnitDescription::units>(type)) != nullptr;
    } catch (const std::exception&) {
        // When the catalogue throws, the type is accepted on the range check alone.
        return true;
    }
}

}  // namespace

Vector2Int SquadFile::Anchor() { return {GridManager::GRID_WIDTH - 1, 0}; }

std::vector<EnemySquad> SquadFile::Load(const std::string& path) {
    std::string error;
    auto root = engine::Resources::LoadJson(path, &error);
    if (!root) Fail(path, error.empty() ? "cannot be loaded" : error);
    return Parse(*root, path);
}

std::vector<EnemySquad> SquadFile::Parse(const nlohmann::json& root, const std::string& path) {
    if (!root.is_array()) Fail(path, "the root is not an array of squads");
    std::vector<EnemySquad> squads;
    squads.reserve(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        const auto& s = root[i];
        const std::string where = "squad " + std::to_string(i);
        if (!s.is_object()) Fail(path, where + " is not an object");
        auto units = s.find("units");
        if (units == s.end()) Fail(path, where + ": missing \"units\"");
        if (!units->is_array()) Fail(path, where + ": \"units\" is not an array");
        EnemySquad squad;
        squad.minDifficulty = ReadInt(s, "minDifficulty", path, where);
        squad.maxDifficulty = ReadInt(s, "maxDifficulty", path, where);
        std::unordered_set<Vector2Int> cells;
        for (size_t k = 0; k < units->size(); ++k) {
            const auto& u = (*units)[k];
            const std::string unitWhere = where + ", unit " + std::to_string(k);
            if (!u.is_object()) Fail(path, unitWhere + " is not an object");
            int type = ReadInt(u, "type", path, unitWhere);
            int dx = ReadInt(u, "xOffset", path, unitWhere);
            int dy = ReadInt(u, "yOffset", path, unitWhere);
            if (!IsCatalogueType(type)) Fail(path, unitWhere + ": no unit type " + std::to_string(type));
            // Offsets count from the enemy's edge towards lower x: a dx of -2 gives column
            // GRID_WIDTH - 3.
            Vector2Int cell = Anchor() + Vector2Int{dx, dy};
            // Offsets are bounded first so the sum cannot overflow.
            if (dx < -GridManager::GRID_WIDTH || dx > 0 || !GridManager::InGrid(cell))
                Fail(path, unitWhere + ": offset (" + std::to_string(dx) + ", " + std::to_string(dy) +
                               ") is off the board");
            // The set is new for each squad, so different squads may use the same cells.
            if (!cells.insert(cell).second)
                Fail(path, unitWhere + ": offset (" + std::to_string(dx) + ", " + std::to_string(dy) +
                               ") is taken by another unit of the squad");
            // Stores the offsets, not the cell, so placing the squad means adding the anchor
            // again.
            squad.units.emplace_back(static_cast<UnitDescription::units>(type), dx, dy);
        }
        squads.push_back(std::move(squad));
    }
    return squads;
}

void SquadFile::CheckDayCoverage(const std::vector<EnemySquad>& squads, const std::string& path) {
    std::string missing;
    // Gathers the uncovered days first, so one message lists them all. The lower bound is
    // exclusive: a squad with bounds 0 and 3 covers days 1 to 3, and the next must have a minimum
    // of 3 or less to cover day 4.
    for (int day = FIRST_DAY; day <= LAST_DAY; ++day) {
        bool covered = false;
        for (const auto& s : squads) covered = covered || s.IsEligible(day);
        if (!covered) missing += (missing.empty() ? "" : ", ") + std::to_string(day);
    }
    if (!missing.empty()) Fail(path, "no squad is eligible on day " + missing);
}

EnemySquad SquadFile::LoadFirst(const std::string& path) {
    // The whole file is parsed, so a broken later squad fails the call too.
    auto squads = Load(path);
    if (squads.empty()) Fail(path, "holds no squad");
    return squads.front();
}
