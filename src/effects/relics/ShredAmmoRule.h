#pragma once
#include "effects/relics/RelicRule.h"

// SHRED_AMMO: +1 strength for each shot at an unarmoured target.
class ShredAmmoRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    int ShotStrength(Unit& shooter, const Unit& target, int strength) const override;
};
