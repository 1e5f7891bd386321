#pragma once
#include "effects/relics/RelicRule.h"

// REAPER: each kill gives +1 strength and a heal of 2.
class ReaperRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    void OnKill(Unit& killer, Unit* victim) const override;
};
