/*
 * Covers the roster that is stored for each side, both as text and as written from live units. A
 * side is named by its team id, 1 or -1, and has one key for units and another for relics. Units
 * are stored as type-x-y entries joined by semicolons, relics as plain numbers. RosterSaveTest
 * works on strings in the store alone, while LiveRosterTest places real units in a battle world
 * and checks that they survive saving and loading.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/PlayerTeam.h"
#include "campaign/PlayerTeamSave.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "support/BattleFixture.h"
#include "support/StoreFixture.h"
#include "support/TestUnits.h"

using engine::PlayerPrefs;
using Units = UnitDescription::units;
using R = Relic::ID;

namespace {

class RosterSaveTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        RosterHooks::Reset();
    }
    void TearDown() override {
        // The upgrade test's hook refers to a vector on its own stack, so it must be gone before
        // another test runs.
        RosterHooks::Reset();
        StoreFixture::TearDown();
    }
};

TEST_F(RosterSaveTest, KeysNameTheSide) {
    EXPECT_EQ(PlayerTeamSave::GetFileName(1), "PlayerTeam_1");
    // The minus sign is part of the key, which is what keeps the two sides apart.
    EXPECT_EQ(PlayerTeamSave::GetFileName(-1), "PlayerTeam_-1");
    EXPECT_EQ(PlayerTeamSave::GetRelicFileName(1), "PlayerTeamRelics_1");
    EXPECT_EQ(PlayerTeamSave::GetRelicFileName(-1), "PlayerTeamRelics_-1");
}

TEST_F(RosterSaveTest, AStoredRosterLoadsInStoredOrderAndIsLogged) {
    // The first entry reads as type 1 (a soldier) at x 2, y 3, the second as type 2 (a shotgun) at
    // x 1, y 5.
    PlayerPrefs::SetString("PlayerTeam_1", "1-2-3;2-1-5");
    auto roster = PlayerTeamSave::LoadFromFile(1);
    EXPECT_EQ(roster, (std::vector<UnitPosition>{{Units::SOLDIER, 2, 3}, {Units::SHOTGUN, 1, 5}}));
    EXPECT_TRUE(engine::Log::Contains("Load player team from file 1: 1-2-3;2-1-5"));

    // A missing key gives an empty roster, and the load is still logged, with no text after the
    // colon.
    EXPECT_TRUE(PlayerTeamSave::LoadFromFile(-1).empty());  // day 1: no enemy roster yet
    EXPECT_TRUE(engine::Log::Contains("Load player team from file -1: "));
}

TEST_F(RosterSaveTest, RelicsLoadOnceEachAndReplaceTheSidesList) {
    PlayerTeam side(1);
    side.relics = {R::PILLS};
    // Of these six entries only the first 9 and the 12 come through. The blank, the repeated 9,
    // the 16 and the word are dropped, and the PILLS set above is replaced rather than merged.
    PlayerPrefs::SetString("PlayerTeamRelics_1", "9;;12;9;16;junk");
    side.SetRelics(PlayerTeamSave::LoadRelicsFromFile(side.teamId));
    EXPECT_EQ(side.relics, (std::vector<R>{R::SOCIAL_BOUNDS, R::VENGENCE}));

    PlayerTeamSave::SaveRelicsToFile(side.teamId, side.relics);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeamRelics_1"), "9;12");

    PlayerTeam enemy(-1);
    enemy.relics = {R::PILLS};
    enemy.SetRelics(PlayerTeamSave::LoadRelicsFromFile(enemy.teamId));  // no key: an empty list
    EXPECT_TRUE(enemy.relics.empty());
    PlayerTeamSave::SaveRelicsToFile(enemy.teamId, enemy.relics);
    EXPECT_TRUE(PlayerTeamSave::HasRelicSaveFile(-1));
    // The fallback "absent" tells an existing key with empty text from a missing one. Saving an
    // empty list must still write the key.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeamRelics_-1", "absent"), "");
}

TEST_F(RosterSaveTest, ArmyQuestionsReadTheStoredRoster) {
    // The damaged entry is skipped and the commando after it is still found, so one bad entry does
    // not end the reading.
    PlayerPrefs::SetString("PlayerTeam_1", "1-0-0;2-1-1;1-2-2;bad;11-3-3");
    EXPECT_TRUE(PlayerTeamSave::HasUnitTypeInArmy(1, Units::COMMANDO));
    EXPECT_FALSE(PlayerTeamSave::HasUnitTypeInArmy(1, Units::TANK));
    EXPECT_EQ(PlayerTeamSave::GetArmyRecap(1),
              (std::map<Units, int>{{Units::SOLDIER, 2}, {Units::SHOTGUN, 1}, {Units::COMMANDO, 1}}));
    EXPECT_TRUE(PlayerTeamSave::GetArmyRecap(-1).empty());
}

TEST_F(RosterSaveTest, UpgradeTurnsTheFirstEntryAndAnnouncesItsCell) {
    std::vector<std::pair<int, nlohmann::json>> notices;
    RosterHooks::queuePreBattleEvent = [&](int type, const nlohmann::json& data) { notices.emplace_back(type, data); };
    PlayerPrefs::SetString("PlayerTeam_1", "2-0-0;1-2-3;1-3-4");

    // The first soldier is the second entry. Only its type changes from 1 to 11. Its cell 2-3
    // stays, and the notice carries it as the offsets.
    EXPECT_TRUE(PlayerTeamSave::TryUpgradeUnit(1, Units::SOLDIER, Units::COMMANDO));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeam_1"), "2-0-0;11-2-3;1-3-4");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, RosterHooks::UPGRADE_UNIT_MAP);
    EXPECT_EQ(notices[0].second, (nlohmann::json{{"unitType", 11}, {"xOffset", 2}, {"yOffset", 3}}));

    EXPECT_FALSE(PlayerTeamSave::TryUpgradeUnit(1, Units::TANK, Units::MEGATANK));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeam_1"), "2-0-0;11-2-3;1-3-4");
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(RosterSaveTest, DeletingASideRemovesItsRosterAndRelics) {
    PlayerPrefs::SetString("PlayerTeam_-1", "1-14-0");
    // Empty text still makes the key exist, so the check after the deletion shows that the key
    // itself was removed.
    PlayerPrefs::SetString("PlayerTeamRelics_-1", "");
    // The other side's roster must survive the deletion.
    PlayerPrefs::SetString("PlayerTeam_1", "1-0-0");
    EXPECT_TRUE(PlayerTeamSave::HasSaveFile(-1));
    PlayerTeamSave::DeleteSaveFile(-1);
    EXPECT_FALSE(PlayerTeamSave::HasSaveFile(-1));
    EXPECT_FALSE(PlayerTeamSave::HasRelicSaveFile(-1));
    EXPECT_TRUE(PlayerTeamSave::HasSaveFile(1));
}

// ---- The live roster --------------------------------------------------------------------------------------

using LiveRosterTest = battletest::BattleFixture;

TEST_F(LiveRosterTest, SavingWritesEachLiveUnitsTypeAndCell) {
    auto* a = world->Add<battletest::TestIdleUnit>(Units::SOLDIER, 1, {2, 3});
    world->Add<battletest::TestIdleUnit>(Units::SHOTGUN, 1, {1, 5});
    auto* gone = world->Add<battletest::TestIdleUnit>(Units::COMMANDO, 1, {0, 0});
    ASSERT_TRUE(a && gone);
    // The commando is destroyed and flushed before saving, so no entry with type 11 may appear in
    // the string.
    engine::World::Get().Destroy(gone->gameObject());
    engine::World::Get().FlushDestroyed();
    // The soldier was placed at 2,3. Saving 3-3 shows that the cell is taken at the time of saving
    // and not from the placement.
    world->grid->MoveGameObject(a->gameObject(), {3, 3});

    PlayerTeamSave::SaveRosterToFile(1, Game().alliedTeam->GetRoster());
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeam_1"), "1-3-3;2-1-5");
    EXPECT_EQ(PlayerTeamSave::LoadFromFile(1),
              (std::vector<UnitPosition>{{Units::SOLDIER, 3, 3}, {Units::SHOTGUN, 1, 5}}));
}

}  // namespace
