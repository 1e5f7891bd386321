#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "campaign/rewards/Reward.h"

// Draws the cards of a won battle from a pool: only entries of the promised kind that fit the army, one
// card per entry, resources when nothing fits. Every draw goes through the rule random source.
class RewardDraw {
public:
    struct Army {
        // The stored roster or the slot bar holds a unit of the type.
        std::function<bool(UnitDescription::units)> hasUnitType;
        std::vector<RelicId> relics;
    };

    // The stored promise as a reward kind; anything else stored reads as a new unit (logged).
    static std::string PromisedKind(const std::string& stored);
    // 3 cards, 2 from promotion 5 on.
    static int GetRewardCount(int promotion);
    // Whether `entry` may go on a card next to `shown` (see the class note); logs gated-out entries.
    // False while the entry's unlocking achievement is not completed, or was completed only in this session
    // (announced first, it joins from the next start on).
    static bool IsUnlocked(const Reward& entry);
    static bool IsEligible(const Reward& entry, const std::string& promised, const Army& army,
                           const std::vector<Reward>& shown);
    // One card; false when not even a resource is left (the log says so).
    static bool DrawOne(const std::vector<Reward>& pool, const std::string& promised, const Army& army,
                        const std::vector<Reward>& shown, Reward& out);
    // Up to `count` cards; fewer when the pool runs dry.
    static std::vector<Reward> Draw(const std::vector<Reward>& pool, const std::string& promised, const Army& army,
                                    int count);
};
