#pragma once
#include <array>
#include <map>
#include <string>

#include "battle/UnitDescription.h"

// The words and numbers of one choice event, from "Config/choice-events": its title, prompt and picture and
// up to three choices, each with its button text and the numbers its rule reads (credits it costs, health it
// heals, the unit it recruits ...). The rules themselves are the events' classes.
struct ChoiceData {
    bool present = false;
    std::string prompt;
    std::map<std::string, int> numbers;
    UnitDescription::units unit = UnitDescription::units::VOID;  // the "unit" field, when the choice has one
};

struct ChoiceEventData {
    std::string key;
    std::string title;
    std::string prompt;
    std::string picture;
    std::array<ChoiceData, 3> choices;
};

// Loads and checks the events file once per process. The fields each event needs are its own (see
// ChoiceEvents); a missing file, a missing event or a choice lacking a field is a packaging error: the loader
// throws std::runtime_error naming the file and the entry.
class ChoiceEventConfig {
public:
    static constexpr const char* CONFIG_PATH = "Config/choice-events";
    // `fields` gives, per choice, the fields it needs separated by spaces ("cost heal"), or null for a choice
    // the event does not have. "unit" is a unit type name of the catalogue; every other field a whole number
    // of 0 or more.
    static const ChoiceEventData& Get(const std::string& key, const std::array<const char*, 3>& fields);
    // Forgets the loaded file (tests that write their own).
    static void Reset();
};
