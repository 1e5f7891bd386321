#include "campaign/shop/ShopPrice.h"

#include <algorithm>

#include "campaign/shop/ShopCandidates.h"
#include "platform/Random.h"

int ShopPrice::Of(const Reward& entry, int shopType, int promotion) {
    // Read as a wide number: a huge price in the data must not wrap round to a cheap one.
    int64_t price = entry.GetInt("price");
    const bool outpost = shopType == ShopCandidates::SHOP_TYPE_UNITS;
    if (promotion >= 1) price += outpost ? UNIT_MARKUP : RELIC_MARKUP;
    if (outpost) price += engine::Random::Range(-UNIT_HAGGLE, UNIT_HAGGLE + 1);
    // A free offer would be a gift on every visit; the cheapest costs a credit.
    return static_cast<int>(std::clamp<int64_t>(price, MIN_PRICE, 1000000));
}
