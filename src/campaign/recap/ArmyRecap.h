#pragma once
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"

// The player's whole army and relics as the recap shows them, read from the store: units counted by type
// in order of first appearance (the slot bar first, then the placed squad), relics in saved order.
struct ArmyRecap {
    struct Entry {
        UnitDescription::units type;
        int count;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> units;
    std::vector<RelicId> relics;

    static ArmyRecap Read();
    // Empty slots are skipped.
    static std::vector<Entry> Count(const std::vector<UnitDescription::units>& slots,
                                    const std::vector<UnitPosition>& placed);
};
