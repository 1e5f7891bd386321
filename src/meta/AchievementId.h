/*
 * Gives achievements their numeric keys and a table that turns a key into its name. Progress is
 * not stored under these numbers but under the text id of each achievement.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/IdNames.h"

// Achievement identifiers, in the order of the list screen, and their names.
enum class AchievementId : int32_t {
    // The manager has no achievement for this key, and its IsUnlocked answers true for it.
    VOID = 0,
    REACH_DAY_8 = 1,
    KILL_150_SOLDIERS = 2,
    UPGRADE_3_SHOTGUNS = 3,
    UPGRADE_7_BAZOOKAS = 4,
    UPGRADE_15_TANKS = 5,
    BEAT_FINAL_BOSS = 6,
    UPGRADE_10_SPECIALISTS = 7,
    PROMOTION_1 = 8,
    PROMOTION_2 = 9,
    PROMOTION_3 = 10,
    PROMOTION_4 = 11,
    PROMOTION_5 = 12,
    SPEND_RANDO_CREDITS = 13,
    DEFEAT_SAMURAI_SQUAD = 14,
    PIGGY_BANK = 15,
    PILLS = 16,
    MORALE = 17,
};

// The size is written out, so a new identifier needs both a new row and a higher number here. Too
// many rows fail to compile; too few compile quietly and leave the spare entries as VOID with an
// empty name.
inline constexpr std::array<std::pair<AchievementId, std::string_view>, 18> kAchievementIdNames = {{
    {AchievementId::VOID, "VOID"},
    {AchievementId::REACH_DAY_8, "REACH_DAY_8"},
    {AchievementId::KILL_150_SOLDIERS, "KILL_150_SOLDIERS"},
    {AchievementId::UPGRADE_3_SHOTGUNS, "UPGRADE_3_SHOTGUNS"},
    {AchievementId::UPGRADE_7_BAZOOKAS, "UPGRADE_7_BAZOOKAS"},
    {AchievementId::UPGRADE_15_TANKS, "UPGRADE_15_TANKS"},
    {AchievementId::BEAT_FINAL_BOSS, "BEAT_FINAL_BOSS"},
    {AchievementId::UPGRADE_10_SPECIALISTS, "UPGRADE_10_SPECIALISTS"},
    {AchievementId::PROMOTION_1, "PROMOTION_1"},
    {AchievementId::PROMOTION_2, "PROMOTION_2"},
    {AchievementId::PROMOTION_3, "PROMOTION_3"},
    {AchievementId::PROMOTION_4, "PROMOTION_4"},
    {AchievementId::PROMOTION_5, "PROMOTION_5"},
    {AchievementId::SPEND_RANDO_CREDITS, "SPEND_RANDO_CREDITS"},
    {AchievementId::DEFEAT_SAMURAI_SQUAD, "DEFEAT_SAMURAI_SQUAD"},
    {AchievementId::PIGGY_BANK, "PIGGY_BANK"},
    {AchievementId::PILLS, "PILLS"},
    {AchievementId::MORALE, "MORALE"},
}};

// "UNKNOWN" for a number without a name.
constexpr std::string_view AchievementIdName(AchievementId id) { return engine::NameOf(kAchievementIdNames, id); }
