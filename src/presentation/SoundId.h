/*
 * Gives the sound effects consecutive numbers from 1 to 24 and a table of their names, so that a
 * sound can be passed as a typed value and still be printed. SoundManager counts through the same
 * range and turns a number into an array position by subtracting 1, so a gap or a changed order
 * here would pair sounds with the wrong clips.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/IdNames.h"

// Sound effect identifiers and their names.
enum class SoundId : int {
    // Zero is left without a sound.
    RIFLE = 1,
    HMG = 2,
    FLAMETHROWER = 3,
    SHOTGUN = 4,
    SNIPER = 5,
    MORTAR = 6,
    THROW = 7,
    TANK = 8,
    MEGATANK = 9,
    EXPLOSION = 10,
    BAZOOKA = 11,
    STAMP = 12,
    BIP = 13,
    BOOP_UP = 14,
    BOOP_DOWN = 15,
    CHING = 16,
    WHOOSH = 17,
    WHOOSH2 = 18,
    BIP_CANCEL = 19,
    BOOM = 20,
    BOOM2 = 21,
    FLAK = 22,
    JETPACK = 23,
    MECHTROOPER = 24,
};

// The size is fixed: a 25th entry would not compile, while a forgotten one would leave a trailing
// pair of number 0 and an empty name.
inline constexpr std::array<std::pair<SoundId, std::string_view>, 24> kSoundIdNames = {{
    {SoundId::RIFLE, "RIFLE"},
    {SoundId::HMG, "HMG"},
    {SoundId::FLAMETHROWER, "FLAMETHROWER"},
    {SoundId::SHOTGUN, "SHOTGUN"},
    {SoundId::SNIPER, "SNIPER"},
    {SoundId::MORTAR, "MORTAR"},
    {SoundId::THROW, "THROW"},
    {SoundId::TANK, "TANK"},
    {SoundId::MEGATANK, "MEGATANK"},
    {SoundId::EXPLOSION, "EXPLOSION"},
    {SoundId::BAZOOKA, "BAZOOKA"},
    {SoundId::STAMP, "STAMP"},
    {SoundId::BIP, "BIP"},
    {SoundId::BOOP_UP, "BOOP_UP"},
    {SoundId::BOOP_DOWN, "BOOP_DOWN"},
    {SoundId::CHING, "CHING"},
    {SoundId::WHOOSH, "WHOOSH"},
    {SoundId::WHOOSH2, "WHOOSH2"},
    {SoundId::BIP_CANCEL, "BIP_CANCEL"},
    {SoundId::BOOM, "BOOM"},
    {SoundId::BOOM2, "BOOM2"},
    {SoundId::FLAK, "FLAK"},
    {SoundId::JETPACK, "JETPACK"},
    {SoundId::MECHTROOPER, "MECHTROOPER"},
}};

// "UNKNOWN" for a number without a name.
constexpr std::string_view SoundIdName(SoundId id) { return engine::NameOf(kSoundIdNames, id); }
