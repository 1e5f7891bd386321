#pragma once
#include <cstdint>
#include <string>

#include "meta/AchievementId.h"

// The promotion levels 0..5 a run is played at: which achievement opens each level and the badge it shows.
// A level holds the effects of the levels below it; each effect lives where it acts (health and squad
// capacity in PlayerRunData, enemy health in Unit).
class Promotion {
public:
    static constexpr int32_t MIN_LEVEL = 0;
    static constexpr int32_t MAX_LEVEL = 5;

    // `level` brought into 0..5, with a log line when it was outside.
    static int32_t Clamp(int32_t level);
    // The selection screen's badge: "UI/promotions/promotion-<level>".
    static std::string BadgePath(int32_t level);
    // The badge beside the portrait in the run's scenes: none ("UI/void-icon") at level 0.
    static std::string PortraitBadgePath(int32_t level);
    // PROMOTION_<level> opens a level; level 0 needs none (VOID).
    static AchievementId UnlockingAchievement(int32_t level);
    static bool IsUnlocked(int32_t level);
    // The highest level the player may choose now.
    static int32_t HighestUnlocked();
    // The stored level, lowered to the highest unlocked one (and stored so) when the store holds more.
    static int32_t GetChosen();
};
