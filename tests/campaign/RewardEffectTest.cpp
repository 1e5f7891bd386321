// What taking each kind of reward does to the stored run, and the reward screen as a stored step.
#include <gtest/gtest.h>

#include <string>

#include "battle/PreBattleQueue.h"
#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "campaign/rewards/RewardEffect.h"
#include "campaign/rewards/RewardPool.h"
#include "campaign/rewards/RewardStep.h"
#include "effects/RelicId.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using engine::PlayerPrefs;
using Units = UnitDescription::units;
using A = AchievementManager::ID;
using E = PreBattleEvent::EventType;

namespace {

// Applies single rewards to the stored run and checks the changed preferences, the event queued
// for the next battle and the returned flag, which is false when nothing changed. This helper
// builds a reward straight from JSON text, without the pool, and throws if the text has no type.
// The later tests treat the reward screen as a stored step: Begin saves it, Read restores it, and
// Finish, advancing the day or deleting the save ends it. The event queue and the reward pool are
// shared, so the fixture resets both around each test.
Reward Make(const std::string& json) {
    Reward r;
    r.data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(json));
    r.type = r.data->at("type").get<std::string>();
    return r;
}

class RewardEffectTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        PreBattleQueue::GetInstance().Reset();
        RewardPool::Reset();
    }
    void TearDown() override {
        PreBattleQueue::GetInstance().Reset();
        RewardPool::Reset();
        StoreFixture::TearDown();
    }
    // Takes the front event off the queue, so each call consumes one. An empty result means that
    // no event is waiting.
    std::optional<PreBattleEvent> Told() { return PreBattleQueue::GetInstance().ShiftEvent(); }
};

TEST_F(RewardEffectTest, ARecruitJoinsTheStoredSlotBarAndIsPointedOut) {
    // The empty slot is not filled: "1;0" becomes "1;0;11", with the recruit appended after it.
    PlayerRunData::SetSlots({Units::SOLDIER, Units::VOID});
    EXPECT_TRUE(RewardEffect::Apply(Make(R"({"type": "NEW_UNIT", "unitType": 11})")));
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots"), "1;0;11");
    auto told = Told();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->eventType, E::NEW_UNIT);
    EXPECT_EQ(told->data["unitType"], 11);
}

TEST_F(RewardEffectTest, ResourcesRaiseTheirFigure) {
    // The figures are set back on every pass, so each row shows one resource alone: 5 + 2 health,
    // 95 + 10 credits, or 0 + 1 upgrades.
    struct Case {
        const char* pickup;
        int health, money, upgrades;  // after, from health 5, 95 credits, no upgrades
    };
    const Case cases[] = {{"HEAL", 7, 95, 0}, {"MONEY", 5, 105, 0}, {"SQUAD_SIZE_UPGRADE", 5, 95, 1}};
    for (const Case& c : cases) {
        PlayerRunData::SetHealth(5);
        PlayerRunData::SetMoney(95);
        PlayerRunData::DeleteSquadSizeUpgrades();
        EXPECT_TRUE(RewardEffect::Apply(Make(std::string(R"({"type": "PICKUP", "pickup": ")") + c.pickup + "\"}")));
        EXPECT_EQ(PlayerRunData::GetHealth(), c.health) << c.pickup;
        EXPECT_EQ(PlayerRunData::GetMoney(), c.money) << c.pickup;
        EXPECT_EQ(PlayerRunData::GetSquadSizeUpgrades(), c.upgrades) << c.pickup;
    }
    EXPECT_TRUE(AchievementManager::GetInstance().IsCompleted(A::PIGGY_BANK)) << "105 credits at once";
    // From 6 the heal of 2 would reach 8, so this start shows the cap at 7, which the first case
    // only touches.
    PlayerRunData::SetHealth(6);
    RewardEffect::Apply(Make(R"({"type": "PICKUP", "pickup": "HEAL"})"));
    EXPECT_EQ(PlayerRunData::GetHealth(), 7) << "never above the maximum";
    EXPECT_FALSE(RewardEffect::Apply(Make(R"({"type": "PICKUP", "pickup": "CAKE"})")));
}

TEST_F(RewardEffectTest, AnUpgradeTakesTheRosterFirstThenTheSlotBarAndCountsOnlyWhenItHappened) {
    // The run holds exactly two shotguns, one placed and one in the slot bar, so two upgrades
    // succeed and the third finds none.
    PlayerRunData::SetRoster(1, {{Units::SOLDIER, 0, 1}, {Units::SHOTGUN, 2, 3}});
    PlayerRunData::SetSlots({Units::SHOTGUN, Units::VOID});
    const Reward shotgunToRiot = Make(R"({"type": "UPGRADE_UNIT", "fromUnitType": 2, "toUnitType": 5})");
    // Read from the stored preferences and not from the manager, so the count is shown to be
    // saved.
    auto progress = [] { return PlayerPrefs::GetInt("achievement.upgrade_3_shotguns", 0); };

    EXPECT_TRUE(RewardEffect::Apply(shotgunToRiot));
    // Roster entries start with the type: "2-2-3" turned into "5-2-3", so the unit changed and
    // kept its place.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeam_1"), "1-0-1;5-2-3") << "the placed shotgun first";
    EXPECT_EQ(PlayerRunData::GetSlots()[0], Units::SHOTGUN);
    // The event type tells a placed unit from one in the slot bar. Taking it here also empties the
    // queue for the next check.
    auto map = Told();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->eventType, E::UPGRADE_UNIT_MAP);
    EXPECT_EQ(progress(), 1);

    EXPECT_TRUE(RewardEffect::Apply(shotgunToRiot));
    EXPECT_EQ(PlayerRunData::GetSlots()[0], Units::RIOTSHIELD) << "then the one in the slot bar";
    auto slot = Told();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->eventType, E::UPGRADE_UNIT_SLOT);
    EXPECT_EQ(progress(), 2);

    EXPECT_FALSE(RewardEffect::Apply(shotgunToRiot)) << "no shotgun left";
    EXPECT_EQ(progress(), 2) << "no upgrade, no progress";
    // Empty after the failed attempt, which also shows that each earlier upgrade queued one event
    // and not more.
    EXPECT_FALSE(Told());

    // This upgrade succeeds, so the unchanged count depends on the unit type and not on a failure.
    EXPECT_TRUE(RewardEffect::Apply(Make(R"({"type": "UPGRADE_UNIT", "fromUnitType": 1, "toUnitType": 11})")));
    EXPECT_EQ(progress(), 2) << "soldiers count toward nothing";
}

TEST_F(RewardEffectTest, ARelicIsAddedOnceAndAnUnknownOneIsSkipped) {
    PlayerRunData::SetRelics(1, {RelicId::FLAK_JACKET});
    EXPECT_TRUE(RewardEffect::Apply(Make(R"({"type": "NEW_RELIC", "relicId": 8})")));
    // The new relic goes after the one already held, and the comparison covers that order.
    EXPECT_EQ(PlayerRunData::GetRelics(1), (std::vector<RelicId>{RelicId::FLAK_JACKET, RelicId::BUCKSHOT_MK2}));
    auto told = Told();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->eventType, E::NEW_RELIC);
    EXPECT_EQ(told->data["relicId"], 8);
    EXPECT_FALSE(RewardEffect::Apply(Make(R"({"type": "NEW_RELIC", "relicId": 8})"))) << "held already";
    // Id 16 belongs to no relic. The reward returns false with a log entry and, as the size below
    // shows, adds nothing to the list.
    EXPECT_FALSE(RewardEffect::Apply(Make(R"({"type": "NEW_RELIC", "relicId": 16})")));
    EXPECT_TRUE(engine::Log::Contains("no relic has the id 16"));
    EXPECT_EQ(PlayerRunData::GetRelics(1).size(), 2u);
}

TEST_F(RewardEffectTest, TheStepKeepsItsCardsUntilTheRewardIsTakenOrTheDayAdvances) {
    const auto& entries = RewardPool::GetEntries();
    RewardStep::Pending step;
    // These are positions in the packaged list, not entry numbers. The check on the slot bar below
    // needs the first packaged entry to be a recruit.
    step.cards = {entries.at(0), entries.at(6)};
    step.squadFell = true;
    step.generalPaid = 2;
    RewardStep::Begin(step);
    auto stored = RewardStep::Read();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->cards.size(), 2u);
    EXPECT_EQ(stored->cards[0].uuid, entries.at(0).uuid);
    EXPECT_EQ(stored->cards[1].uuid, entries.at(6).uuid);
    EXPECT_TRUE(stored->squadFell);
    EXPECT_EQ(stored->generalPaid, 2);

    PlayerRunData::SetSlots({Units::SOLDIER});
    // Applies the chosen card and clears the stored step in one call, so the bar grows from 1 slot
    // to 2 and the screen is no longer pending.
    RewardStep::Finish(&stored->cards[0]);
    EXPECT_FALSE(RewardStep::IsPending());
    EXPECT_EQ(PlayerRunData::GetSlots().size(), 2u) << "the recruit is in";

    // Begun anew before each of the other two ways out, since the step has been cleared each time.
    RewardStep::Begin(step);
    RunFlow::AdvanceAfterWin();
    EXPECT_FALSE(RewardStep::IsPending()) << "leaving the won battle ends its reward screen";
    RewardStep::Begin(step);
    PlayerRunData::DeleteSave();
    EXPECT_FALSE(RewardStep::IsPending());
}

TEST_F(RewardEffectTest, AStoredStepThatCannotBeReadStillOpensTheRewardScreen) {
    struct Case {
        const char* text;
        size_t cards;
    };
    // Unreadable text or a card list of the wrong type leaves no cards. In the third row 9999 and
    // "x" are dropped while 1 and 2 stay, and in the last row five valid numbers are cut to 3.
    const Case cases[] = {
        {"garbage", 0},
        {R"({"cards": "1"})", 0},
        {R"({"cards": [1, 9999, "x", 2], "paid": -5})", 2},
        {R"({"cards": [1, 2, 3, 4, 5]})", 3},
    };
    for (const Case& c : cases) {
        // Stored as raw text, bypassing Begin, which is the way to get a damaged step into the
        // run.
        PlayerRunData::SetRewardCards(c.text);
        auto stored = RewardStep::Read();
        // Even garbage must give a step and not an empty result, so the reward screen still opens,
        // if need be without cards. A negative payment must come back as 0 or more.
        ASSERT_TRUE(stored) << c.text;
        EXPECT_EQ(stored->cards.size(), c.cards) << c.text;
        EXPECT_GE(stored->generalPaid, 0) << c.text;
    }
}

}  // namespace
