#pragma once
#include <cstdint>

// Opaque declarations of the game's identifier enums, for headers that only pass identifiers around: the
// lists of names live in the small headers of each kind, and only code that names an identifier includes one.
enum class UnitType : int32_t;
enum class RelicId : int32_t;
enum class StatusKind : int32_t;
enum class SoundId : int;
enum class AchievementId : int32_t;
