/*
 * Gives each status effect kind a fixed number and a text name. The enum and the table list the
 * same kinds, and StatusKindName looks a kind up in the table, so a new kind needs an entry in
 * both.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/IdNames.h"

// Status effect kinds (at most one effect of each kind sits on a unit) and their names.
enum class StatusKind : int32_t {
    // The kind of a default-built StatusEffect, whose type is value-initialised to 0.
    VOID = 0,
    BURN = 1,
    STUN = 2,
    SOCIAL_BOUNDS = 3,
    LONE_WOLF = 4,
    PROTECTED = 5,
    GHOST = 6,
    HOTHEAD = 7,
    LEADERSHIP = 8,
    AMBUSH = 9,
    BERZERK = 10,
    COWARD = 11,
    SNAIL = 12,
    DODGE = 13,
    GRENADE = 14,
    FIRE_IMMUNE = 15,
    LAST_STAND = 16,
    REFLECT = 17,
    PLIERS = 18,
    KNIFE = 19,
    FLASHBANG = 20,
    TOUGH = 21,
    BATTERY = 22,
    // The highest number: 0 to 23 makes the 24 that the table's size and
    // StatusEffect::EFFECT_COUNT state, so both grow with a new kind.
    HOLD = 23,
};

// With too few rows the array still compiles, the rest being filled with VOID and an empty name;
// too many are an error.
inline constexpr std::array<std::pair<StatusKind, std::string_view>, 24> kStatusKindNames = {{
    {StatusKind::VOID, "VOID"},
    {StatusKind::BURN, "BURN"},
    {StatusKind::STUN, "STUN"},
    {StatusKind::SOCIAL_BOUNDS, "SOCIAL_BOUNDS"},
    {StatusKind::LONE_WOLF, "LONE_WOLF"},
    {StatusKind::PROTECTED, "PROTECTED"},
    {StatusKind::GHOST, "GHOST"},
    {StatusKind::HOTHEAD, "HOTHEAD"},
    {StatusKind::LEADERSHIP, "LEADERSHIP"},
    {StatusKind::AMBUSH, "AMBUSH"},
    {StatusKind::BERZERK, "BERZERK"},
    {StatusKind::COWARD, "COWARD"},
    {StatusKind::SNAIL, "SNAIL"},
    {StatusKind::DODGE, "DODGE"},
    {StatusKind::GRENADE, "GRENADE"},
    {StatusKind::FIRE_IMMUNE, "FIRE_IMMUNE"},
    {StatusKind::LAST_STAND, "LAST_STAND"},
    {StatusKind::REFLECT, "REFLECT"},
    {StatusKind::PLIERS, "PLIERS"},
    {StatusKind::KNIFE, "KNIFE"},
    {StatusKind::FLASHBANG, "FLASHBANG"},
    {StatusKind::TOUGH, "TOUGH"},
    {StatusKind::BATTERY, "BATTERY"},
    {StatusKind::HOLD, "HOLD"},
}};

// "UNKNOWN" for a number without a name.
constexpr std::string_view StatusKindName(StatusKind id) { return engine::NameOf(kStatusKindNames, id); }
