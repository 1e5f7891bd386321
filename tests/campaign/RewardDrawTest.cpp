// Which entries may go on a won battle's cards, the fallback to resources and the number of cards.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "campaign/rewards/RewardDraw.h"
#include "campaign/rewards/RewardPool.h"
#include "effects/RelicId.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/StoreFixture.h"

using Units = UnitDescription::units;
using A = AchievementManager::ID;

namespace {

// Checks which reward entries may appear on the cards after a battle and how the cards are drawn
// from a weighted pool. The fixture writes a small reward file and builds the pool from it, so the
// tests can name entries by number. An army, given as a test for unit types and a list of held
// relics, decides with the promised kind what is eligible. When nothing eligible is left, the draw
// turns to resource entries. Tests that depend on chance seed the random source first.
class RewardDrawTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Entries are numbered from 1 in file order, and the tests rely on it: 2 is the recruit
        // behind an achievement, 3 and 4 are upgrades, 5 and 6 relics, and 7, 8 and 9 the
        // resources. Inserting an entry shifts the numbers after it.
        WriteAsset("Config/rewards.json", R"([
            {"type": "NEW_UNIT", "unitType": 1, "rarity": 1},
            {"type": "NEW_UNIT", "unitType": 14, "rarity": 1, "achievement": 3},
            {"type": "UPGRADE_UNIT", "fromUnitType": 2, "toUnitType": 5, "rarity": 1},
            {"type": "UPGRADE_UNIT", "fromUnitType": 14, "toUnitType": 20, "rarity": 1},
            {"type": "NEW_RELIC", "relicId": 8, "rarity": 1},
            {"type": "NEW_RELIC", "relicId": 38, "rarity": 1},
            {"type": "PICKUP", "pickup": "SQUAD_SIZE_UPGRADE", "rarity": 1},
            {"type": "PICKUP", "pickup": "HEAL", "rarity": 1},
            {"type": "PICKUP", "pickup": "MONEY", "rarity": 1}])");
        WriteAsset("Config/guerilla-rewards.json", "[]");
        // Needed after the files are written, so that the pool is built from them and not from
        // entries loaded before.
        RewardPool::Reset();
        pool = RewardPool::BuildBattlePool(false);
    }
    void TearDown() override {
        RewardPool::Reset();
        StoreFixture::TearDown();
    }
    // The set is captured by copy, so the predicate stays valid after this function's argument is
    // gone.
    RewardDraw::Army ArmyOf(std::set<Units> types, std::vector<RelicId> relics = {}) {
        RewardDraw::Army a;
        a.hasUnitType = [types](Units t) { return types.count(t) > 0; };
        a.relics = std::move(relics);
        return a;
    }
    // Dereferences without a check, so only the numbers 1 to 9 of the file above may be passed.
    const Reward& Entry(int uuid) { return *RewardPool::FindEntry(uuid); }
    std::vector<Reward> pool;
};

TEST_F(RewardDrawTest, AnEntryIsEligibleOnlyForThePromisedKindAndAnArmyItFits) {
    const auto shotgunner = ArmyOf({Units::SHOTGUN});
    struct Case {
        int uuid;
        std::string promised;
        RewardDraw::Army army;
        bool eligible;
        const char* why;
    };
    // Most refusals stand next to an accepted case that differs in one thing. For example, entry 3
    // upgrades type 2, which the shotgun army has, while entry 4 needs type 14, which it lacks.
    const Case cases[] = {
        {1, "NEW_UNIT", shotgunner, true, "a recruit fits any army"},
        {1, "PICKUP", shotgunner, false, "another kind was promised"},
        {3, "UPGRADE_UNIT", shotgunner, true, "the old type is in the army"},
        {4, "UPGRADE_UNIT", shotgunner, false, "no machine gunner to upgrade"},
        {5, "NEW_RELIC", shotgunner, true, "the buckshot fits shotguns"},
        {5, "NEW_RELIC", ArmyOf({Units::SHOTGUN}, {RelicId::BUCKSHOT_MK2}), false, "the relic is held already"},
        {6, "NEW_RELIC", shotgunner, false, "in the zone fits commandos only"},
        {6, "NEW_RELIC", ArmyOf({Units::COMMANDO}), true, "a commando in the army"},
        {8, "PICKUP", shotgunner, true, "a resource fits any army"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardDraw::IsEligible(Entry(c.uuid), c.promised, c.army, {}), c.eligible) << c.why;
    // The last argument holds the cards already chosen; an entry on one of them is refused even
    // though it would fit otherwise.
    EXPECT_FALSE(RewardDraw::IsEligible(Entry(8), "PICKUP", shotgunner, {Entry(8)})) << "the same entry on a card";
}

TEST_F(RewardDrawTest, AnAchievementGateOpensOnlyForAnUnlockOfAnEarlierSession) {
    auto& achievements = AchievementManager::GetInstance();
    const auto army = ArmyOf({});
    EXPECT_FALSE(RewardDraw::IsEligible(Entry(2), "NEW_UNIT", army, {})) << "not completed";
    EXPECT_TRUE(engine::Log::Contains("Exclude reward due to achievement 3"));
    // Progress 3 completes the achievement, yet the entry stays closed until ResetSession, so
    // being completed is not enough by itself.
    achievements.SetProgress(A::UPGRADE_3_SHOTGUNS, 3);
    ASSERT_TRUE(achievements.IsCompleted(A::UPGRADE_3_SHOTGUNS));
    EXPECT_FALSE(RewardDraw::IsEligible(Entry(2), "NEW_UNIT", army, {})) << "unlocked in this session";
    achievements.ResetSession();  // the application is started again
    EXPECT_TRUE(RewardDraw::IsEligible(Entry(2), "NEW_UNIT", army, {}));
}

TEST_F(RewardDrawTest, WhenNothingFitsTheCardsAreResourcesOfDifferentEntries) {
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::Seed(static_cast<uint64_t>(seed));
        // Neither relic in the file fits a minigun army, so all three cards come from the
        // resources. There are exactly three of those, so a repeated entry would leave fewer than
        // 3 numbers in the set.
        auto cards = RewardDraw::Draw(pool, "NEW_RELIC", ArmyOf({Units::MINIGUN}), 3);
        ASSERT_EQ(cards.size(), 3u);
        std::set<int> uuids;
        for (const Reward& r : cards) {
            EXPECT_EQ(r.type, Reward::PICKUP);
            uuids.insert(r.uuid);
        }
        EXPECT_EQ(uuids.size(), 3u) << "seed " << seed;
    }
}

TEST_F(RewardDrawTest, CardsComeOnePerEntryAndStopWhenEvenTheResourcesRunOut) {
    engine::Random::Seed(3);
    // Only entry 3 can be upgraded by this army, so the first card is certain and the other two
    // fall back to different resources.
    auto cards = RewardDraw::Draw(pool, "UPGRADE_UNIT", ArmyOf({Units::SHOTGUN}), 3);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].uuid, 3) << "the one upgrade that fits comes first";
    EXPECT_EQ(cards[1].type, Reward::PICKUP);
    EXPECT_EQ(cards[2].type, Reward::PICKUP);
    EXPECT_NE(cards[1].uuid, cards[2].uuid);

    std::vector<Reward> oneResource;
    // With one resource in the pool and a recruit promised, the first card takes entry 9 and
    // nothing remains for the second. The draw then returns a shorter list instead of repeating
    // the entry.
    for (const Reward& r : pool)
        if (r.uuid == 9) oneResource.push_back(r);
    engine::Log::ClearMemory();
    auto few = RewardDraw::Draw(oneResource, "NEW_UNIT", ArmyOf({}), 3);
    ASSERT_EQ(few.size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("the card stays hidden"));
}

TEST_F(RewardDrawTest, CopiesOfAnEntryWeighItsChanceAndTheDrawFollowsTheSeed) {
    // Three copies of entry 7 against one of entry 8 give it a chance of 3 / 4 = 0.75. Over 4000
    // draws the standard deviation is about 0.007, so the tolerance of 0.03 is more than four
    // times that.
    std::vector<Reward> weighted;
    for (const Reward& r : pool) {
        if (r.uuid == 7) weighted.insert(weighted.end(), 3, r);  // three copies
        if (r.uuid == 8) weighted.push_back(r);
    }
    engine::Random::Seed(11);
    std::map<int, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[RewardDraw::Draw(weighted, "PICKUP", ArmyOf({}), 1).at(0).uuid];
    EXPECT_NEAR(drawn[7] / 4000.0, 0.75, 0.03);
    // The seed is set inside the lambda, so both calls start from the same state; without it the
    // second draw would continue the sequence and could differ.
    auto first = [&] {
        engine::Random::Seed(5);
        return RewardDraw::Draw(pool, "PICKUP", ArmyOf({}), 3);
    };
    auto a = first(), b = first();
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].uuid, b[i].uuid);
}

TEST_F(RewardDrawTest, ThreeCardsBelowPromotionFiveTwoFromThereAndABadPromiseDrawsRecruits) {
    // Levels 0, 1 and 4 give three cards and level 5 gives two, so 4 and 5 pin the step.
    const std::map<int, int> byPromotion{{0, 3}, {1, 3}, {4, 3}, {5, 2}};
    for (auto [promotion, cards] : byPromotion) EXPECT_EQ(RewardDraw::GetRewardCount(promotion), cards) << promotion;
    EXPECT_EQ(RewardDraw::PromisedKind("NEW_RELIC"), "NEW_RELIC");
    // A kind that is not known is replaced by recruits and logged, so a damaged stored value still
    // yields cards.
    EXPECT_EQ(RewardDraw::PromisedKind("CAKE"), "NEW_UNIT");
    EXPECT_TRUE(engine::Log::Contains("Stored reward kind"));
}

}  // namespace
