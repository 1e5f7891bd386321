#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "meta/Achievement.h"
#include "meta/AchievementId.h"

// The process-wide list of achievements, in the order of the list screen. Gameplay reports progress here.
class AchievementManager {
public:
    using ID = AchievementId;
    static constexpr int32_t ACHIEVEMENT_COUNT = 17;

    static AchievementManager& GetInstance();

    // Null for VOID or a number without an achievement.
    Achievement* GetAchievement(ID key);
    const Achievement* GetAchievement(ID key) const;
    // Unknown identifiers are ignored.
    void AddProgress(ID key, int32_t value);
    void SetProgress(ID key, int32_t value);
    bool IsCompleted(ID key) const;
    bool HasUnlockedThisSession(ID key) const;
    // Completed and announced: what the achievement opens for the unit catalogue and the reward and shop
    // entries. VOID (no achievement needed) is always unlocked.
    bool IsUnlocked(ID key) const;
    bool HasCompletedAnyAchievement() const;
    bool HasUnlockedAchivementThisSession() const;
    // The first achievement in list order with its flag set; null when none.
    Achievement* GetFirstUnlockedAchivementThisSession();
    // In list order.
    std::vector<Achievement*> GetAchievements();
    const std::vector<ID>& GetOrder() const { return order; }
    int32_t GetCompletedCount() const;
    // Clears every flag (the state of a fresh application start; tests).
    void ResetSession();

private:
    AchievementManager();
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    static AchievementManager* instance;
    std::map<ID, std::unique_ptr<Achievement>> achievements;
    std::vector<ID> order;
};
