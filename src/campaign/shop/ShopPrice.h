#pragma once
#include "campaign/rewards/Reward.h"

// The price of a shop offer: the entry's "price", a markup from the first promotion on, and in the allied
// outpost a haggle of a few credits either way. Never below one credit.
class ShopPrice {
public:
    static constexpr int RELIC_MARKUP = 3;  // from promotion 1 on
    static constexpr int UNIT_MARKUP = 2;
    static constexpr int UNIT_HAGGLE = 2;   // the outpost adds -2 to 2, drawn through the rule random source
    static constexpr int MIN_PRICE = 1;

    static int Of(const Reward& entry, int shopType, int promotion);
};
