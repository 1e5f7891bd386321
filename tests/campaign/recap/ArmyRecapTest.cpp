// The army recap read from the store: units counted by type in order of first appearance, the slot bar
// first; relics in saved order.
#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "campaign/recap/ArmyRecap.h"
#include "effects/RelicId.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

namespace {

using U = UnitDescription::units;
using engine::PlayerPrefs;

class ArmyRecapTest : public support::StoreFixture {};

TEST_F(ArmyRecapTest, CountsTheSlotBarThenThePlacedSquadByType) {
    // A bazooka, an empty slot, a bazooka and a soldier; two soldiers placed.
    PlayerPrefs::SetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS, "3;0;3;1");
    PlayerPrefs::SetString(PlayerRunData::KEY_ALLY_ROSTER, "1-0-2;1-1-4");
    const ArmyRecap recap = ArmyRecap::Read();
    const std::vector<ArmyRecap::Entry> expected = {{U::BAZOOKA, 2}, {U::SOLDIER, 3}};
    EXPECT_EQ(recap.units, expected);
}

TEST_F(ArmyRecapTest, OrderIsFirstAppearanceNotTypeNumber) {
    struct Case {
        const char* slots;
        const char* roster;
        std::vector<ArmyRecap::Entry> expected;
    };
    const Case cases[] = {
        {"2;1", "", {{U::SHOTGUN, 1}, {U::SOLDIER, 1}}},
        {"0;0", "3-0-0", {{U::BAZOOKA, 1}}},
        {"", "2-0-0;1-0-1;2-1-1", {{U::SHOTGUN, 2}, {U::SOLDIER, 1}}},
        // A unit saved off the board is still in the army; damaged pieces are skipped.
        {"1;x;2", "3-40-40", {{U::SOLDIER, 1}, {U::SHOTGUN, 1}, {U::BAZOOKA, 1}}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS, c.slots);
        PlayerPrefs::SetString(PlayerRunData::KEY_ALLY_ROSTER, c.roster);
        EXPECT_EQ(ArmyRecap::Read().units, c.expected) << c.slots << " / " << c.roster;
    }
}

TEST_F(ArmyRecapTest, RelicsInSavedOrderAndNoneWhenAbsent) {
    EXPECT_TRUE(ArmyRecap::Read().relics.empty());
    const std::vector<RelicId> held = {RelicId::PIGGY_BANK, RelicId::HOLOSIGHTS};
    PlayerRunData::SetRelics(1, held);
    EXPECT_EQ(ArmyRecap::Read().relics, held);
}

}  // namespace
