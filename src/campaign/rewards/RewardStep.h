#pragma once
#include <optional>
#include <vector>

#include "campaign/rewards/Reward.h"

// The reward screen of a won battle as a step of the run: its cards and what the battle cost are stored the
// moment the battle is won, so a game killed on that screen opens it again with the same cards instead of
// fighting (and paying for) the battle a second time. Taking the reward ends the step.
class RewardStep {
public:
    struct Pending {
        std::vector<Reward> cards;  // in card order; entries the data no longer has are left out
        bool squadFell = false;     // no allied unit survived
        int generalPaid = 0;        // health the general lost in the battle
    };

    // Stores the step (one write).
    static void Begin(const Pending& step);
    static bool IsPending();
    // The stored step; a stored text that cannot be read gives a step with no cards (logged), so the run
    // still goes on from the reward screen.
    static std::optional<Pending> Read();
    // Applies `chosen` (none: nothing to take) and ends the step, written together.
    static void Finish(const Reward* chosen);
};
