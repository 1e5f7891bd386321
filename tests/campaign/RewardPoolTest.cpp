// The reward files of the package and their checks: weighted pools, stable entry numbers, packaging errors
// that name the file and the entry.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "battle/UnitDescription.h"
#include "campaign/rewards/RewardPool.h"
#include "effects/Relic.h"
#include "effects/relics/RelicRules.h"
#include "platform/Log.h"
#include "support/StoreFixture.h"

using Units = UnitDescription::units;

namespace {

// Checks the packaged reward files and the loader that turns them into numbered entries and
// weighted battle pools. The first test reads the package as shipped, while the others write their
// own files through the fixture and reset the pool so that the next access loads them. Numbers run
// on from the main file into the guerilla file, and an entry that is left out still uses up its
// number. Malformed entries stop the load with an error that names the file and the position in
// it.
class RewardPoolTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        RewardPool::Reset();
    }
    void TearDown() override {
        RewardPool::Reset();
        StoreFixture::TearDown();
    }
    // Writes both files each time, the guerilla list empty by default, so no packaged entry mixes
    // with the test's own. The reset comes last because the next access loads what is on disk.
    void WriteRewards(const std::string& rewards, const std::string& guerilla = "[]") {
        WriteAsset("Config/rewards.json", rewards);
        WriteAsset("Config/guerilla-rewards.json", guerilla);
        RewardPool::Reset();
    }
};

TEST_F(RewardPoolTest, ThePackagedPoolsHoldOnlyWhatTheGameCanPlay) {
    const std::set<Units> playable{Units::SOLDIER, Units::SHOTGUN,    Units::RIOTSHIELD,
                                   Units::COMMANDO, Units::MACHINEGUN, Units::MINIGUN};
    std::set<std::string> pickups;
    for (const Reward& r : RewardPool::GetEntries()) {
        // An empty type marks an entry that the loader skipped but kept in the list to hold its
        // number.
        ASSERT_FALSE(r.type.empty()) << "entry " << r.uuid << " was left out of the package";
        if (r.type == Reward::NEW_UNIT) {
            EXPECT_TRUE(playable.count(static_cast<Units>(r.GetInt("unitType")))) << r.uuid;
        }
        if (r.type == Reward::UPGRADE_UNIT) {
            EXPECT_TRUE(playable.count(static_cast<Units>(r.GetInt("fromUnitType")))) << r.uuid;
            EXPECT_TRUE(playable.count(static_cast<Units>(r.GetInt("toUnitType")))) << r.uuid;
        }
        if (r.type == Reward::NEW_RELIC) {
            const Relic* relic = Relic::GetRelic(r.GetInt("relicId"));
            ASSERT_NE(relic, nullptr) << r.uuid;
            EXPECT_FALSE(RelicRules::IsPending(relic->id)) << relic->name << " does nothing yet";
            // One playable unit type among those the relic serves is enough; otherwise no army
            // could ever use the reward.
            bool fits = false;
            for (auto t : relic->units) fits = fits || playable.count(t);
            EXPECT_TRUE(fits) << relic->name << " fits no playable unit";
        }
        // Counts only resources that a battle can draw, so shop-only and zero rarity entries are
        // passed over. A missing isShopOnly means false. Three different ones are needed because
        // the fallback may have to fill three cards without repeating an entry.
        if (r.type == Reward::PICKUP && !r.data->value("isShopOnly", false) && r.GetInt("rarity") > 0)
            pickups.insert(r.GetString("pickup"));
    }
    EXPECT_EQ(pickups, (std::set<std::string>{"SQUAD_SIZE_UPGRADE", "HEAL", "MONEY"})) << "the fallback fills 3 cards";
}

TEST_F(RewardPoolTest, EntriesAreNumberedInFileOrderAndAppearOncePerPointOfRarity) {
    // Rarity 2.9 is cut to 2 copies of entry 1, entry 2 has none, entry 3 is shop-only and entry 4
    // has one. The guerilla file continues the numbering with entry 5.
    WriteRewards(R"([{"type": "NEW_UNIT", "unitType": 1, "rarity": 2.9},
                     {"type": "PICKUP", "pickup": "MONEY", "rarity": 0},
                     {"type": "PICKUP", "pickup": "HEAL", "rarity": 3, "isShopOnly": true},
                     {"type": "UPGRADE_UNIT", "fromUnitType": 1, "toUnitType": 11, "rarity": 1}])",
                 R"([{"type": "NEW_UNIT", "unitType": 11, "rarity": 2}])");
    // Counts copies by number, so the comparison does not depend on the order of the pool.
    auto count = [](const std::vector<Reward>& pool) {
        std::map<int, int> copies;
        for (const Reward& r : pool) ++copies[r.uuid];
        return copies;
    };
    EXPECT_EQ(count(RewardPool::BuildBattlePool(false)), (std::map<int, int>{{1, 2}, {4, 1}}))
        << "rarity truncated; rarity 0 and shop-only entries are never drawn";
    // Passing true adds the guerilla entries to the same pool, here two copies of entry 5, and
    // leaves the copies of the main file as they were.
    EXPECT_EQ(count(RewardPool::BuildBattlePool(true)), (std::map<int, int>{{1, 2}, {4, 1}, {5, 2}}));
    ASSERT_NE(RewardPool::FindEntry(3), nullptr) << "a shop-only entry is still an entry";
    EXPECT_EQ(RewardPool::FindEntry(3)->GetString("pickup"), "HEAL");
    // The numbers run from 1 to 5, so 0 and 6 are the nearest ones on either side that must find
    // nothing.
    EXPECT_EQ(RewardPool::FindEntry(0), nullptr);
    EXPECT_EQ(RewardPool::FindEntry(6), nullptr);
}

TEST_F(RewardPoolTest, MalformedEntriesStopTheLoadNamingFileAndEntry) {
    // A valid entry goes first, so the broken one stands at position 1 and the message has to name
    // that position, not just the first.
    const std::string ok = R"({"type": "PICKUP", "pickup": "MONEY", "rarity": 1})";
    struct Case {
        std::string entry, message;
    };
    // Each row breaks one rule, with the field at fault as the expected text. The last three
    // concern optional fields, which may be absent, as in the valid entry, but must be well formed
    // when present.
    const Case cases[] = {
        {R"(7)", "must be an object"},
        {R"({"rarity": 1})", "\"type\""},
        {R"({"type": "GOLD", "rarity": 1})", "unknown reward type"},
        {R"({"type": "PICKUP", "pickup": "MONEY"})", "\"rarity\""},
        {R"({"type": "PICKUP", "pickup": "MONEY", "rarity": -1})", "\"rarity\""},
        {R"({"type": "PICKUP", "rarity": 1})", "\"pickup\""},
        {R"({"type": "NEW_UNIT", "rarity": 1})", "\"unitType\""},
        {R"({"type": "NEW_UNIT", "unitType": 99, "rarity": 1})", "\"unitType\""},
        {R"({"type": "UPGRADE_UNIT", "fromUnitType": 1, "rarity": 1})", "\"toUnitType\""},
        {R"({"type": "NEW_RELIC", "rarity": 1})", "\"relicId\""},
        {R"({"type": "PICKUP", "pickup": "MONEY", "rarity": 1, "achievement": 40})", "\"achievement\""},
        {R"({"type": "PICKUP", "pickup": "MONEY", "rarity": 1, "isShopOnly": 1})", "\"isShopOnly\""},
        {R"({"type": "PICKUP", "pickup": "MONEY", "rarity": 1, "price": "cheap"})", "\"price\""},
    };
    for (const Case& c : cases) {
        WriteRewards("[" + ok + ", " + c.entry + "]");
        try {
            // The files are read on first access after the reset, so the error surfaces from this
            // call and not from WriteRewards.
            RewardPool::GetEntries();
            ADD_FAILURE() << c.entry << " was accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Config/rewards: entry 1"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    WriteAsset("Config/rewards.json", "{}");
    RewardPool::Reset();
    EXPECT_THROW(RewardPool::GetEntries(), std::runtime_error) << "not a list";
    // Positions in errors count from 0 within each file, unlike entry numbers, which run through
    // both. The broken guerilla entry is therefore "entry 0" although a valid entry of the main
    // file comes before it.
    WriteRewards("[" + ok + "]", "[" + std::string(R"({"type": "NEW_UNIT", "rarity": 1})") + "]");
    try {
        RewardPool::GetEntries();
        ADD_FAILURE() << "a bad guerilla entry was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Config/guerilla-rewards: entry 0"), std::string::npos) << e.what();
    }
}

TEST_F(RewardPoolTest, ARelicRewardNamingNoRelicIsLeftOutAndKeepsTheNumbersAfterIt) {
    // An id without a relic is tolerated, unlike a missing "relicId", which stops the load.
    WriteRewards(R"([{"type": "NEW_RELIC", "relicId": 16, "rarity": 1},
                     {"type": "NEW_RELIC", "relicId": 8, "rarity": 1},
                     {"type": "PICKUP", "pickup": "MONEY", "rarity": 1}])");
    auto pool = RewardPool::BuildBattlePool(false);
    ASSERT_EQ(pool.size(), 2u);
    // The first entry is gone from the pool, yet the others are still 2 and 3. Stored reward cards
    // refer to entries by number, so closing the gap would make them point at other rewards.
    EXPECT_EQ(pool[0].uuid, 2);
    EXPECT_EQ(pool[1].uuid, 3);
    EXPECT_EQ(RewardPool::FindEntry(1), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no relic has the id 16"));
    // Only the MONEY entry can serve as a fallback here, fewer than the three cards a battle may
    // need, so the load logs it and goes on.
    EXPECT_TRUE(engine::Log::Contains("resource entries can be drawn")) << "one resource cannot fill three cards";
}

}  // namespace
