#pragma once
#include <cstdint>
#include <string>

#include "platform/Resources.h"

// One long-term goal. Its counter lives in the preference store under "achievement." + id and only grows;
// crossing the target during this run of the application raises a flag that the unlock screen clears.
class Achievement {
public:
    std::string id;            // key suffix in the store
    std::string title;         // headline of the unlock screen
    std::string instructions;  // what to do
    std::string type;          // "General", "Unit", "Relic" or "Promotion"
    int32_t target = 1;
    std::string spritePath;
    engine::SpritePtr sprite;  // loaded on first GetSprite()
    // What completing it opens, read with `type`: a general index, a unit type number, a relic identifier or a
    // promotion level.
    int32_t unlocks = 0;
    bool hasUnlockedThisSession = false;

    static constexpr const char* KEY_PREFIX = "achievement.";

    Achievement(std::string id_, std::string title_, std::string instructions_, std::string type_, int32_t target_,
                std::string spritePath_, int32_t unlocks_);

    std::string GetKey() const { return KEY_PREFIX + id; }
    int32_t GetProgress() const;
    bool IsCompleted() const;
    // Stores `progress` when it is above the counter (counters never go down) and raises the flag when the
    // counter crosses the target.
    void SetProgress(int32_t progress);
    void AddProgress(int32_t progress);
    void ProcessUnlock();  // clears the flag once the unlock was announced
    bool HasUnlockedThisSession() const { return hasUnlockedThisSession; }
    // Counter over target in [0, 1] (the list's progress bar and the locked general's gauge).
    float GetProgressFraction() const;
    engine::SpritePtr GetSprite();
};
