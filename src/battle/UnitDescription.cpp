/*
 * Loads the unit catalogue from the JSON file at CONFIG_PATH and answers lookups by type. The
 * lookups FindUnitDescription, GetUnitDescription and GetKeys first go through Initialize, which
 * does its work once and then returns at the flag. Each array element passes through the Require
 * helpers, which either yield a checked value or throw through Fail with the file and element
 * named. The finished records live in static storage shared by all callers until Reset drops them.
 */
#include "battle/UnitDescription.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "meta/AchievementManager.h"
#include "platform/Log.h"

// Ordered by enum number, so iterating it would not give the file order; keys holds that
// separately.
std::map<UnitDescription::units, std::shared_ptr<const UnitDescription>> UnitDescription::dict;
std::vector<UnitDescription::units> UnitDescription::keys;
bool UnitDescription::isInitialized = false;

namespace {

using nlohmann::json;

// The index is zero-based: "element 4" is the fifth record. The name is added only if it is a
// string, because this also runs for records whose name is missing or of the wrong kind.
std::string ElementName(size_t index, const json& element) {
    std::string s = "element " + std::to_string(index);
    if (element.is_object()) {
        if (auto it = element.find("name"); it != element.end() && it->is_string())
            s += " (" + engine::Log::Quote(it->get<std::string>()) + ")";
    }
    return s;
}

// Never returns, which is what lets the helpers below use a value straight after their check
// without an else branch.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(std::string(UnitDescription::CONFIG_PATH) + ": " + what);
}

// The result refers into the parsed document, so it is valid only while the caller keeps that
// document alive.
const json& Require(const json& element, const char* key, size_t index) {
    auto it = element.find(key);
    if (it == element.end()) Fail(ElementName(index, element) + ": missing key \"" + key + "\"");
    return *it;
}

std::string RequireString(const json& element, const char* key, size_t index) {
    const json& v = Require(element, key, index);
    if (!v.is_string()) Fail(ElementName(index, element) + ": \"" + key + "\" must be a string");
    return v.get<std::string>();
}

// Numbers are truncated toward zero (2.9 gives 2).
int32_t TruncatedNumber(const json& v, const json& element, const char* key, size_t index) {
    if (!v.is_number()) Fail(ElementName(index, element) + ": \"" + key + "\" must be a number");
    double d = std::trunc(v.get<double>());
    // Checked before the cast, since converting a double outside the int32_t range is undefined
    // behaviour. The negated form also refuses NaN, for which both comparisons are false.
    if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()))
        Fail(ElementName(index, element) + ": \"" + key + "\" is out of range");
    return static_cast<int32_t>(d);
}

int32_t RequireNumber(const json& element, const char* key, size_t index) {
    return TruncatedNumber(Require(element, key, index), element, key, index);
}

// A unit with negative health, cost or range cannot be placed or fought with; it is a packaging error.
int32_t RequireNonNegative(const json& element, const char* key, size_t index) {
    // The sign is tested after truncation: -0.5 becomes 0 and passes, while -1.5 becomes -1 and is
    // refused.
    const int32_t value = RequireNumber(element, key, index);
    if (value < 0)
        Fail(ElementName(index, element) + ": \"" + key + "\" is " + std::to_string(value) + ", it must be 0 or more");
    return value;
}

}  // namespace

UnitDescription::UnitDescription(std::string name_, int cost_, int health_, int armor_, int strength_, int range_,
                                 std::string description_, std::string iconPath_, std::string prefabPath,
                                 units type_, std::optional<AchievementManager::ID> achievement_)
    : name(std::move(name_)),
      cost(cost_),
      health(health_),
      armor(armor_),
      strength(strength_),
      range(range_),
      type(type_),
      description(std::move(description_)),
      iconPath(std::move(iconPath_)),
      prefab(std::move(prefabPath)),
      achievement(achievement_) {
    // The icon loads now (a missing picture draws a placeholder and logs once); the template is a builder
    // registered by path, instantiated by the grid when a unit of this type is placed.
    if (!iconPath.empty()) icon = engine::Resources::LoadSprite(iconPath);
}

// A linked achievement must be completed, and not during the current session: one earned in this
// session still leaves the unit locked here.
bool UnitDescription::IsUnlocked() const {
    if (!achievement) return true;
    auto& achievements = AchievementManager::GetInstance();
    return achievements.IsCompleted(*achievement) && !achievements.HasUnlockedThisSession(*achievement);
}

void UnitDescription::Initialize() {
    if (isInitialized) return;
    dict.clear();
    keys.clear();

    std::string error;
    auto root = engine::Resources::LoadJson(CONFIG_PATH, &error);
    if (!root) throw std::runtime_error("Cannot load " + std::string(CONFIG_PATH) + ": " + error);
    if (!root->is_array()) Fail("the root must be an array of unit records");

    // Built in locals and moved into the statics only after every record has passed, so an
    // exception halfway leaves no partial catalogue behind.
    std::map<units, std::shared_ptr<const UnitDescription>> loaded;
    std::vector<units> order;
    for (size_t i = 0; i < root->size(); ++i) {
        const json& e = (*root)[i];
        if (!e.is_object()) Fail("element " + std::to_string(i) + ": must be an object");
        std::string name = RequireString(e, "name", i);
        int cost = RequireNonNegative(e, "cost", i);
        int health = RequireNonNegative(e, "health", i);
        // Armor and strength may be negative, unlike cost, health and range.
        int armor = RequireNumber(e, "armor", i);
        int strength = RequireNumber(e, "strength", i);
        int range = RequireNonNegative(e, "range", i);
        std::string description = RequireString(e, "description", i);
        std::string icon = RequireString(e, "icon", i);
        std::string prefab = RequireString(e, "prefab", i);
        int32_t typeValue = RequireNumber(e, "type", i);
        // Keeps the cast below within the named enumerators: 1 to 31 pass, while 0 (VOID) and 32
        // are refused.
        if (typeValue < 1 || typeValue > UNIT_TYPE_COUNT)
            Fail(ElementName(i, e) + ": \"type\" " + std::to_string(typeValue) + " is not a unit type");
        auto type = static_cast<units>(typeValue);
        // Without this check a second record would replace the first in the map while its type was
        // listed twice in the key order.
        if (loaded.count(type))
            Fail(ElementName(i, e) + ": type " + std::to_string(typeValue) + " (" + std::string(GetTypeName(type)) +
                 ") is defined twice");
        std::optional<AchievementManager::ID> achievement;
        // The key may be left out, but if present it must be a number; an explicit null fails like
        // any other non-number.
        if (auto it = e.find("achievement"); it != e.end())
            achievement = static_cast<AchievementManager::ID>(TruncatedNumber(*it, e, "achievement", i));

        loaded[type] = std::make_shared<const UnitDescription>(std::move(name), cost, health, armor, strength, range,
                                                               std::move(description), std::move(icon),
                                                               std::move(prefab), type, achievement);
        order.push_back(type);
    }
    dict = std::move(loaded);
    keys = std::move(order);
    // Set last, so that a load that threw is tried again on the next access.
    isInitialized = true;
}

// The pointer does not share ownership: it stays valid only as long as the record is in dict, that
// is, until Reset.
const UnitDescription* UnitDescription::FindUnitDescription(units type) {
    Initialize();
    auto it = dict.find(type);
    return it == dict.end() ? nullptr : it->second.get();
}

const UnitDescription& UnitDescription::GetUnitDescription(units type) {
    if (const UnitDescription* d = FindUnitDescription(type)) return *d;
    throw std::runtime_error(std::string(CONFIG_PATH) + " defines no unit type " +
                             std::to_string(static_cast<int32_t>(type)) + " (" + std::string(GetTypeName(type)) + ")");
}

const std::vector<UnitDescription::units>& UnitDescription::GetKeys() {
    Initialize();
    return keys;
}

// Destroys the records, so pointers and references obtained earlier, such as one kept in
// Unit::unitDescription, must not be used afterwards.
void UnitDescription::Reset() {
    dict.clear();
    keys.clear();
    isInitialized = false;
}

std::string_view UnitDescription::GetTypeName(units type) { return UnitTypeName(type); }
