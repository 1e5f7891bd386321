#pragma once
#include <cstdint>

// Opaque declarations of the game's identifier enums, for headers that only pass identifiers around. The
// enumerators and names live in one small header per kind (UnitType.h, RelicId.h, StatusKind.h, SoundId.h,
// AchievementId.h), included only by code that names an identifier, so adding one rebuilds only that code.
enum class UnitType : int32_t;
enum class RelicId : int32_t;
enum class StatusKind : int32_t;
enum class SoundId : int;
enum class AchievementId : int32_t;
