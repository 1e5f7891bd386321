#include "effects/relics/ShredAmmoRule.h"

#include "battle/Unit.h"

ShredAmmoRule::ShredAmmoRule()
    : RelicRule(Relic::ID::SHRED_AMMO, {UnitDescription::units::MACHINEGUN, UnitDescription::units::HELICOPTER,
                                        UnitDescription::units::FIRETANK, UnitDescription::units::FLAK}) {}

int ShredAmmoRule::ShotStrength(Unit& /*shooter*/, const Unit& target, int strength) const {
    return target.GetArmor() <= 0 ? strength + 1 : strength;
}
