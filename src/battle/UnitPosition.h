#pragma once
#include <cstdint>

#include "battle/UnitDescription.h"

// The saved placement of one unit: its cell in the run save, an offset from the squad's anchor in enemy squads.
struct UnitPosition {
    UnitDescription::units type = UnitDescription::units::VOID;
    int32_t xOffset = 0;
    int32_t yOffset = 0;

    UnitPosition() = default;
    UnitPosition(UnitDescription::units type_, int32_t xOffset_, int32_t yOffset_)
        : type(type_), xOffset(xOffset_), yOffset(yOffset_) {}
    bool operator==(const UnitPosition&) const = default;
};
