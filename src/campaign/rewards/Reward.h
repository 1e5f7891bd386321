#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

// One entry of a reward pool: its kind, the number of the data entry it came from (the same for every copy
// of that entry) and the entry itself, shared and never changed.
struct Reward {
    static constexpr const char* NEW_UNIT = "NEW_UNIT";
    static constexpr const char* UPGRADE_UNIT = "UPGRADE_UNIT";
    static constexpr const char* NEW_RELIC = "NEW_RELIC";
    static constexpr const char* PICKUP = "PICKUP";
    static constexpr const char* SQUAD_SIZE_UPGRADE = "SQUAD_SIZE_UPGRADE";
    static constexpr const char* HEAL = "HEAL";
    static constexpr const char* MONEY = "MONEY";

    std::string type;
    int uuid = 0;
    std::shared_ptr<const nlohmann::json> data;

    // A field of the entry as an integer (numbers are truncated), `fallback` when it has none.
    int GetInt(const char* field, int fallback = 0) const;
    std::string GetString(const char* field) const;
    bool Has(const char* field) const;
};
