#pragma once
#include <array>

#include "campaign/choice/MapChoiceEvent.h"

// A wrecked carrier by the road: scrap it for credits or pay to repair it into the army.
class DestroyedAPCChoiceEvent : public MapChoiceEvent {
public:
    static constexpr const char* KEY = "DESTROYED_APC";
    static constexpr std::array<const char*, 3> FIELDS{"gain", "cost unit", nullptr};
    using MapChoiceEvent::MapChoiceEvent;

    void OnFirstChoice() override;
    bool IsSecondChoiceDisabled() const override;
    void OnSecondChoice() override;
};
