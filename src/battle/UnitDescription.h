#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitType.h"
#include "platform/Resources.h"

// The catalogue of unit types, read once per process from "Config/unit-stats".
// Records are shared and never change after loading.
//
// Errors: a missing, unparsable or inconsistent data file makes Initialize() throw std::runtime_error naming
// the file and the element; asking GetUnitDescription() for a type the file does not define also throws.
// Nothing is made up: the caller either gets a real record or an exception with a message it can show or log.
class UnitDescription {
public:
    using units = UnitType;
    static constexpr int32_t UNIT_TYPE_COUNT = 31;  // without VOID
    static constexpr const char* CONFIG_PATH = "Config/unit-stats";

    // Record fields.
    std::string name;
    int cost = 0;
    int health = 0;
    int armor = 0;
    int strength = 0;
    int range = 0;
    units type = units::VOID;
    std::string description;
    engine::SpritePtr icon;         // null when the icon path is empty
    std::string iconPath;
    std::string prefab;             // resource path of the unit's object template
    std::optional<AchievementId> achievement;  // absent: always unlocked

    UnitDescription(std::string name, int cost, int health, int armor, int strength, int range,
                    std::string description, std::string iconPath, std::string prefabPath, units type,
                    std::optional<AchievementId> achievement = std::nullopt);

    // True without an achievement link; otherwise once the achievement is completed and its unlock was shown.
    bool IsUnlocked() const;

    // Fills the catalogue once; throws std::runtime_error on a bad data file (the catalogue stays empty and
    // uninitialised, so the next access tries again).
    static void Initialize();
    // The record of a type; initialises on demand. Throws std::runtime_error for a type the file lacks.
    static const UnitDescription& GetUnitDescription(units type);
    // Null instead of an exception, for callers that test (the grid, the catalogue's own users in loops).
    static const UnitDescription* FindUnitDescription(units type);
    // The defined types in file order; initialises on demand.
    static const std::vector<units>& GetKeys();
    static bool IsInitialized() { return isInitialized; }
    // Forgets the catalogue (tests that load another data file).
    static void Reset();

    // "SOLDIER", "SHOTGUN", ... ("VOID" for 0, "UNKNOWN" outside the enum).
    static std::string_view GetTypeName(units type);

private:
    static std::map<units, std::shared_ptr<const UnitDescription>> dict;
    static std::vector<units> keys;
    static bool isInitialized;
};
