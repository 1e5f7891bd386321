#pragma once
#include <vector>

#include "campaign/rewards/Reward.h"
#include "campaign/rewards/RewardDraw.h"

// What a shop may offer, from the reward entries: relics in the black market, shop-only units in the allied
// outpost, each entry at most once, shuffled through the rule random source.
class ShopCandidates {
public:
    static constexpr int SHOP_TYPE_RELICS = 0;
    static constexpr int SHOP_TYPE_UNITS = 1;

    // The stored shop type; anything but the two types reads as the black market (logged).
    static int ReadShopType();
    // The stored army: the allied roster or the slot bar, and the allied relics.
    static RewardDraw::Army StoredArmy();
    // Whether `entry` may be offered: the shop's kind, its achievement gate, and in the black market a relic
    // the army lacks that helps one of its unit types. Logs gated-out entries as the battle cards do.
    static bool IsCandidate(const Reward& entry, int shopType, const RewardDraw::Army& army);
    // Every candidate of the reward entries, shuffled.
    static std::vector<Reward> Load(int shopType, const RewardDraw::Army& army);
};
