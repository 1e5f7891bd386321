#pragma once
#include "effects/relics/RelicRule.h"

// PAINKILLERS: in each of the unit's turns, stunned or not, a heal of 1 while it is hurt.
class PainkillersRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    void OnTurn(Unit& unit) const override;
};
