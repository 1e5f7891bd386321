#pragma once
#include <array>

#include "campaign/choice/MapChoiceEvent.h"

// Soldiers drowning under a bridge: walk on, or save them at the cost of the general's health for squad
// capacity. The rescue needs more health than it costs, so the general survives it.
class DrowningSoldiersChoiceEvent : public MapChoiceEvent {
public:
    static constexpr const char* KEY = "DROWNING_SOLDIERS";
    static constexpr std::array<const char*, 3> FIELDS{"", "health squadSize", nullptr};
    using MapChoiceEvent::MapChoiceEvent;

    bool IsSecondChoiceDisabled() const override;
    void OnSecondChoice() override;
};
