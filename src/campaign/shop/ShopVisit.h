#pragma once
#include <optional>
#include <string>
#include <vector>

#include "campaign/rewards/Reward.h"
#include "campaign/rewards/RewardDraw.h"

// One offer of a shop: a reward at a price, or a sold-out place (bought, or nothing to offer there).
struct ShopOffer {
    bool HasReward() const { return reward.data != nullptr; }
    Reward reward;
    int price = 0;
    bool soldOut = true;
};

// A visit to the black market or the allied outpost as a step of the run. The offers are drawn when the
// visit begins and stored with it, bought places included, so a game closed in the shop reopens the same
// offers at the same prices: nothing is paid twice, nothing bought is offered again, and closing the game
// does not draw new offers. Leaving ends the visit and the day.
class ShopVisit {
public:
    static constexpr int OFFER_COUNT = 3;
    enum class BuyResult { BOUGHT, SOLD_OUT, NOT_ENOUGH_CREDITS, SLOT_BAR_FULL };

    int day = 1;
    int shopType = 0;
    std::vector<ShopOffer> offers;  // always OFFER_COUNT places

    // The offers for `candidates` (shuffled already): place k shows candidate k while k < n - 1, so the last
    // candidate is never offered and fewer than two candidates leave every place sold out.
    static ShopVisit Draw(int day, int shopType, int promotion, const std::vector<Reward>& candidates);
    // The stored visit when it is today's in this shop type; else a new draw from the stored run, stored now.
    static ShopVisit Open();

    // Buys place `index` for the stored run: the credits, the relic or the recruit and the spending
    // achievement are written together with the sold-out place. Refused without a change when the place is
    // sold out, the credits fall short or a unit would find the slot bar full.
    BuyResult Buy(int index);
    // Whether the stored credits pay for place `index` (false for a sold-out one).
    bool CanAfford(int index) const;
    // Ends the visit: the day advances and the run resumes on the map, written together.
    static void Leave();

    std::string Write() const;
    // A stored visit; null when the text cannot be read. Places naming entries the data lacks are sold out.
    static std::optional<ShopVisit> Parse(const std::string& text);
};
