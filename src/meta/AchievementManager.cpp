/*
 * Builds the achievements from a fixed table and answers questions about them by key. A map owns
 * the objects for lookup, while order keeps the keys in table order for listing and for finding
 * the first match. Progress calls are passed on to the Achievement, which stores its counter; the
 * session flags live only in the objects and are lost when the program ends.
 */
#include "meta/AchievementManager.h"

#include <string>

#include "platform/Log.h"

// Null until the first GetInstance call, so code that reads this pointer directly must allow for
// that.
AchievementManager* AchievementManager::instance = nullptr;

namespace {
// One achievement's fixed data. Its id is part of the preference key, so changing it leaves the
// saved counter behind and starts again from zero.
struct Row {
    AchievementManager::ID key;
    const char* id;
    const char* title;
    const char* type;
    int32_t target;
    const char* sprite;
    const char* instructions;
    int32_t unlocks;  // general index, unit type, relic identifier or promotion level
};

constexpr const char* kGeneral = "Unlocked new general";
constexpr const char* kUnit = "Unlocked new unit";
constexpr const char* kRelic = "Unlocked new relic";
constexpr const char* kPromotion = "Unlocked a new challenge";

using A = AchievementManager::ID;
// In list order; the order is also what "first unlocked this session" means.
const Row kTable[] = {
    {A::REACH_DAY_8, "reach_day_8", kGeneral, "General", 8, "UI/generals/general-gwen", "Reach day 8", 1},
    {A::KILL_150_SOLDIERS, "kill_150_soldiers", kGeneral, "General", 150, "UI/generals/general-kazy",
     "Destroy 150 enemy soldiers", 2},
    {A::SPEND_RANDO_CREDITS, "spend_gold", kGeneral, "General", 350, "UI/generals/general-rando",
     "Spend 350 credits in shops", 3},
    {A::DEFEAT_SAMURAI_SQUAD, "defeat_samurai_squad", kGeneral, "General", 1, "UI/generals/general-naomi",
     "Defeat the guerilla squad", 4},
    {A::UPGRADE_3_SHOTGUNS, "upgrade_3_shotguns", kUnit, "Unit", 3, "Sprites/units/machinegun-ally",
     "Upgrade 3 shotguns", 14},
    {A::UPGRADE_7_BAZOOKAS, "upgrade_7_bazookas", kUnit, "Unit", 7, "Sprites/units/grenadier-ally",
     "Upgrade 7 bazookas", 24},
    {A::UPGRADE_15_TANKS, "upgrade_15_tanks", kUnit, "Unit", 15, "Sprites/units/firetank-ally", "Upgrade 15 tanks",
     23},
    {A::BEAT_FINAL_BOSS, "beat_final_boss", kUnit, "Unit", 1, "Sprites/units/specialist-ally", "Beat the campaign",
     25},
    {A::UPGRADE_10_SPECIALISTS, "upgrade_10_specialists", kUnit, "Unit", 10, "Sprites/units/flak-ally",
     "Upgrade 10 specialists", 26},
    {A::PIGGY_BANK, "piggy_bank", kRelic, "Relic", 1, "UI/relics/piggy-bank", "Have 100+ credits at the same time",
     52},
    {A::PILLS, "pills", kRelic, "Relic", 1, "UI/relics/pills", "Win a battle without losing units after day 7", 49},
    {A::MORALE, "morale", kRelic, "Relic", 1, "UI/relics/high-morale", "Reach day 21 without losing any battles", 53},
    {A::PROMOTION_1, "promotion_1", kPromotion, "Promotion", 1, "UI/promotions/promotion-1", "Beat the campaign", 1},
    {A::PROMOTION_2, "promotion_2", kPromotion, "Promotion", 1, "UI/promotions/promotion-2",
     "Beat the campaign on promotion 1", 2},
    {A::PROMOTION_3, "promotion_3", kPromotion, "Promotion", 1, "UI/promotions/promotion-3",
     "Beat the campaign on promotion 2", 3},
    {A::PROMOTION_4, "promotion_4", kPromotion, "Promotion", 1, "UI/promotions/promotion-4",
     "Beat the campaign on promotion 3", 4},
    {A::PROMOTION_5, "promotion_5", kPromotion, "Promotion", 1, "UI/promotions/promotion-5",
     "Beat the campaign on promotion 4", 5},
};
}  // namespace

// The map and order must stay in step: later loops call at() for each key in order, and at()
// throws on a missing one. A key listed twice in the table would replace the first object and
// appear twice in lists and counts.
AchievementManager::AchievementManager() {
    for (const Row& r : kTable) {
        achievements[r.key] =
            std::make_unique<Achievement>(r.id, r.title, r.instructions, r.type, r.target, r.sprite, r.unlocks);
        order.push_back(r.key);
    }
}

AchievementManager& AchievementManager::GetInstance() {
    // Made once; the constructor is private, so nothing else can make a second manager.
    static AchievementManager manager;
    instance = &manager;
    return manager;
}

// The manager keeps ownership of the result; VOID and other keys without a table row give null.
Achievement* AchievementManager::GetAchievement(ID key) {
    auto it = achievements.find(key);
    return it == achievements.end() ? nullptr : it->second.get();
}

const Achievement* AchievementManager::GetAchievement(ID key) const {
    auto it = achievements.find(key);
    return it == achievements.end() ? nullptr : it->second.get();
}

// Adds to the counter, where SetProgress names a new level: with 5 stored, AddProgress of 3 makes
// 8, while SetProgress of 3 leaves 5.
void AchievementManager::AddProgress(ID key, int32_t value) {
    if (Achievement* a = GetAchievement(key)) a->AddProgress(value);
    else engine::Log::Warning("AchievementManager: no achievement " + std::to_string(static_cast<int32_t>(key)));
}

void AchievementManager::SetProgress(ID key, int32_t value) {
    if (Achievement* a = GetAchievement(key)) a->SetProgress(value);
    else engine::Log::Warning("AchievementManager: no achievement " + std::to_string(static_cast<int32_t>(key)));
}

// An unknown key simply reads as not completed, without the warning the progress calls log.
bool AchievementManager::IsCompleted(ID key) const {
    const Achievement* a = GetAchievement(key);
    return a && a->IsCompleted();
}

bool AchievementManager::HasUnlockedThisSession(ID key) const {
    const Achievement* a = GetAchievement(key);
    return a && a->HasUnlockedThisSession();
}

// Stricter than IsCompleted: an achievement finished in this session stays locked here until
// ProcessUnlock or ResetSession clears its flag. After a restart the flag is false again, so a
// stored completion counts at once.
bool AchievementManager::IsUnlocked(ID key) const {
    if (key == ID::VOID) return true;
    const Achievement* a = GetAchievement(key);
    return a && a->IsCompleted() && !a->HasUnlockedThisSession();
}

bool AchievementManager::HasCompletedAnyAchievement() const {
    for (ID key : order)
        if (achievements.at(key)->IsCompleted()) return true;
    return false;
}

bool AchievementManager::HasUnlockedAchivementThisSession() const {
    for (ID key : order)
        if (achievements.at(key)->HasUnlockedThisSession()) return true;
    return false;
}

// First in table order, not in time: if MORALE is completed before PILLS, PILLS is still returned.
// Clear that one's flag and call again to get the next; null means no flag is left.
Achievement* AchievementManager::GetFirstUnlockedAchivementThisSession() {
    for (ID key : order)
        if (achievements.at(key)->HasUnlockedThisSession()) return achievements.at(key).get();
    return nullptr;
}

// The pointers lead to the manager's own objects, so callers must not delete them, and changes
// made through them show up here.
std::vector<Achievement*> AchievementManager::GetAchievements() {
    std::vector<Achievement*> out;
    out.reserve(order.size());
    for (ID key : order) out.push_back(achievements.at(key).get());
    return out;
}

int32_t AchievementManager::GetCompletedCount() const {
    int32_t n = 0;
    for (ID key : order)
        if (achievements.at(key)->IsCompleted()) ++n;
    return n;
}

// Clears only the flags; stored counters stay. Achievements completed this session become unlocked
// by this.
void AchievementManager::ResetSession() {
    for (auto& [key, a] : achievements) a->ProcessUnlock();
}
