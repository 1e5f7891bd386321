/*
 * Gives each unit type a fixed number and a printable name. The catalogue loader casts the "type"
 * number of a data record straight to this enum, so renumbering an enumerator would change the
 * meaning of existing data.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/IdNames.h"

// Unit types: the numbers of save strings and data files, and their names (logs, the sandbox, data files).
enum class UnitType : int32_t {
    // The default type of UnitPosition and of a description record; the catalogue loader refuses
    // it as a record's type.
    VOID = 0,
    SOLDIER = 1,
    SHOTGUN = 2,
    BAZOOKA = 3,
    TANK = 4,
    RIOTSHIELD = 5,
    SNIPER = 6,
    HELICOPTER = 7,
    MORTAR = 8,
    ANTITANK = 9,
    MEGATANK = 10,
    COMMANDO = 11,
    FLAMETHROWER = 12,
    MEDIC = 13,
    MACHINEGUN = 14,
    APC = 15,
    ROCKETARTILLERY = 16,
    BUNKER = 17,
    GENERAL = 18,
    SANDBAGS = 19,
    MINIGUN = 20,
    MECH = 21,
    SPY = 22,
    FIRETANK = 23,
    GRENADIER = 24,
    SPECIALIST = 25,
    FLAK = 26,
    JETPACK = 27,
    MECHTROOPER = 28,
    TRENCHSAMURAI = 29,
    HARPONEER = 30,
    // The highest number equals UnitDescription::UNIT_TYPE_COUNT, the loader's upper limit. A type
    // added as 32 would be refused until that constant is raised too.
    SPIDERMECH = 31,
};

// The size is written out: an extra row fails to compile until it is raised, while a missing row
// would leave a trailing entry of VOID with an empty name.
inline constexpr std::array<std::pair<UnitType, std::string_view>, 32> kUnitTypeNames = {{
    {UnitType::VOID, "VOID"},
    {UnitType::SOLDIER, "SOLDIER"},
    {UnitType::SHOTGUN, "SHOTGUN"},
    {UnitType::BAZOOKA, "BAZOOKA"},
    {UnitType::TANK, "TANK"},
    {UnitType::RIOTSHIELD, "RIOTSHIELD"},
    {UnitType::SNIPER, "SNIPER"},
    {UnitType::HELICOPTER, "HELICOPTER"},
    {UnitType::MORTAR, "MORTAR"},
    {UnitType::ANTITANK, "ANTITANK"},
    {UnitType::MEGATANK, "MEGATANK"},
    {UnitType::COMMANDO, "COMMANDO"},
    {UnitType::FLAMETHROWER, "FLAMETHROWER"},
    {UnitType::MEDIC, "MEDIC"},
    {UnitType::MACHINEGUN, "MACHINEGUN"},
    {UnitType::APC, "APC"},
    {UnitType::ROCKETARTILLERY, "ROCKETARTILLERY"},
    {UnitType::BUNKER, "BUNKER"},
    {UnitType::GENERAL, "GENERAL"},
    {UnitType::SANDBAGS, "SANDBAGS"},
    {UnitType::MINIGUN, "MINIGUN"},
    {UnitType::MECH, "MECH"},
    {UnitType::SPY, "SPY"},
    {UnitType::FIRETANK, "FIRETANK"},
    {UnitType::GRENADIER, "GRENADIER"},
    {UnitType::SPECIALIST, "SPECIALIST"},
    {UnitType::FLAK, "FLAK"},
    {UnitType::JETPACK, "JETPACK"},
    {UnitType::MECHTROOPER, "MECHTROOPER"},
    {UnitType::TRENCHSAMURAI, "TRENCHSAMURAI"},
    {UnitType::HARPONEER, "HARPONEER"},
    {UnitType::SPIDERMECH, "SPIDERMECH"},
}};

// "UNKNOWN" for a number without a name.
constexpr std::string_view UnitTypeName(UnitType id) { return engine::NameOf(kUnitTypeNames, id); }
