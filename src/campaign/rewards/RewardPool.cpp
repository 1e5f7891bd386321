/*
 * Loads two reward lists into one cached vector, checks each entry on the way in and answers
 * lookups and pool requests from that cache. The public queries load on first use, directly or
 * through one another. An entry's number is its position plus one, and that holds across both
 * files, so nothing may be removed from or inserted into the vector after loading. A rejected
 * relic entry therefore stays as a placeholder with an empty type, which lookups and pools skip.
 * References and pointers handed out point into the cache and do not survive Reset.
 */
#include "campaign/rewards/RewardPool.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "battle/UnitDescription.h"
#include "effects/Relic.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// Starts out, and is again after Reset, not done, which makes the next query read the files.
struct Loaded {
    bool done = false;
    std::vector<Reward> entries;
    size_t rewardsCount = 0;  // entries of the first file; the guerilla ones follow
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

[[noreturn]] void Fail(const std::string& file, size_t index, const std::string& what) {
    throw std::runtime_error(file + ": entry " + std::to_string(index) + ": " + what);
}

// Tests only that the value is a finite number, so a fraction passes too. Sign and range are left
// to the callers.
bool IsWholeNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

void RequireUnitType(const std::string& file, size_t index, const nlohmann::json& entry, const char* field) {
    auto it = entry.find(field);
    // The field's presence and kind are settled first, because reading a text or a missing value
    // as a number would throw an error that names neither file nor entry.
    if (it == entry.end() || !IsWholeNumber(*it)) Fail(file, index, std::string("needs a number \"") + field + "\"");
    const double number = it->get<double>();
    const auto type = static_cast<UnitDescription::units>(static_cast<int32_t>(number));
    // The range test comes first in the chain, so the catalogue is asked only about numbers from 1
    // to UNIT_TYPE_COUNT.
    if (number < 1 || number > UnitDescription::UNIT_TYPE_COUNT || !UnitDescription::FindUnitDescription(type))
        Fail(file, index, std::string("\"") + field + "\" names no unit type of the catalogue");
}

// Checks one entry; false when it is well-formed but must be left out.
bool CheckEntry(const std::string& file, size_t index, const nlohmann::json& entry) {
    if (!entry.is_object()) Fail(file, index, "must be an object");
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) Fail(file, index, "needs a text \"type\"");
    auto rarity = entry.find("rarity");
    if (rarity == entry.end() || !IsWholeNumber(*rarity) || rarity->get<double>() < 0)
        Fail(file, index, "needs a \"rarity\" of 0 or more");
    if (auto shop = entry.find("isShopOnly"); shop != entry.end() && !shop->is_boolean())
        Fail(file, index, "\"isShopOnly\" must be true or false");
    if (auto price = entry.find("price"); price != entry.end() && (!IsWholeNumber(*price) || price->get<double>() < 0))
        Fail(file, index, "\"price\" must be a number of 0 or more");
    // The gate is optional: an entry without the field passes, while one that has it must hold an
    // integer from 1 to 17.
    if (auto gate = entry.find("achievement"); gate != entry.end()) {
        if (!gate->is_number_integer() || gate->get<int64_t>() < 1 || gate->get<int64_t>() > 17)
            Fail(file, index, "\"achievement\" names no achievement");
    }
    const std::string kind = type->get<std::string>();
    if (kind == Reward::NEW_UNIT) {
        RequireUnitType(file, index, entry, "unitType");
    } else if (kind == Reward::UPGRADE_UNIT) {
        RequireUnitType(file, index, entry, "fromUnitType");
        RequireUnitType(file, index, entry, "toUnitType");
    } else if (kind == Reward::NEW_RELIC) {
        auto relic = entry.find("relicId");
        if (relic == entry.end() || !IsWholeNumber(*relic)) Fail(file, index, "needs a number \"relicId\"");
        const double id = relic->get<double>();
        // An unknown relic is the one problem answered with false instead of an exception, so a
        // single missing relic does not stop the whole pool from loading. The range test runs
        // before the number is narrowed for the lookup.
        if (id < Relic::MIN_ID || id > Relic::MAX_ID || !Relic::GetRelic(static_cast<int32_t>(id))) {
            engine::Log::Warning(file + ": entry " + std::to_string(index) + ": no relic has the id " +
                                 relic->dump() + ": the reward is left out");
            return false;
        }
    } else if (kind == Reward::PICKUP) {
        auto pickup = entry.find("pickup");
        if (pickup == entry.end() || !pickup->is_string()) Fail(file, index, "needs a text \"pickup\"");
    } else {
        Fail(file, index, "unknown reward type \"" + kind + "\"");
    }
    return true;
}

void LoadFile(const std::string& file, Loaded& into) {
    std::string error;
    // A null result means the load failed, and the loader's own message is passed on in the
    // exception.
    auto root = engine::Resources::LoadJson(file, &error);
    if (!root) throw std::runtime_error(file + ": cannot load: " + error);
    if (!root->is_array()) throw std::runtime_error(file + ": must be a list of reward entries");
    std::set<std::string> pickups;
    for (size_t i = 0; i < root->size(); ++i) {
        const nlohmann::json& entry = (*root)[i];
        const bool keep = CheckEntry(file, i, entry);
        // Numbered even when left out, so the numbers of the entries after it do not move.
        const int uuid = static_cast<int>(into.entries.size()) + 1;
        Reward r;
        // The empty type marks a left-out entry. With three entries and the second left out, the
        // numbers are still 1, 2 and 3; FindEntry(2) gives null and FindEntry(3) the third entry.
        r.type = keep ? entry["type"].get<std::string>() : std::string();
        r.uuid = uuid;
        r.data = std::make_shared<const nlohmann::json>(entry);
        into.entries.push_back(std::move(r));
        // Collects the distinct resource entries a battle can draw. The set holds their full text,
        // so two identical entries count once, and shop-only ones or those with a rarity below 1
        // do not count.
        if (keep && entry["type"] == Reward::PICKUP && !entry.value("isShopOnly", false) && entry["rarity"].get<double>() >= 1)
            pickups.insert(entry.dump());
    }
    if (file == RewardPool::CONFIG_PATH && pickups.size() < 3)
        engine::Log::Warning(file + ": only " + std::to_string(pickups.size()) +
                             " resource entries can be drawn: some reward cards may stay empty");
}

void EnsureLoaded() {
    Loaded& state = State();
    if (state.done) return;
    // Filled on the side and moved into the cache at the very end. If a file throws halfway, the
    // cache stays not done and the next query tries again instead of using half a list.
    Loaded fresh;
    // CheckEntry looks relics up while the files load, so the catalogue must be ready before the
    // first of them.
    if (!Relic::IsInitialized()) Relic::Initialize();
    LoadFile(RewardPool::CONFIG_PATH, fresh);
    // Has to be taken between the two loads: with 40 entries in the first file it is 40, and the
    // second file's numbers start at 41.
    fresh.rewardsCount = fresh.entries.size();
    LoadFile(RewardPool::GUERILLA_CONFIG_PATH, fresh);
    fresh.done = true;
    state = std::move(fresh);
}

void AppendWeighted(std::vector<Reward>& pool, const Reward& entry) {
    if (entry.type.empty() || (entry.data->value("isShopOnly", false))) return;
    // A rarity of 3 puts three copies in the pool and so triples the chance of a uniform pick; a
    // rarity of 0 puts in none.
    const int copies = entry.GetInt("rarity");
    for (int i = 0; i < copies; ++i) pool.push_back(entry);
}

}  // namespace

const std::vector<Reward>& RewardPool::GetEntries() {
    EnsureLoaded();
    return State().entries;
}

std::vector<Reward> RewardPool::BuildBattlePool(bool withGuerilla) {
    EnsureLoaded();
    const Loaded& state = State();
    std::vector<Reward> pool;
    const size_t end = withGuerilla ? state.entries.size() : state.rewardsCount;
    for (size_t i = 0; i < end; ++i) AppendWeighted(pool, state.entries[i]);
    return pool;
}

size_t RewardPool::RewardsFileCount() {
    EnsureLoaded();
    return State().rewardsCount;
}

const Reward* RewardPool::FindEntry(int uuid) {
    const auto& entries = GetEntries();
    // Numbers below 1 are refused before the conversion to an unsigned type, where a negative one
    // would become huge. Number 1 is index 0.
    if (uuid < 1 || static_cast<size_t>(uuid) > entries.size()) return nullptr;
    const Reward& r = entries[static_cast<size_t>(uuid) - 1];
    return r.type.empty() ? nullptr : &r;
}

void RewardPool::Reset() { State() = Loaded{}; }

const Reward* RewardPool::FindStoredEntry(int uuid) {
    try {
        // Only runtime errors, the kind Fail and LoadFile throw, are turned into null. As a failed
        // load is not remembered, each later call reads the files and logs again.
        return FindEntry(uuid);
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}
