#pragma once
#include <memory>
#include <string>

#include "campaign/choice/MapChoiceEvent.h"

// An event node's visit as a step of the run. The event is drawn when the visit begins and stored with the
// day, so a game closed in the event reopens the same event (closing the game does not draw another one).
// A choice is applied, the day advanced and the run sent back to the map, all written together.
class ChoiceVisit {
public:
    // Today's stored event, else one drawn now and stored. Throws std::runtime_error on bad event data.
    static std::unique_ptr<MapChoiceEvent> Open();
    // Applies choice `index` (0 to 2) and ends the visit; false, changing nothing, for an absent or disabled
    // choice.
    static bool Choose(MapChoiceEvent& event, int index);
};
