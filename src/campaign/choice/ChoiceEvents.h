#pragma once
#include <memory>
#include <string>
#include <vector>

#include "campaign/choice/MapChoiceEvent.h"

// The events the map's event nodes draw from, in drawing order. A new event is one class and one line of
// the table in ChoiceEvents.cpp, plus its words and numbers in "Config/choice-events".
class ChoiceEvents {
public:
    static int Count();
    static std::string KeyAt(int index);  // "" outside the table
    // A new event of that key built on its data; null for an unknown key. Throws std::runtime_error when the
    // event's data is missing or malformed (see ChoiceEventConfig).
    static std::unique_ptr<MapChoiceEvent> Make(const std::string& key);
    // One of the events drawn uniformly through the rule random source.
    static std::unique_ptr<MapChoiceEvent> PickEvent();
};
