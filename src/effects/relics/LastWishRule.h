#pragma once
#include "effects/relics/RelicRule.h"

// LAST_WISH: a dying medic or riot shield heals every nearby ally of its side by 4.
class LastWishRule : public RelicRule {
public:
    LastWishRule();
    void OnDeath(Unit& dead) const override;
};
