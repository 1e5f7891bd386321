#pragma once
#include <array>

#include "campaign/choice/MapChoiceEvent.h"

// A paratrooper lands by the squad: one choice, the middle one, that adds squad capacity and the soldier.
class ParatrooperChoiceEvent : public MapChoiceEvent {
public:
    static constexpr const char* KEY = "PARATROOPER";
    static constexpr std::array<const char*, 3> FIELDS{nullptr, "squadSize unit", nullptr};
    using MapChoiceEvent::MapChoiceEvent;

    // Never disabled, as it is the only choice: with a full slot bar the capacity still comes, the soldier
    // does not (logged).
    void OnSecondChoice() override;
};
