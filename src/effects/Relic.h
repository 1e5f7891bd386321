#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitType.h"
#include "battle/Vector2Int.h"
#include "platform/Resources.h"

// A permanent upgrade a side holds for the rest of a run. The record only describes the relic; the unit
// behaviours ask their side whether it holds one and apply the bonus themselves.
// The catalogue is read once per process from "Config/relics" (titles, texts, icons, unit lists and
// highlighted cells); records never change after loading.
class Relic {
public:
    using ID = RelicId;
    static constexpr int32_t MIN_ID = 1;
    static constexpr int32_t MAX_ID = 55;
    static constexpr int32_t RELIC_COUNT = 54;
    static constexpr const char* CONFIG_PATH = "Config/relics";
    // Slots of the battle screen's relic bar; empty slots fill it up to this many.
    static constexpr int32_t BAR_SLOTS = 12;

    ID id{};  // VOID
    engine::SpritePtr sprite;
    std::string spritePath;  // "UI/relics/..."
    std::string name;
    std::string description;
    std::vector<UnitType> units;  // order matters: it is the order of the sub-description
    std::vector<Vector2Int> formation;          // cells highlighted around those units during planning

    Relic(ID id_, std::string name_, std::string description_, std::vector<UnitType> units_,
          std::string spritePath_);

    // The record of an identifier, building the catalogue on first use; null for 16 or anything outside 1..55.
    static const Relic* GetRelic(ID id);
    static const Relic* GetRelic(int32_t id) { return GetRelic(static_cast<ID>(id)); }
    // Loads the catalogue. A missing or malformed data file logs an error and leaves the catalogue empty
    // (every lookup answers none); a malformed record is skipped with a log line.
    static void Initialize();
    static bool IsInitialized() { return initialized; }
    // Every record, in identifier order.
    static std::vector<const Relic*> GetAll();
    // Forgets the catalogue (tests that load another data file).
    static void Reset();

    // "FLAK_JACKET", "EXPLOSIVE_SHELLS", ... ("VOID" for 0, "UNKNOWN" for a number without a name).
    static std::string_view GetIdName(ID id);
    // True for the numbers a record exists for: 1..55 without 16.
    static bool IsValidId(int32_t id);

    // The unlocked unit types' names joined with "/", then " upgrade".
    std::string GetSubdescription() const;
    bool IsShownFor(UnitType type) const;

    // The relic bar's slots for the relics a side holds, in the order held: one slot per known relic (unknown
    // identifiers are left out), then empty slots (null) up to BAR_SLOTS; more relics than slots all get one.
    static std::vector<const Relic*> GetBarSlots(const std::vector<ID>& held);

private:
    static std::map<ID, std::shared_ptr<Relic>> relicRefs;
    static bool initialized;
};
