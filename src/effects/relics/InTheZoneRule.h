#pragma once
#include "effects/relics/RelicRule.h"

// IN_THE_ZONE: a kill without a dodge up gives a new dodge, with a line and the relic's pop-up.
class InTheZoneRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    void OnKill(Unit& killer, Unit* victim) const override;
};
