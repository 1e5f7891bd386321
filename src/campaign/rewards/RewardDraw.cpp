/*
 * Chooses the reward cards offered together, all of the promised kind as long as the pool has
 * fitting ones and pickups after that. Draw calls DrawOne once per card and passes the cards so
 * far, so that no entry appears twice. DrawOne filters the pool through IsEligible, which weighs
 * the gate, the kind and the player's army, and picks evenly among what remains.
 */
#include "campaign/rewards/RewardDraw.h"

#include <algorithm>

#include "effects/Relic.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {
// Copies of an entry share its uuid, so showing one of them rules out the rest.
bool IsShown(const Reward& entry, const std::vector<Reward>& shown) {
    return std::any_of(shown.begin(), shown.end(), [&](const Reward& r) { return r.uuid == entry.uuid; });
}

UnitDescription::units TypeOf(const Reward& r, const char* field) {
    return static_cast<UnitDescription::units>(r.GetInt(field));
}
}  // namespace

std::string RewardDraw::PromisedKind(const std::string& stored) {
    // Kinds such as "HEAL" or "MONEY" exist in Reward but cannot be promised, so they also end up
    // as a new unit.
    for (const char* kind : {Reward::NEW_UNIT, Reward::UPGRADE_UNIT, Reward::NEW_RELIC, Reward::PICKUP})
        if (stored == kind) return stored;
    engine::Log::Warning("Stored reward kind \"" + stored.substr(0, 32) + "\" is none: a new unit is drawn");
    return Reward::NEW_UNIT;
}

int RewardDraw::GetRewardCount(int promotion) { return promotion < 5 ? 3 : 2; }

bool RewardDraw::IsUnlocked(const Reward& entry) {
    if (!entry.Has("achievement")) return true;
    const int gate = entry.GetInt("achievement");
    auto& achievements = AchievementManager::GetInstance();
    const auto id = static_cast<AchievementManager::ID>(gate);
    // An achievement completed in the current session does not open its reward yet; the entry
    // stays out until a later session.
    if (achievements.IsCompleted(id) && !achievements.HasUnlockedThisSession(id)) return true;
    engine::Log::Info("Exclude reward due to achievement " + std::to_string(gate));
    return false;
}

bool RewardDraw::IsEligible(const Reward& entry, const std::string& promised, const Army& army,
                            const std::vector<Reward>& shown) {
    if (IsShown(entry, shown)) return false;
    if (!IsUnlocked(entry)) return false;
    if (entry.type != promised) return false;
    // Without a hasUnitType callback the army counts as having no unit, which rules out each
    // upgrade and relic.
    auto has = [&](UnitDescription::units t) { return army.hasUnitType && army.hasUnitType(t); };
    if (entry.type == Reward::UPGRADE_UNIT) return has(TypeOf(entry, "fromUnitType"));
    if (entry.type == Reward::NEW_RELIC) {
        const int id = entry.GetInt("relicId");
        const Relic* relic = Relic::GetRelic(id);
        if (!relic) return false;
        if (std::find(army.relics.begin(), army.relics.end(), relic->id) != army.relics.end()) return false;
        // A relic is offered when the army has at least one of the unit types it lists; one with
        // an empty list is never offered.
        return std::any_of(relic->units.begin(), relic->units.end(), has);
    }
    return true;
}

bool RewardDraw::DrawOne(const std::vector<Reward>& pool, const std::string& promised, const Army& army,
                         const std::vector<Reward>& shown, Reward& out) {
    std::vector<const Reward*> eligible;
    for (const Reward& entry : pool) {
        if (!IsEligible(entry, promised, army, shown)) continue;
        engine::Log::Info("Available reward" + entry.type);
        // Each copy in the pool is added separately and so acts as a weight: an entry with three
        // copies beside one with a single copy is drawn three times in four.
        eligible.push_back(&entry);
    }
    if (eligible.empty()) {
        // Nothing of the promised kind fits: resources, with no gate.
        for (const Reward& entry : pool)
            if (entry.type == Reward::PICKUP && !IsShown(entry, shown)) eligible.push_back(&entry);
    }
    if (eligible.empty()) {
        engine::Log::Warning("No reward left to draw for a card: the card stays hidden");
        return false;
    }
    // `out` is assigned on success alone; when false is returned it is left as it was.
    out = *eligible[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())))];
    return true;
}

std::vector<Reward> RewardDraw::Draw(const std::vector<Reward>& pool, const std::string& promised, const Army& army,
                                     int count) {
    std::vector<Reward> cards;
    for (int i = 0; i < count; ++i) {
        Reward r;
        // Stopping is enough, because the shown cards only grow and a further try would find
        // nothing either. The result may hold fewer than `count` cards, or none.
        if (!DrawOne(pool, promised, army, cards, r)) break;
        cards.push_back(std::move(r));
    }
    return cards;
}
