/*
 * Turns the JSON events file into checked ChoiceEventData records, one event at a time and on
 * demand. Get keeps the parsed root and the finished events in one process-wide state, so an event
 * is validated on its first request and answered from the map afterwards. A failed check throws
 * before the event is stored, so a broken one is checked again on the next request. Nothing here
 * locks the shared state.
 */
#include "campaign/choice/ChoiceEventData.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"

namespace {
// The root stays null until a load succeeds. Adding to a std::map does not move its other
// elements, so references given out by Get survive later events being added.
struct Loaded {
    std::unique_ptr<nlohmann::json> root;
    std::map<std::string, ChoiceEventData> events;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

[[noreturn]] void Fail(const std::string& entry, const std::string& what) {
    throw std::runtime_error(std::string(ChoiceEventConfig::CONFIG_PATH) + ": " + entry + ": " + what);
}

std::string Text(const nlohmann::json& obj, const char* field, const std::string& entry) {
    auto it = obj.find(field);
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
        Fail(entry, std::string("needs a text \"") + field + "\"");
    return it->get<std::string>();
}

UnitDescription::units UnitByName(const std::string& name, const std::string& entry) {
    // Counting starts at 1, so the type with value 0 can never be named in the data.
    for (int i = 1; i <= UnitDescription::UNIT_TYPE_COUNT; ++i) {
        const auto type = static_cast<UnitDescription::units>(i);
        if (UnitDescription::GetTypeName(type) == name) return type;
    }
    Fail(entry, "\"unit\" names no unit type: \"" + name + "\"");
}

ChoiceData ReadChoice(const nlohmann::json& c, const char* fields, const std::string& entry) {
    ChoiceData out;
    // Null and "" differ: null means no choice, and the data must say null too; "" means a choice
    // with a prompt but no fields, so the loop below reads nothing.
    if (!fields) {
        if (!c.is_null()) Fail(entry, "this event has no such choice: write null");
        return out;
    }
    if (!c.is_object()) Fail(entry, "must be an object");
    out.present = true;
    out.prompt = Text(c, "prompt", entry);
    std::istringstream names(fields);
    std::string field;
    while (names >> field) {
        auto it = c.find(field);
        if (field == "unit") {
            if (it == c.end() || !it->is_string()) Fail(entry, "needs a unit type name \"unit\"");
            out.unit = UnitByName(it->get<std::string>(), entry);
            continue;
        }
        // The test is on the value, not the JSON type: 5 and 5.0 pass, while 2.5, -1 and 1001
        // fail. Checking the range first also keeps the cast to int well defined.
        if (it == c.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
            it->get<double>() > 1000 || std::trunc(it->get<double>()) != it->get<double>())
            Fail(entry, "needs a whole number \"" + field + "\" from 0 to 1000");
        out.numbers[field] = static_cast<int>(it->get<double>());
    }
    return out;
}
}  // namespace

const ChoiceEventData& ChoiceEventConfig::Get(const std::string& key, const std::array<const char*, 3>& fields) {
    Loaded& state = State();
    // A finished event is returned without looking at `fields`: the first successful call for a
    // key decides which fields were checked.
    if (auto done = state.events.find(key); done != state.events.end()) return done->second;
    if (!state.root) {
        std::string error;
        auto root = engine::Resources::LoadJson(CONFIG_PATH, &error);
        if (!root) throw std::runtime_error(std::string(CONFIG_PATH) + ": cannot load: " + error);
        if (!root->is_object()) throw std::runtime_error(std::string(CONFIG_PATH) + ": must be an object of events");
        // Stored only after both checks, so a failed load is tried again on the next call.
        state.root = std::make_unique<nlohmann::json>(std::move(*root));
    }
    auto it = state.root->find(key);
    if (it == state.root->end() || !it->is_object()) Fail(key, "the event is missing");
    ChoiceEventData data;
    data.key = key;
    data.title = Text(*it, "title", key);
    data.prompt = Text(*it, "prompt", key);
    data.picture = Text(*it, "picture", key);
    auto choices = it->find("choices");
    if (choices == it->end() || !choices->is_array() || choices->size() != 3)
        Fail(key, "needs \"choices\": a list of three (null for a choice the event does not have)");
    // Errors count choices from 1: index 0 is reported as "choice 1".
    for (size_t i = 0; i < 3; ++i)
        data.choices[i] = ReadChoice((*choices)[i], fields[i], key + ": choice " + std::to_string(i + 1));
    return state.events.emplace(key, std::move(data)).first->second;
}

// Destroys the stored events, so references from Get, and any MapChoiceEvent built on one, must
// not be used afterwards.
void ChoiceEventConfig::Reset() { State() = Loaded{}; }
