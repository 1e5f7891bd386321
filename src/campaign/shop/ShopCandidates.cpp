/*
 * Filters the reward entries down to what one shop may sell to one army, then shuffles them. Load
 * walks the pool and asks IsCandidate about each entry; StoredArmy supplies the army it is judged
 * against. The result keeps whole entries, so the caller can price and number them without another
 * lookup.
 */
#include "campaign/shop/ShopCandidates.h"

#include <algorithm>
#include <utility>

#include "campaign/PlayerRunData.h"
#include "campaign/rewards/RewardDraw.h"
#include "campaign/rewards/RewardPool.h"
#include "effects/Relic.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {
constexpr int TEAM_ALLY = 1;
}  // namespace

int ShopCandidates::ReadShopType() {
    const int stored = PlayerRunData::GetShopType();
    if (stored == SHOP_TYPE_RELICS || stored == SHOP_TYPE_UNITS) return stored;
    engine::Log::Warning("Stored shop type " + std::to_string(stored) + " is none: the black market opens");
    return SHOP_TYPE_RELICS;
}

RewardDraw::Army ShopCandidates::StoredArmy() {
    RewardDraw::Army army;
    const auto roster = PlayerRunData::GetRoster(TEAM_ALLY);
    // The roster is captured by value because the function object outlives this call. The slot
    // bar, in contrast, is read from the stored run each time the test is made.
    army.hasUnitType = [roster](UnitDescription::units type) {
        return std::any_of(roster.begin(), roster.end(), [&](const UnitPosition& u) { return u.type == type; }) ||
               PlayerRunData::HasUnitInSlots(type);
    };
    army.relics = PlayerRunData::GetRelics(TEAM_ALLY);
    return army;
}

bool ShopCandidates::IsCandidate(const Reward& entry, int shopType, const RewardDraw::Army& army) {
    if (shopType == SHOP_TYPE_UNITS) {
        if (entry.type != Reward::NEW_UNIT || !entry.data || !entry.data->value("isShopOnly", false)) return false;
    } else if (entry.type != Reward::NEW_RELIC) {
        return false;
    }
    // Comes after the kind test, so locked entries are logged only when they belong to this kind
    // of shop.
    if (!RewardDraw::IsUnlocked(entry)) return false;
    if (shopType == SHOP_TYPE_UNITS) return true;
    const Relic* relic = Relic::GetRelic(entry.GetInt("relicId"));
    if (!relic) return false;
    if (std::find(army.relics.begin(), army.relics.end(), relic->id) != army.relics.end()) return false;
    // A relic that lists no unit types is never offered, nor is any relic when the army has no
    // type test set.
    return std::any_of(relic->units.begin(), relic->units.end(),
                       [&](UnitDescription::units t) { return army.hasUnitType && army.hasUnitType(t); });
}

std::vector<Reward> ShopCandidates::Load(int shopType, const RewardDraw::Army& army) {
    if (!Relic::IsInitialized()) Relic::Initialize();
    std::vector<std::pair<float, Reward>> keyed;
    for (const Reward& entry : RewardPool::GetEntries()) {
        // Only the rewards file stocks the shop; the guerilla entries follow it.
        if (entry.uuid > static_cast<int>(RewardPool::RewardsFileCount())) break;
        if (!IsCandidate(entry, shopType, army)) continue;
        // One random value is drawn per accepted entry, so the filter also decides how far the
        // random sequence advances.
        keyed.emplace_back(engine::Random::Value(), entry);
    }
    // Sorting by the random keys is the shuffle: keys 0.7, 0.2 and 0.5 put the second entry first,
    // then the third, then the first. Equal keys keep file order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Reward> out;
    out.reserve(keyed.size());
    for (auto& [key, r] : keyed) out.push_back(std::move(r));
    return out;
}
