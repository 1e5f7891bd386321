#pragma once
#include "campaign/rewards/Reward.h"

// What taking a reward does to the stored run, through PlayerRunData: a recruit into the slot bar, an
// upgrade of the stored roster (else of the slot bar), a relic, credits, healing or squad capacity. The next
// battle's planning phase is told of a new unit, upgrade or relic.
class RewardEffect {
public:
    // Healing and credits of the resource cards.
    static constexpr int HEAL_AMOUNT = 3;
    static constexpr int MONEY_AMOUNT = 10;

    // False when the reward changed nothing (an upgrade with no unit of the old type, an unknown relic, a
    // relic already held, an unknown resource); the log says why.
    static bool Apply(const Reward& reward);
};
