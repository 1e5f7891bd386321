// The reward screen of a won battle in the real battle scene: its heading, its cards, a pick that is usable
// once, and a restart on it that comes back to the same cards without paying for the battle again.
#include "FlowScene.h"
#include "platform/Random.h"
#include "campaign/PlayerRunData.h"
#include "campaign/rewards/RewardPool.h"
#include "campaign/rewards/RewardStep.h"
#include "presentation/hud/BattleWonOverlay.h"
#include "presentation/hud/RewardCard.h"
#include "support/TouchTargets.h"

using namespace flowtest;
using U = UnitDescription::units;

namespace {

// These tests play a battle in the real scene up to its reward screen, then check the overlay, the
// run data and the stored preferences against each other. SetUp stores a squad and an enemy
// formation, WinWithASoldier opens the scene and wins, and Overlay finds the screen that appeared.
// A test that needs other run data must store it before the scene opens. Two tests also destroy
// the whole world midway, so that whatever shows up after reopening can only have come from the
// store.
class RewardScreenTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        RewardPool::Reset();
        engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;2");
        engine::PlayerPrefs::SetString("PlayerTeam_-1", "1-13-2");
    }
    // Keeps the first match while the walk visits the remaining objects, and gives null when no
    // overlay exists. The pointer belongs to the world, so it must be fetched again after the
    // world is destroyed.
    BattleWonOverlay* Overlay() {
        BattleWonOverlay* found = nullptr;
        engine::World::Get().ForEach([&](engine::GameObject& o) {
            if (!found) found = o.GetComponent<BattleWonOverlay>();
        });
        return found;
    }
    // Places a soldier, starts the battle with every enemy already beaten, waits for the reward screen.
    void WinWithASoldier() {
        Open();
        TapSlot(0);
        TapCell({1, 2});
        RunFor(0.5f);
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test still runs on.
        ASSERT_EQ(Allies().size(), 1u);
        // The enemies are beaten before the battle starts, so the soldier survives and earns the
        // one credit that later checks count on.
        for (Unit* e : Enemies()) e->Damage(1000);
        Game().NextDay();
        // The overlay pointer may still be null while the battle runs, hence the test before
        // activeSelf.
        ASSERT_TRUE(RunUntil([&] { return Game().battleWonOverlay && Game().battleWonOverlay->activeSelf(); }, 30.0f));
        RunFor(1.0f);
    }
    // Keeps the order of the cards, so comparing two results checks positions as well as contents.
    std::vector<int> Uuids(const std::vector<Reward>& cards) {
        std::vector<int> out;
        for (const Reward& r : cards) out.push_back(r.uuid);
        return out;
    }
    int ShownCards(BattleWonOverlay& o) {
        int n = 0;
        // The whole condition is added as 0 or 1, and an empty button entry counts as 0.
        for (auto& c : o.rewardButtons) n += c && c->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(RewardScreenTest, AWonBattleOffersThreeRecruitsUnderAHeadingThatTheLineHeld) {
    WinWithASoldier();
    BattleWonOverlay* o = Overlay();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->generatedRewards.size(), 3u);
    EXPECT_EQ(ShownCards(*o), 3);
    for (const Reward& r : o->generatedRewards) EXPECT_EQ(r.type, Reward::NEW_UNIT) << "nothing stored: recruits";
    EXPECT_EQ(o->heading->text, BattleWonOverlay::Heading({}));
    EXPECT_TRUE(RewardStep::IsPending()) << "stored the moment the battle was won";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(o->backdrop->color.a, BattleWonOverlay::MAX_FADE_IN) << "the backdrop has darkened";
    EXPECT_FALSE(o->confirmButton->interactable) << "a card must be chosen first";
    // Calling the method directly goes past the disabled button, so the overlay itself has to
    // refuse while no card is chosen.
    o->ConfirmReward();
    EXPECT_FALSE(o->HasContinued());
}

TEST_F(RewardScreenTest, TheCardsAndTheirButtonKeepTheTouchAndReadingSizes) {
    WinWithASoldier();
    RunFor(2.0f);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // faults found.
    EXPECT_EQ(support::TouchTargetFaults(), std::vector<std::string>{});
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{});
}

TEST_F(RewardScreenTest, AtPromotionFiveTwoCardsAndTheThirdIsHidden) {
    // Must come before WinWithASoldier, because the cards already exist when that helper returns.
    PlayerRunData::SetPromotion(5);
    WinWithASoldier();
    BattleWonOverlay* o = Overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->generatedRewards.size(), 2u);
    EXPECT_EQ(ShownCards(*o), 2);
    // There are two rewards but still three button objects, so index 2 is valid here and only its
    // object is inactive.
    EXPECT_FALSE(o->rewardButtons[2]->gameObject()->activeSelf());
}

TEST_F(RewardScreenTest, PickingACardMakesItUnusableAtFullAlphaAndTheOthersUsableDimmed) {
    WinWithASoldier();
    BattleWonOverlay* o = Overlay();
    ASSERT_NE(o, nullptr);
    TapElement(*o->rewardButtons[1]->button);
    EXPECT_EQ(o->selectedIndex, 1);
    EXPECT_TRUE(o->confirmButton->interactable);
    // Expected alpha by card index: with card 1 picked, cards 0 and 2 are dimmed and card 1 stays
    // at 1.
    const float alphas[] = {BattleWonOverlay::CARD_ALPHA_OTHER, 1.0f, BattleWonOverlay::CARD_ALPHA_OTHER};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o->rewardButtons[i]->button->interactable, i != 1) << i;
        EXPECT_FLOAT_EQ(o->rewardButtons[i]->background->color.a, alphas[i]) << i;
    }
    EXPECT_EQ(o->rewardDescriptionText->text, "Adds a new unit to your army");
}

TEST_F(RewardScreenTest, ARestartOnTheRewardScreenShowsTheSameCardsAndNeverPaysTheBattleTwice) {
    WinWithASoldier();
    // The ids are copied out because the overlay holding the rewards is destroyed with the world
    // below.
    const std::vector<int> cards = Uuids(Overlay()->generatedRewards);
    const int money = PlayerRunData::GetMoney();
    ASSERT_EQ(money, 1) << "the survivor's credit";
    const std::string enemies = engine::PlayerPrefs::GetString("PlayerTeam_-1");
    const std::string slotsAtWin = engine::PlayerPrefs::GetString(PlayerUnitSlots::SAVE_KEY);

    // The game is killed here: only the store is left.
    engine::World::Get().DestroyAll();
    // The queue is a singleton outside the world, so destroying the world is not enough to imitate
    // a new process.
    EventQueueManager::GetInstance()->Initialize();
    // With a different seed, equal cards cannot come from repeating the same draws; they have to
    // be read back from the store.
    engine::Random::Seed(99);  // another process, other draws
    Open();
    ASSERT_TRUE(RunUntil([&] { return Game().battleWonOverlay && Game().battleWonOverlay->activeSelf(); }, 3.0f))
        << "straight back to the reward screen";
    EXPECT_FALSE(Game().IsPlanningPhase());
    EXPECT_TRUE(Grid().GetGridUnits().empty()) << "no battle set up again";
    RunFor(3.0f);
    BattleWonOverlay* o = Overlay();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Uuids(o->generatedRewards), cards);
    EXPECT_EQ(PlayerRunData::GetMoney(), money);
    EXPECT_EQ(PlayerRunData::GetDay(), 1);

    // Taken as a copy, since the overlay goes away with the scene change that follows the
    // confirmation.
    const Reward chosen = o->generatedRewards[0];
    const std::string slotsBefore = engine::PlayerPrefs::GetString(PlayerUnitSlots::SAVE_KEY);
    EXPECT_EQ(slotsBefore, slotsAtWin) << "the reopened screen leaves the army alone";
    o->PickReward(0);
    // Two clicks and a direct call must together count as one confirmation: the day goes from 1 to
    // 2, not further, and one recruit is added.
    o->confirmButton->Click();
    o->confirmButton->Click();
    o->ConfirmReward();
    EXPECT_FALSE(RewardStep::IsPending());
    EXPECT_EQ(PlayerRunData::GetDay(), 2);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerTeam_-1")) << "was " << enemies;
    // The recruit's type is appended after a semicolon: slots "2" and a recruit of type 1 would
    // give "2;1".
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerUnitSlots::SAVE_KEY),
              slotsBefore + ";" + std::to_string(chosen.GetInt("unitType")))
        << "one recruit, taken once";
    // Build one is the first opening, build two the reopening after the kill, and build three the
    // next day's battle. The extra running time afterwards would expose a fourth.
    ASSERT_TRUE(RunUntil([&] { return builds == 3; }, 5.0f));
    RunFor(2.0f);
    EXPECT_EQ(builds, 3) << "one scene change";
    EXPECT_TRUE(Game().IsPlanningPhase()) << "the next day's battle";
}

TEST_F(RewardScreenTest, AGameKilledWhileTheBattlesEndPlaysReplaysTheBattleUnpaid) {
    // The steps are spelled out because WinWithASoldier would wait for the reward screen, which is
    // past the moment tested here.
    Open();
    TapSlot(0);
    TapCell({1, 2});
    RunFor(0.5f);
    for (Unit* e : Enemies()) e->Damage(1000);
    // Written straight to the store as a marker: the interrupted battle must leave this 4 as it
    // is.
    engine::PlayerPrefs::SetInt(PlayerRunData::KEY_ALLY_DEATHS, 4);
    Game().NextDay();
    // The survivor's credit is counted (the counter shows it) but not yet stored.
    ASSERT_TRUE(RunUntil([&] { return PlayerRunData::GetMoney() == 1; }, 30.0f));
    ASSERT_FALSE(RewardStep::IsPending());
    // A missing key and a stored 0 both pass; only a non-zero stored amount fails.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerRunData::KEY_MONEY) &&
                 engine::PlayerPrefs::GetInt(PlayerRunData::KEY_MONEY) != 0)
        << "stored before the battle was decided";

    // Killed here: the store alone is left, as it was before the fight.
    engine::World::Get().DestroyAll();
    EventQueueManager::GetInstance()->Initialize();
    EXPECT_EQ(PlayerRunData::GetMoney(), 0);
    EXPECT_EQ(PlayerRunData::GetAllyDeaths(), 4);
    EXPECT_FALSE(RewardStep::IsPending());

    // Fought and won again: paid once, together with its reward screen.
    WinWithASoldier();
    EXPECT_TRUE(RewardStep::IsPending());
    // The stored amount is 1 and not 2, so the credit from the interrupted fight was not added to
    // this one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerRunData::KEY_MONEY), 1);
}

TEST_F(RewardScreenTest, TheHeadingSaysWhatTheBattleCost) {
    struct Case {
        bool fell;
        int paid;
        std::string expected;
    };
    // Heading is called without opening a scene. The amount paid matters once the squad fell: 0
    // gives the text about no enemy getting through, 3 puts that number in the sentence.
    const Case cases[] = {
        {false, 0, "VICTORY \u2014 the line held"},
        {true, 0, "The squad fell \u2014 no enemy got through"},
        {true, 3, "The squad fell \u2014 the general paid 3 health"},
    };
    for (const Case& c : cases) {
        RewardStep::Pending p;
        p.squadFell = c.fell;
        p.generalPaid = c.paid;
        EXPECT_EQ(BattleWonOverlay::Heading(p), c.expected);
    }
}

}  // namespace
