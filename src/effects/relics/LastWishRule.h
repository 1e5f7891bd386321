#pragma once
#include "effects/relics/RelicRule.h"

// LAST_WISH: a dying medic or riot shield heals every nearby ally of its side by 4.
class LastWishRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    void OnDeath(Unit& dead) const override;
};
