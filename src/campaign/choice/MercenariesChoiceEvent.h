#pragma once
#include <array>

#include "campaign/choice/MapChoiceEvent.h"

// Mercenaries in a bar: hire one of two for credits, or walk on.
class MercenariesChoiceEvent : public MapChoiceEvent {
public:
    static constexpr const char* KEY = "MERCENARIES";
    static constexpr std::array<const char*, 3> FIELDS{"cost unit", "cost unit", ""};
    using MapChoiceEvent::MapChoiceEvent;

    bool IsFirstChoiceDisabled() const override;
    void OnFirstChoice() override;
    bool IsSecondChoiceDisabled() const override;
    void OnSecondChoice() override;

private:
    bool CannotHire(int index) const;
    void Hire(int index);
};
