#pragma once
#include "effects/relics/RelicRule.h"

// VENGENCE: when a unit of the holding side dies, its nearby infantry heal 2 and gain +1 strength at once.
class VengenceRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    void OnDeath(Unit& dead) const override;
};
