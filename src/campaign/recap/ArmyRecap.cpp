/*
 * Sums up the player's army by unit type for the recap. Read joins three sources, the slot bar,
 * the placed squad and the units saved off the board, and passes them to Count in that order,
 * which settles the order of the entries.
 */
#include "campaign/recap/ArmyRecap.h"

#include <algorithm>

#include "campaign/PlayerRunData.h"

namespace {
constexpr int TEAM_ALLY = 1;
}

// Slots A, VOID, B, A with one placed B give A 2, B 2: a repeated type raises its first entry
// instead of adding another.
std::vector<ArmyRecap::Entry> ArmyRecap::Count(const std::vector<UnitDescription::units>& slots,
                                               const std::vector<UnitPosition>& placed) {
    std::vector<Entry> out;
    auto add = [&out](UnitDescription::units type) {
        if (type == UnitDescription::units::VOID) return;
        auto it = std::find_if(out.begin(), out.end(), [type](const Entry& e) { return e.type == type; });
        if (it == out.end())
            out.push_back({type, 1});
        else
            ++it->count;
    };
    for (auto type : slots) add(type);
    for (const auto& unit : placed) add(unit.type);
    return out;
}

ArmyRecap ArmyRecap::Read() {
    ArmyRecap recap;
    std::vector<UnitDescription::units> offBoard;
    std::vector<UnitPosition> placed = PlayerRunData::GetRoster(TEAM_ALLY, &offBoard);
    // Units saved off the board are still part of the army.
    for (auto type : offBoard) placed.emplace_back(type, 0, 0);
    recap.units = Count(PlayerRunData::GetSlots(), placed);
    recap.relics = PlayerRunData::GetRelics(TEAM_ALLY);
    return recap;
}
