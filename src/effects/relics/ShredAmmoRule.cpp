/*
 * Raises a shot's strength, say 3 to 4, against armour of zero or less.
 */
#include "effects/relics/ShredAmmoRule.h"

#include "battle/Unit.h"

int ShredAmmoRule::ShotStrength(Unit& /*shooter*/, const Unit& target, int strength) const {
    return target.GetArmor() <= 0 ? strength + 1 : strength;
}
