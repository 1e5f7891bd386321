/*
 * Runs a shop visit from its draw to its end, with the stored text as the lasting copy of the
 * offers. Open reuses that text when day and shop type match and otherwise draws and stores a new
 * set. Buy updates the visit in memory, stores it again and applies the purchase to the run; Leave
 * deletes the text and moves the run on. Write and Parse must agree on the format, in which an
 * offer's position in the list is its place in the shop.
 */
#include "campaign/shop/ShopVisit.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "campaign/rewards/RewardPool.h"
#include "campaign/shop/ShopCandidates.h"
#include "campaign/shop/ShopPrice.h"
#include "effects/Relic.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace {
constexpr int TEAM_ALLY = 1;
constexpr int MAX_STORED_PRICE = 1000000;


bool ValidIndex(const ShopVisit& v, int index) { return index >= 0 && index < static_cast<int>(v.offers.size()); }

void GiveRelic(const Reward& r) {
    if (!Relic::IsInitialized()) Relic::Initialize();
    // The lookup may give null, for which nothing is stored. A relic already in the list is not
    // added a second time.
    const Relic* relic = Relic::GetRelic(r.GetInt("relicId"));
    if (!relic) return;
    auto relics = PlayerRunData::GetRelics(TEAM_ALLY);
    if (std::find(relics.begin(), relics.end(), relic->id) != relics.end()) return;
    relics.push_back(relic->id);
    PlayerRunData::SetRelics(TEAM_ALLY, relics);
}
}  // namespace

ShopVisit ShopVisit::Draw(int day, int shopType, int promotion, const std::vector<Reward>& candidates) {
    ShopVisit v;
    v.day = day;
    v.shopType = shopType;
    // New places start without a reward and sold out, so those the loop skips need no further
    // work.
    v.offers.resize(OFFER_COUNT);
    const int n = static_cast<int>(candidates.size());
    for (int k = 0; k < OFFER_COUNT; ++k) {
        // With three candidates, places 0 and 1 are filled and place 2 stays sold out; four or
        // more fill all three.
        if (k >= n - 1) continue;
        ShopOffer& o = v.offers[static_cast<size_t>(k)];
        o.reward = candidates[static_cast<size_t>(k)];
        o.price = ShopPrice::Of(o.reward, shopType, promotion);
        o.soldOut = false;
    }
    return v;
}

ShopVisit ShopVisit::Open() {
    const int day = PlayerRunData::GetDay();
    const int shopType = ShopCandidates::ReadShopType();
    if (PlayerRunData::HasShopDraw()) {
        auto stored = Parse(PlayerRunData::GetShopDraw());
        // The shop type is compared as well as the day, since offers of the other shop must not
        // show up here.
        if (stored && stored->day == day && stored->shopType == shopType) return *stored;
        engine::Log::Info("Shop offers drawn anew: the stored ones are not of this visit");
    }
    ShopVisit v = Draw(day, shopType, PlayerRunData::GetPromotion(),
                       ShopCandidates::Load(shopType, ShopCandidates::StoredArmy()));
    // Stored before the visit is returned, so reopening the game finds these offers instead of
    // drawing again.
    PlayerRunData::SetShopDraw(v.Write());
    return v;
}

bool ShopVisit::CanAfford(int index) const {
    if (!ValidIndex(*this, index)) return false;
    const ShopOffer& o = offers[static_cast<size_t>(index)];
    return !o.soldOut && o.HasReward() && PlayerRunData::GetMoney() >= o.price;
}

ShopVisit::BuyResult ShopVisit::Buy(int index) {
    // The refusals all stand before the batch and the first change, so a refused purchase leaves
    // both the visit and the stored run as they were.
    if (!ValidIndex(*this, index)) return BuyResult::SOLD_OUT;
    ShopOffer& o = offers[static_cast<size_t>(index)];
    if (o.soldOut || !o.HasReward()) return BuyResult::SOLD_OUT;
    const int money = PlayerRunData::GetMoney();
    if (money < o.price) return BuyResult::NOT_ENOUGH_CREDITS;
    const bool unit = o.reward.type == Reward::NEW_UNIT;
    if (unit && !PlayerRunData::HasFreeSlot()) {
        engine::Log::Info("Shop: the slot bar is full, the unit is not bought");
        return BuyResult::SLOT_BAR_FULL;
    }
    // Covers everything down to the return, so a purchase is not stored in part, such as credits
    // gone but the place still on sale.
    engine::PlayerPrefs::Batch together;
    // Has to be set before Write, which turns the current offers into text; the other way round,
    // the bought place would be stored as still available.
    o.soldOut = true;
    PlayerRunData::SetShopDraw(Write());
    // Uses the amount read before the price check: 12 credits and a price of 5 leave 7.
    PlayerRunData::SetMoney(money - o.price);
    AchievementManager::GetInstance().AddProgress(AchievementManager::ID::SPEND_RANDO_CREDITS, o.price);
    if (unit)
        PlayerRunData::RecruitUnit(static_cast<UnitDescription::units>(o.reward.GetInt("unitType")));
    else
        GiveRelic(o.reward);
    return BuyResult::BOUGHT;
}

void ShopVisit::Leave() {
    // Groups the three changes, so the run cannot be stored with the offers gone but the day not
    // advanced.
    engine::PlayerPrefs::Batch together;
    PlayerRunData::DeleteShopDraw();
    PlayerRunData::IncrementDay();
    // A game closed on the way out resumes on the map, not in a second visit of the next day.
    PlayerRunData::SetActiveScene(RunFlow::MAP_SCENE);
}

std::string ShopVisit::Write() const {
    nlohmann::json places = nlohmann::json::array();
    for (const ShopOffer& o : offers) {
        if (!o.HasReward()) {
            // The null holds the place open; skipping it would shift later offers forward when the
            // text is read. Bought places still have their reward and are written with "sold" set.
            places.push_back(nullptr);
            continue;
        }
        places.push_back({{"uuid", o.reward.uuid}, {"price", o.price}, {"sold", o.soldOut}});
    }
    return nlohmann::json{{"day", day}, {"type", shopType}, {"offers", places}}.dump();
}

std::optional<ShopVisit> ShopVisit::Parse(const std::string& text) {
    auto root = nlohmann::json::parse(text, nullptr, false);
    // Only a broken frame rejects the whole text. Trouble within a single place is handled in the
    // loop and costs just that place.
    if (root.is_discarded() || !root.is_object() || !root.contains("day") || !root["day"].is_number_integer() ||
        !root.contains("type") || !root["type"].is_number_integer() || !root.contains("offers") ||
        !root["offers"].is_array()) {
        engine::Log::Warning("Stored shop offers cannot be read, drawn anew: " + text.substr(0, 48));
        return std::nullopt;
    }
    ShopVisit v;
    v.day = static_cast<int>(std::clamp<int64_t>(root["day"].get<int64_t>(), 0, 1000000));
    // The limits lie one step outside the two valid types, so a bad value stays bad: 5 becomes 2,
    // which matches no shop, and Open draws anew. Limits of 0 and 1 would have made it an outpost.
    v.shopType = static_cast<int>(std::clamp<int64_t>(root["type"].get<int64_t>(), -1, 2));
    v.offers.resize(OFFER_COUNT);
    const auto& places = root["offers"];
    // Places beyond OFFER_COUNT are ignored, and those the text lacks stay sold out.
    for (size_t k = 0; k < places.size() && k < OFFER_COUNT; ++k) {
        const auto& p = places[k];
        if (p.is_null()) continue;
        const Reward* entry = nullptr;
        if (p.is_object() && p.contains("uuid") && p["uuid"].is_number_integer())
            entry = RewardPool::FindStoredEntry(static_cast<int>(std::clamp<int64_t>(p["uuid"].get<int64_t>(), 0, 1000000)));
        // The number may exist and still belong to another kind of reward, which this shop must
        // not sell.
        const bool fits = entry && (v.shopType == ShopCandidates::SHOP_TYPE_UNITS ? entry->type == Reward::NEW_UNIT
                                                                                  : entry->type == Reward::NEW_RELIC);
        if (!fits || !p.contains("price") || !p["price"].is_number_integer()) {
            engine::Log::Warning("Stored shop offer " + p.dump().substr(0, 48) + " names no offer of this shop: sold out");
            continue;
        }
        ShopOffer& o = v.offers[k];
        o.reward = *entry;
        // The stored price is used rather than a new calculation, because the outpost's haggle is
        // random and would change it on reopening.
        o.price = static_cast<int>(std::clamp<int64_t>(p["price"].get<int64_t>(), ShopPrice::MIN_PRICE, MAX_STORED_PRICE));
        // A missing or odd "sold" value counts as sold, so a damaged text cannot put a bought
        // offer back on sale.
        o.soldOut = !p.contains("sold") || !p["sold"].is_boolean() || p["sold"].get<bool>();
    }
    return v;
}
