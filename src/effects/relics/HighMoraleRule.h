#pragma once
#include "effects/relics/RelicRule.h"

// HIGH_MORALE: at the start step, while the general is unhurt, +2 health, +1 strength and the relic's pop-up.
class HighMoraleRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    void OnStart(Unit& unit) const override;
};
