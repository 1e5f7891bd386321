// The shop as a step of the run: which entries it may offer, how many places it fills, its prices, buying
// (credits, refusals, what is given) and a game closed in the shop.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "campaign/PlayerRunData.h"
#include "campaign/map/CampaignMap.h"
#include "campaign/rewards/RewardPool.h"
#include "campaign/shop/ShopCandidates.h"
#include "campaign/shop/ShopPrice.h"
#include "campaign/shop/ShopVisit.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "meta/Achievement.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using engine::PlayerPrefs;
using Units = UnitDescription::units;
constexpr int RELICS = ShopCandidates::SHOP_TYPE_RELICS;
constexpr int UNITS = ShopCandidates::SHOP_TYPE_UNITS;

namespace {

Reward Make(const std::string& json, int uuid = 1) {
    Reward r;
    r.data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(json));
    r.type = r.data->at("type").get<std::string>();
    r.uuid = uuid;
    return r;
}

RewardDraw::Army ArmyOf(std::set<Units> types, std::vector<RelicId> relics = {}) {
    RewardDraw::Army army;
    army.hasUnitType = [types](Units t) { return types.count(t) > 0; };
    army.relics = std::move(relics);
    return army;
}

class ShopVisitTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        RewardPool::Reset();
        if (!Relic::IsInitialized()) Relic::Initialize();
    }
    void TearDown() override {
        RewardPool::Reset();
        StoreFixture::TearDown();
    }
    // A run on `day` with `money` credits and a slot bar of soldiers.
    static void StoreRun(int day, int money, int shopType) {
        PlayerRunData::SetDay(day);
        PlayerRunData::SetMoney(money);
        PlayerRunData::SetShopType(shopType);
        PlayerRunData::SetSlots({Units::SOLDIER, Units::SOLDIER, Units::SHOTGUN});
        PlayerRunData::SetRelics(1, {});
    }
    static std::vector<Reward> Candidates(int n) {
        std::vector<Reward> out;
        for (int i = 0; i < n; ++i) out.push_back(Make(R"({"type": "NEW_RELIC", "relicId": 1, "price": 5})", i + 1));
        return out;
    }
    static int Spent() {
        return AchievementManager::GetInstance().GetAchievement(AchievementManager::ID::SPEND_RANDO_CREDITS)->GetProgress();
    }
};

TEST_F(ShopVisitTest, TheLastCandidateIsNeverOfferedSoFewerThanTwoLeaveEveryPlaceSoldOut) {
    struct Case {
        int candidates;
        std::vector<bool> shown;
    };
    for (const Case& c : std::vector<Case>{{6, {true, true, true}},
                                           {4, {true, true, true}},
                                           {3, {true, true, false}},
                                           {2, {true, false, false}},
                                           {1, {false, false, false}},
                                           {0, {false, false, false}}}) {
        SCOPED_TRACE(c.candidates);
        const std::vector<Reward> candidates = Candidates(c.candidates);
        const ShopVisit v = ShopVisit::Draw(3, RELICS, 0, candidates);
        ASSERT_EQ(v.offers.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(!v.offers[k].soldOut, c.shown[k]) << "place " << k;
            EXPECT_EQ(v.offers[k].HasReward(), c.shown[k]) << "place " << k;
            if (c.shown[k]) {
                EXPECT_EQ(v.offers[k].reward.uuid, candidates[k].uuid) << "in the shuffled order";
            }
        }
    }
}

TEST_F(ShopVisitTest, PricesByShopTypeAndPromotionNeverBelowOne) {
    struct Case {
        int price, shopType, promotion, low, high;
    };
    for (const Case& c : std::vector<Case>{{5, RELICS, 0, 5, 5},
                                           {5, RELICS, 1, 8, 8},
                                           {5, RELICS, 2, 8, 8},
                                           {5, RELICS, 5, 8, 8},
                                           {5, UNITS, 0, 3, 7},
                                           {5, UNITS, 1, 5, 9},
                                           {5, UNITS, 4, 5, 9},
                                           {0, RELICS, 0, 1, 1},   // clamped up
                                           {1, UNITS, 0, 1, 3},    // -1 and 0 become 1
                                           {0, UNITS, 0, 1, 2}}) {
        SCOPED_TRACE(std::to_string(c.price) + " type " + std::to_string(c.shopType) + " promotion " +
                     std::to_string(c.promotion));
        const Reward r = Make(R"({"type": "NEW_UNIT", "unitType": 1, "price": )" + std::to_string(c.price) + "}");
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(ShopPrice::Of(r, c.shopType, c.promotion));
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
        if (c.price >= 2) {
            EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "every price is drawn";
        }
    }
}

TEST_F(ShopVisitTest, TheBlackMarketOffersOnlyRelicsTheArmyLacksAndCanUse) {
    const auto army = ArmyOf({Units::SOLDIER}, {RelicId::REAPER});
    const auto candidates = ShopCandidates::Load(RELICS, army);
    ASSERT_GE(candidates.size(), 2u) << "a rifleman army has relics to buy";
    std::set<int> uuids;
    for (const Reward& r : candidates) {
        EXPECT_EQ(r.type, Reward::NEW_RELIC);
        EXPECT_TRUE(uuids.insert(r.uuid).second) << "each entry at most once";
        const Relic* relic = Relic::GetRelic(r.GetInt("relicId"));
        ASSERT_NE(relic, nullptr);
        EXPECT_NE(relic->id, RelicId::REAPER) << "owned";
        EXPECT_NE(std::find(relic->units.begin(), relic->units.end(), Units::SOLDIER), relic->units.end())
            << relic->name << " helps no rifleman";
    }
    // An army no relic fits gets an empty black market.
    EXPECT_TRUE(ShopCandidates::Load(RELICS, ArmyOf({})).empty());
}

TEST_F(ShopVisitTest, TheOutpostOffersShopOnlyUnitsAndBothShopsKeepAchievementGates) {
    const auto candidates = ShopCandidates::Load(UNITS, ArmyOf({}));
    ASSERT_GE(candidates.size(), 4u) << "three places to fill and one never offered";
    for (const Reward& r : candidates) {
        EXPECT_EQ(r.type, Reward::NEW_UNIT);
        EXPECT_TRUE(r.data->value("isShopOnly", false)) << r.uuid;
    }
    const Reward gated = Make(R"({"type": "NEW_RELIC", "relicId": 1, "price": 5, "achievement": 15})");
    EXPECT_FALSE(ShopCandidates::IsCandidate(gated, RELICS, ArmyOf({Units::SOLDIER, Units::SHOTGUN})));
    EXPECT_TRUE(engine::Log::Contains("Exclude reward due to achievement 15"));
    const Reward battleUnit = Make(R"({"type": "NEW_UNIT", "unitType": 1, "price": 5})");
    EXPECT_FALSE(ShopCandidates::IsCandidate(battleUnit, UNITS, ArmyOf({}))) << "not shop-only";
}

TEST_F(ShopVisitTest, AStoredShopTypeOtherThanTheTwoReadsAsTheBlackMarket) {
    for (int stored : {0, 1, 2, -1, 99}) {
        PlayerRunData::SetShopType(stored);
        EXPECT_EQ(ShopCandidates::ReadShopType(), stored == 1 ? UNITS : RELICS) << stored;
    }
    EXPECT_TRUE(engine::Log::Contains("Stored shop type 99 is none"));
}

TEST_F(ShopVisitTest, BuyingForExactlyTheCreditsLeftLeavesNoneAndGivesTheRelic) {
    StoreRun(4, 8, RELICS);
    ShopVisit v = ShopVisit::Draw(4, RELICS, 0, Candidates(4));
    v.offers[0].price = 8;
    v.offers[0].reward = Make(R"({"type": "NEW_RELIC", "relicId": 1, "price": 8})", 11);
    v.offers[1].price = 1;
    v.offers[2].price = 3;
    PlayerRunData::SetShopDraw(v.Write());
    ASSERT_TRUE(v.CanAfford(0));
    EXPECT_EQ(v.Buy(0), ShopVisit::BuyResult::BOUGHT);
    EXPECT_EQ(PlayerRunData::GetMoney(), 0);
    EXPECT_EQ(Spent(), 8);
    EXPECT_EQ(PlayerRunData::GetRelics(1), std::vector<RelicId>{static_cast<RelicId>(1)});
    EXPECT_TRUE(v.offers[0].soldOut);
    for (int k : {1, 2}) {
        EXPECT_FALSE(v.CanAfford(k)) << "costs 1 or more";
        EXPECT_EQ(v.Buy(k), ShopVisit::BuyResult::NOT_ENOUGH_CREDITS);
    }
    EXPECT_EQ(v.Buy(0), ShopVisit::BuyResult::SOLD_OUT) << "a second tap buys nothing";
    EXPECT_EQ(PlayerRunData::GetMoney(), 0);
    EXPECT_EQ(Spent(), 8);
}

TEST_F(ShopVisitTest, AUnitIsNotBoughtIntoAFullSlotBarAndTheCreditsAreKept) {
    StoreRun(4, 20, UNITS);
    const std::vector<Units> full(PlayerRunData::SLOT_BAR_SLOTS, Units::SOLDIER);
    PlayerRunData::SetSlots(full);
    std::vector<Reward> units;
    for (int i = 0; i < 4; ++i) units.push_back(Make(R"({"type": "NEW_UNIT", "unitType": 2, "price": 5})", i + 1));
    ShopVisit v = ShopVisit::Draw(4, UNITS, 0, units);
    EXPECT_EQ(v.Buy(0), ShopVisit::BuyResult::SLOT_BAR_FULL);
    EXPECT_EQ(PlayerRunData::GetMoney(), 20);
    EXPECT_EQ(PlayerRunData::GetSlots(), full);
    EXPECT_FALSE(v.offers[0].soldOut);

    // One empty slot (saved as an empty place) takes the recruit.
    std::vector<Units> roomy = full;
    roomy.back() = Units::VOID;
    PlayerRunData::SetSlots(roomy);
    const int price = v.offers[0].price;
    EXPECT_EQ(v.Buy(0), ShopVisit::BuyResult::BOUGHT);
    EXPECT_EQ(PlayerRunData::GetMoney(), 20 - price);
    EXPECT_TRUE(PlayerRunData::HasUnitInSlots(Units::SHOTGUN));
}

TEST_F(ShopVisitTest, AGameClosedInTheShopReopensTheSameOffersWithNothingPaidTwice) {
    StoreRun(5, 30, UNITS);
    ShopVisit first = ShopVisit::Open();
    ASSERT_TRUE(PlayerRunData::HasShopDraw());
    ASSERT_FALSE(first.offers[0].soldOut);
    const int price = first.offers[0].price;
    ASSERT_EQ(first.Buy(0), ShopVisit::BuyResult::BOUGHT);
    const std::string slots = PlayerPrefs::GetString("PlayerUnitSlots");

    // Killed here; continued from the menu, the shop opens again.
    ShopVisit again = ShopVisit::Open();
    ASSERT_EQ(again.offers.size(), first.offers.size());
    for (size_t k = 0; k < again.offers.size(); ++k) {
        EXPECT_EQ(again.offers[k].reward.uuid, first.offers[k].reward.uuid) << k;
        EXPECT_EQ(again.offers[k].price, first.offers[k].price) << k;
        EXPECT_EQ(again.offers[k].soldOut, first.offers[k].soldOut) << k;
    }
    EXPECT_EQ(again.Buy(0), ShopVisit::BuyResult::SOLD_OUT);
    EXPECT_EQ(PlayerRunData::GetMoney(), 30 - price);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots"), slots);

    // Leaving ends the visit: the next day's shop draws its own offers.
    ShopVisit::Leave();
    EXPECT_EQ(PlayerRunData::GetDay(), 6);
    EXPECT_EQ(PlayerRunData::GetActiveScene(), "MapScene");
    EXPECT_FALSE(PlayerRunData::HasShopDraw());
    EXPECT_FALSE(ShopVisit::Open().offers[0].soldOut);
}

TEST_F(ShopVisitTest, StoredOffersThatCannotBeTrustedAreMended) {
    StoreRun(5, 30, RELICS);
    struct Case {
        const char* stored;
        bool anew;  // drawn again rather than read
    };
    for (const Case& c : std::vector<Case>{{"not json", true},
                                           {R"({"day": 4, "type": 0, "offers": []})", true},  // yesterday's
                                           {R"({"day": 5, "type": 1, "offers": []})", true},  // the other shop
                                           {R"({"day": 5, "type": 0, "offers": "x"})", true},
                                           {R"({"day": 5, "type": 0, "offers": [{"uuid": 11, "price": -4, "sold": false}, {"uuid": 1, "price": 3}, {"uuid": 9999}]})", false}}) {
        SCOPED_TRACE(c.stored);
        PlayerRunData::SetShopDraw(c.stored);
        const ShopVisit v = ShopVisit::Open();
        EXPECT_EQ(v.day, 5);
        ASSERT_EQ(v.offers.size(), 3u);
        if (c.anew) continue;
        EXPECT_EQ(v.offers[0].price, 1) << "a price below one reads as one";
        EXPECT_FALSE(v.offers[0].soldOut);
        EXPECT_TRUE(v.offers[1].soldOut) << "a unit is no black-market offer";
        EXPECT_TRUE(v.offers[2].soldOut) << "no such entry";
    }
}

}  // namespace

namespace {

TEST_F(ShopVisitTest, EnteringAShopNodeStoresItsShopType) {
    struct Case {
        const char* type;
        int stored;  // ShopType after entering, from 7
    };
    for (const Case& c : std::vector<Case>{{"SHOP", RELICS}, {"OUTPOST", UNITS}, {"EVENT", 7}, {"SOLDIER", 7}}) {
        SCOPED_TRACE(c.type);
        PlayerRunData::SetShopType(7);
        MapChoice choice;
        choice.node = MapNodeData(5, 1, c.type);
        CampaignMap::Enter(choice);
        EXPECT_EQ(PlayerRunData::GetShopType(), c.stored);
    }
}

}  // namespace
