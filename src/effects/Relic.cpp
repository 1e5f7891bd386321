/*
 * Loads the relic catalogue from its JSON file and answers lookups against it. The first GetRelic
 * or GetAll call runs Initialize, which passes each list entry through ParseRecord and keeps the
 * valid ones in a map keyed by identifier. That map owns the records: callers get plain pointers,
 * which hold until Initialize or Reset clears it.
 */
#include "effects/Relic.h"

#include <array>
#include <optional>
#include <utility>

#include "battle/UnitDescription.h"
#include "effects/RelicId.h"
#include "platform/Log.h"

std::map<Relic::ID, std::shared_ptr<Relic>> Relic::relicRefs;
bool Relic::initialized = false;

namespace {

// Compares names exactly, case included, over types 1 to UNIT_TYPE_COUNT; type 0 is not tried.
std::optional<UnitDescription::units> UnitTypeByName(const std::string& name) {
    for (int32_t i = 1; i <= UnitDescription::UNIT_TYPE_COUNT; ++i) {
        auto type = static_cast<UnitDescription::units>(i);
        if (UnitDescription::GetTypeName(type) == name) return type;
    }
    return std::nullopt;
}

// Returns null so that a failed check can log and leave ParseRecord in one statement.
std::shared_ptr<Relic> Skip(size_t index, const std::string& why) {
    engine::Log::Error(std::string("Config/relics: record ") + std::to_string(index) + " skipped: " + why);
    return nullptr;
}

// One record of the data file, or null (logged) when it is malformed.
std::shared_ptr<Relic> ParseRecord(const nlohmann::json& j, size_t index) {
    if (!j.is_object()) return Skip(index, "not an object");
    auto id = j.find("id");
    if (id == j.end() || !id->is_number_integer()) return Skip(index, "\"id\" must be an integer");
    int64_t number = id->get<int64_t>();
    // The range is checked on the 64-bit number, before the cast: 4294967297 would otherwise wrap
    // to 1 and pass as a real relic.
    if (number < Relic::MIN_ID || number > Relic::MAX_ID || !Relic::IsValidId(static_cast<int32_t>(number)))
        return Skip(index, "no relic has the id " + std::to_string(number));
    auto relicId = static_cast<Relic::ID>(number);
    // The key is optional, but one that is present must agree with the id, which catches a record
    // given the wrong number.
    if (auto key = j.find("key"); key != j.end() && (!key->is_string() || *key != Relic::GetIdName(relicId)))
        return Skip(index, "\"key\" does not match the id " + std::to_string(number));
    // These checks must come before the fields are read further down: [] on a const JSON object
    // with a missing key is undefined.
    for (const char* field : {"name", "description", "icon"}) {
        auto f = j.find(field);
        if (f == j.end() || !f->is_string()) return Skip(index, std::string("\"") + field + "\" must be text");
    }
    std::vector<UnitDescription::units> units;
    auto list = j.find("units");
    if (list == j.end() || !list->is_array()) return Skip(index, "\"units\" must be a list of unit type names");
    for (const auto& u : *list) {
        auto type = u.is_string() ? UnitTypeByName(u.get<std::string>()) : std::nullopt;
        // One unknown name rejects the whole record; an empty list is accepted.
        if (!type) return Skip(index, "unknown unit type " + u.dump());
        units.push_back(*type);
    }
    auto relic = std::make_shared<Relic>(relicId, j["name"].get<std::string>(), j["description"].get<std::string>(),
                                         std::move(units), j["icon"].get<std::string>());
    // Optional as well: without it the formation stays empty, while a single bad offset drops the
    // relic.
    if (auto cells = j.find("formation"); cells != j.end()) {
        if (!cells->is_array()) return Skip(index, "\"formation\" must be a list of [x, y] offsets");
        for (const auto& c : *cells) {
            if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer())
                return Skip(index, "bad formation offset " + c.dump());
            relic->formation.push_back({c[0].get<int32_t>(), c[1].get<int32_t>()});
        }
    }
    return relic;
}
}  // namespace

Relic::Relic(ID id_, std::string name_, std::string description_, std::vector<UnitDescription::units> units_,
             std::string spritePath_)
    : id(id_),
      spritePath(std::move(spritePath_)),
      name(std::move(name_)),
      description(std::move(description_)),
      units(std::move(units_)) {
    // A missing picture draws a placeholder and is logged once by the loader.
    if (!spritePath.empty()) sprite = engine::Resources::LoadSprite(spritePath);
}

// 55 numbers less the gap at 16 make the 54 of RELIC_COUNT.
bool Relic::IsValidId(int32_t id) { return id >= MIN_ID && id <= MAX_ID && id != 16; }

std::string_view Relic::GetIdName(ID id) { return RelicIdName(id); }

void Relic::Initialize() {
    relicRefs.clear();
    // Whatever happens below, the file is read once: a broken package logs once instead of on every lookup.
    initialized = true;

    std::string error;
    auto root = engine::Resources::LoadJson(CONFIG_PATH, &error);
    if (!root) {
        engine::Log::Error("Relic catalogue unavailable: cannot load " + std::string(CONFIG_PATH) + ": " + error);
        return;
    }
    // For a root that is no object, end() is only a filler; the test below rejects that case
    // first.
    auto list = root->is_object() ? root->find("relics") : root->end();
    if (!root->is_object() || list == root->end() || !list->is_array()) {
        engine::Log::Error("Relic catalogue unavailable: " + std::string(CONFIG_PATH) +
                           " must be an object with a \"relics\" list");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        auto relic = ParseRecord((*list)[i], i);
        if (!relic) continue;
        // The first record with an id stays; a later one is logged and dropped.
        if (relicRefs.count(relic->id)) {
            Skip(i, "the id " + std::to_string(static_cast<int32_t>(relic->id)) + " appears twice");
            continue;
        }
        relicRefs[relic->id] = std::move(relic);
    }
    // A wrong count is only reported; the relics that did load remain usable.
    if (relicRefs.size() != static_cast<size_t>(RELIC_COUNT))
        engine::Log::Error("Relic catalogue holds " + std::to_string(relicRefs.size()) + " relics instead of " +
                           std::to_string(RELIC_COUNT));
}

const Relic* Relic::GetRelic(ID id) {
    if (!initialized) Initialize();
    auto it = relicRefs.find(id);
    return it == relicRefs.end() ? nullptr : it->second.get();
}

std::vector<const Relic*> Relic::GetAll() {
    if (!initialized) Initialize();
    std::vector<const Relic*> out;
    out.reserve(relicRefs.size());
    for (auto& [id, relic] : relicRefs) out.push_back(relic.get());
    return out;
}

// Clearing the flag as well makes the next lookup read the file again; with the map alone emptied,
// lookups would find nothing.
void Relic::Reset() {
    relicRefs.clear();
    initialized = false;
}

std::string Relic::GetSubdescription() const {
    std::string text;
    for (auto type : units) {
        const UnitDescription* unit = UnitDescription::FindUnitDescription(type);
        if (!unit || !unit->IsUnlocked()) continue;
        // Tested on the text and not on the position, so a locked first type leaves no leading
        // slash.
        if (!text.empty()) text += "/";
        text += unit->name;
    }
    return text + " upgrade";
}

bool Relic::IsShownFor(UnitDescription::units type) const {
    for (auto u : units)
        if (u == type) return true;
    return false;
}

// With 3 known relics the bar gets 9 empty slots; with 14 it gets 14 slots and no empty one. An id
// held twice takes two slots.
std::vector<const Relic*> Relic::GetBarSlots(const std::vector<ID>& held) {
    std::vector<const Relic*> slots;
    for (ID id : held)
        if (const Relic* relic = GetRelic(id)) slots.push_back(relic);
    while (slots.size() < static_cast<size_t>(BAR_SLOTS)) slots.push_back(nullptr);
    return slots;
}
