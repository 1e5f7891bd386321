/*
 * Ties promotion levels to badges and achievements, and settles the level a run is played at. The
 * path and achievement lookups clamp a bad level, while IsUnlocked refuses it, so GetChosen
 * replaces a stored number outside the range.
 */
#include "campaign/generals/Promotion.h"

#include <algorithm>

#include "campaign/PlayerRunData.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"

int32_t Promotion::Clamp(int32_t level) {
    int32_t clamped = std::clamp(level, MIN_LEVEL, MAX_LEVEL);
    if (clamped != level) engine::Log::Info("Promotion " + std::to_string(level) + " read as " + std::to_string(clamped));
    return clamped;
}

std::string Promotion::BadgePath(int32_t level) { return "UI/promotions/promotion-" + std::to_string(Clamp(level)); }

std::string Promotion::PortraitBadgePath(int32_t level) {
    int32_t clamped = Clamp(level);
    return clamped == 0 ? std::string("UI/void-icon") : BadgePath(clamped);
}

AchievementId Promotion::UnlockingAchievement(int32_t level) {
    int32_t clamped = Clamp(level);
    if (clamped == 0) return AchievementId::VOID;
    // Relies on the promotion achievements having consecutive ids: level 3 gives PROMOTION_1 plus
    // 2.
    return static_cast<AchievementId>(static_cast<int32_t>(AchievementId::PROMOTION_1) + clamped - 1);
}

bool Promotion::IsUnlocked(int32_t level) {
    // Tested before UnlockingAchievement, whose clamp would answer for the nearest valid level
    // instead.
    if (level < MIN_LEVEL || level > MAX_LEVEL) return false;
    AchievementId key = UnlockingAchievement(level);
    return key == AchievementId::VOID || AchievementManager::GetInstance().IsCompleted(key);
}

int32_t Promotion::HighestUnlocked() {
    int32_t highest = MIN_LEVEL;
    // Does not stop at a locked level: with 1 and 3 unlocked but not 2, the answer is 3.
    for (int32_t level = MIN_LEVEL + 1; level <= MAX_LEVEL; ++level)
        if (IsUnlocked(level)) highest = level;
    return highest;
}

int32_t Promotion::GetChosen() {
    int32_t stored = PlayerRunData::GetPromotion();
    if (IsUnlocked(stored)) return stored;
    int32_t allowed = HighestUnlocked();
    engine::Log::Info("Promotion " + std::to_string(stored) + " is not unlocked: playing at " + std::to_string(allowed));
    // Written back so that later reads of the stored promotion see the level actually allowed.
    PlayerRunData::SetPromotion(allowed);
    return allowed;
}
