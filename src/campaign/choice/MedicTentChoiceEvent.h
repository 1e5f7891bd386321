#pragma once
#include <array>

#include "campaign/choice/MapChoiceEvent.h"

// A tent of doctors: free healing, more healing for credits, or a medic for credits.
class MedicTentChoiceEvent : public MapChoiceEvent {
public:
    static constexpr const char* KEY = "MEDIC_TENT";
    static constexpr std::array<const char*, 3> FIELDS{"heal", "cost heal", "cost unit"};
    using MapChoiceEvent::MapChoiceEvent;

    void OnFirstChoice() override;
    bool IsSecondChoiceDisabled() const override;
    void OnSecondChoice() override;
    bool IsThirdChoiceDisabled() const override;
    void OnThirdChoice() override;
};
