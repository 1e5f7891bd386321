// The shop and event screens built by their own builders over a store the test prepares: taps that buy,
// leave and choose act once however often they come, refusals keep the credits, and a game closed on either
// screen opens it again as it was. The map they return to is a stand-in that counts its builds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "campaign/PlayerRunData.h"
#include "campaign/choice/ChoiceEventData.h"
#include "campaign/rewards/RewardPool.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/choice/ChoiceScene.h"
#include "presentation/choice/ChoiceSceneManager.h"
#include "presentation/hud/RewardCard.h"
#include "presentation/shop/ShopItem.h"
#include "presentation/shop/ShopScene.h"
#include "presentation/shop/ShopSceneManager.h"
#include "support/StoreFixture.h"
#include "support/TouchTargets.h"

using engine::PlayerPrefs;
using Units = UnitDescription::units;

namespace {

// Runs the shop and event screens through engine frames and button clicks, then checks what they
// left in the stored run. A test writes the run with StoreRun, opens a scene, taps through Shop,
// Item or Choice, and reads back credits, day and slots. The store, the world, the scene registry
// and the scene managers are reached through statics, so SetUp and TearDown reset what the tests
// share. A closed game is imitated by destroying the world and opening the scene again over the
// same store.
class ShopAndChoiceScenesTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Reset here and in TearDown, so that rewards and events loaded by one test, such as the
        // broken files below, do not carry over into the next.
        RewardPool::Reset();
        ChoiceEventConfig::Reset();
        UnregisterAll();
        RegisterShopScene();
        RegisterChoiceScene();
        // The lambda holds this fixture's address, so TearDown has to unregister it before the
        // fixture is gone.
        engine::SceneManager::Register("MapScene", [this] { ++mapBuilds; });
    }
    void TearDown() override {
        engine::World::Get().DestroyAll();
        UnregisterAll();
        // Time scale and input are global: a changed speed or a key still held would reach the
        // next test.
        engine::Time::timeScale = 1.0f;
        engine::Input::Reset();
        RewardPool::Reset();
        ChoiceEventConfig::Reset();
        StoreFixture::TearDown();
    }
    static void UnregisterAll() {
        for (const char* name : {"ShopScene", "ChoiceScene", "MapScene"}) engine::SceneManager::Unregister(name);
    }
    void Open(const std::string& name) {
        engine::SceneManager::LoadScene(name, true);
        RunFor(3.0f);  // the opening transition and the button reveals
    }
    void Frame() { engine::Engine::Get().Frame(engine::Time::fixedDeltaTime); }
    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; a quotient of 49.9999 would otherwise be
        // cut to 49 and run a frame short.
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::fixedDeltaTime + 0.5f); ++i) Frame();
    }
    // Writes the run straight into the store, so it belongs before Open. It sets the unit slots
    // too: a test that needs others has to write them after this call.
    static void StoreRun(int day, int money, int shopType) {
        PlayerRunData::SetDay(day);
        PlayerRunData::SetMoney(money);
        PlayerRunData::SetHealth(5);
        PlayerRunData::SetShopType(shopType);
        PlayerPrefs::SetString("PlayerUnitSlots", "1;1;2");
        PlayerPrefs::SetString("PlayerTeam_1", "");
        PlayerPrefs::SetString("PlayerTeamRelics_1", "");
    }
    static ShopSceneManager& Shop() { return *ShopSceneManager::instance; }
    // Looks the item up afresh on each call, so it follows a shop that was destroyed and reopened.
    // It needs an open shop, and at() throws for an index past the last item.
    static ShopItem& Item(size_t i) { return *Shop().shopItems.at(i); }
    static ChoiceSceneManager& Choice() { return *ChoiceSceneManager::instance; }

    int mapBuilds = 0;
};

TEST_F(ShopAndChoiceScenesTest, ABuyTapBuysOnceAndLeavingChangesTheSceneOnce) {
    StoreRun(5, 40, 1);
    Open("ShopScene");
    ASSERT_NE(ShopSceneManager::instance, nullptr);
    EXPECT_EQ(PlayerRunData::GetActiveScene(), "ShopScene");
    ASSERT_FALSE(Item(0).IsSoldOut());
    EXPECT_FALSE(Item(0).buyButton->gameObject()->activeSelf()) << "hidden until the offer is selected";

    Item(0).rewardCard->button->Click();
    EXPECT_TRUE(Item(0).buyButton->gameObject()->activeSelf());
    EXPECT_FALSE(Item(0).rewardCard->button->interactable) << "the selected card waits for the buy button";
    Item(1).rewardCard->button->Click();
    EXPECT_FALSE(Item(0).buyButton->gameObject()->activeSelf()) << "one buy button at a time";
    Item(0).rewardCard->button->Click();

    // Read before buying, so the sums below rest on the price that was offered.
    const int price = Item(0).price;
    Item(0).buyButton->Click();
    Item(0).buyButton->Click();
    // Calling the handler directly goes around the button, so the item itself has to refuse a
    // second sale, whatever state its button is in.
    Item(0).OnBuy();
    EXPECT_EQ(PlayerRunData::GetMoney(), 40 - price) << "paid once";
    // The bought unit goes to the end of the list: a unitType of 3 would give "1;1;2;3".
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots"), "1;1;2;" + std::to_string(Item(0).reward.GetInt("unitType")));
    EXPECT_TRUE(Item(0).IsSoldOut());
    EXPECT_TRUE(Item(0).soldOut->activeSelf());
    EXPECT_EQ(Shop().moneyText->text, std::to_string(40 - price));

    Shop().leaveButton->Click();
    Shop().leaveButton->Click();
    // As with buying, the handler is called past the button; a second leave would make the day 7
    // or build the map twice.
    Shop().OnLeave();
    RunFor(1.0f);
    EXPECT_EQ(mapBuilds, 1);
    EXPECT_EQ(PlayerRunData::GetDay(), 6) << "the day advanced once";
}

TEST_F(ShopAndChoiceScenesTest, RefusedPurchasesSayWhyAndKeepTheCredits) {
    StoreRun(5, 3, 1);
    // Eight units fill the slot bar, which the second half of the test relies on.
    PlayerPrefs::SetString("PlayerUnitSlots", "1;1;1;1;1;1;1;1");
    Open("ShopScene");
    // The outpost's cheapest unit costs at least 2: every buy button is unusable, every price red.
    for (size_t i = 0; i < 3; ++i) {
        // An offer at 3 credits or less can still be paid for, so its button and colour prove
        // nothing here.
        if (Item(i).IsSoldOut() || Item(i).price <= 3) continue;
        EXPECT_FALSE(Item(i).buyButton->interactable) << i;
        EXPECT_EQ(Item(i).text->color.g, ShopItem::TOO_EXPENSIVE.g) << i;
    }
    PlayerRunData::SetMoney(50);  // richer now, the bar still full
    // The button may have been disabled when the shop opened with 3 credits. Enabling it by hand
    // lets the click reach the check for a free slot.
    Item(0).buyButton->interactable = true;
    Item(0).rewardCard->button->Click();
    Item(0).buyButton->Click();
    EXPECT_EQ(PlayerRunData::GetMoney(), 50);
    EXPECT_FALSE(Item(0).IsSoldOut());
    EXPECT_NE(Shop().message->text.find("slot bar is full"), std::string::npos) << Shop().message->text;
}

TEST_F(ShopAndChoiceScenesTest, AGameClosedInTheShopReopensItAsItWas) {
    StoreRun(5, 40, 0);
    PlayerPrefs::SetString("PlayerUnitSlots", "1;2;5;11");
    Open("ShopScene");
    ASSERT_FALSE(Item(0).IsSoldOut());
    // Item 1 stays unsold, so its uuid and price show whether reopening brings back the same
    // offers or draws new ones.
    const int uuid = Item(1).reward.uuid, price = Item(1).price;
    Item(0).rewardCard->button->Click();
    Item(0).buyButton->Click();
    const int money = PlayerRunData::GetMoney();
    const std::string relics = PlayerPrefs::GetString("PlayerTeamRelics_1");

    engine::World::Get().DestroyAll();  // killed; continued from the menu
    Open("ShopScene");
    EXPECT_TRUE(Item(0).IsSoldOut()) << "bought stays bought";
    EXPECT_EQ(Item(1).reward.uuid, uuid);
    EXPECT_EQ(Item(1).price, price);
    EXPECT_EQ(PlayerRunData::GetMoney(), money);
    // Compared after reopening, so a relic granted a second time on the way in would show.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerTeamRelics_1"), relics);
}

TEST_F(ShopAndChoiceScenesTest, AStoredShopTypeOutsideTheTwoOpensTheBlackMarket) {
    StoreRun(5, 40, 7);
    PlayerPrefs::SetString("PlayerUnitSlots", "1;2;5;11");
    Open("ShopScene");
    ASSERT_NE(Shop().Visit(), nullptr);
    // The stored 7 is neither shop type; the visit has to hold the relic type instead of the
    // number it was given.
    EXPECT_EQ(Shop().Visit()->shopType, ShopSceneManager::SHOP_TYPE_RELICS);
    for (size_t i = 0; i < 3; ++i)
        if (!Item(i).IsSoldOut()) {
            EXPECT_EQ(Item(i).reward.type, "NEW_RELIC");
        }
}

TEST_F(ShopAndChoiceScenesTest, AChoiceIsTakenOnceAndTheButtonsShowOneAfterAnother) {
    StoreRun(5, 20, 0);
    // Fixes the event for day 5, the same day StoreRun stored, so the test does not depend on a
    // random draw.
    PlayerRunData::SetChoiceDraw(R"({"day": 5, "event": "DESTROYED_APC"})");
    // Loaded without Open, so the checks below look at the screen half a second in; the other 2.5
    // seconds pass before the first tap.
    engine::SceneManager::LoadScene("ChoiceScene", true);
    RunFor(0.5f);
    ASSERT_NE(ChoiceSceneManager::instance, nullptr);
    EXPECT_EQ(PlayerRunData::GetActiveScene(), "ChoiceScene");
    EXPECT_EQ(Choice().title->text, "DESTROYED APC");
    EXPECT_FALSE(Choice().buttonThree->gameObject()->activeSelf()) << "the event has no third choice";
    EXPECT_FALSE(Choice().buttonTwo->interactable) << "no carrier can take the field yet";
    RunFor(2.5f);

    Choice().buttonOne->Click();
    Choice().buttonOne->Click();
    Choice().OnChoiceOne();
    // The other choice is tried as well: taking one has to close both. The first pays 10 credits,
    // 20 to 30, and a repeat would show as 40.
    Choice().OnChoiceTwo();
    EXPECT_EQ(PlayerRunData::GetMoney(), 30) << "scrapped once";
    EXPECT_EQ(PlayerRunData::GetDay(), 6);
    RunFor(1.0f);
    EXPECT_EQ(mapBuilds, 1);
}

TEST_F(ShopAndChoiceScenesTest, AGameClosedInAnEventReopensTheSameEvent) {
    StoreRun(9, 20, 0);
    // No draw is stored beforehand, so the scene picks the event itself and has to remember it.
    // Reopening three times makes an equal title by luck less likely.
    Open("ChoiceScene");
    ASSERT_NE(ChoiceSceneManager::instance, nullptr);
    const std::string title = Choice().title->text;
    for (int i = 0; i < 3; ++i) {
        engine::World::Get().DestroyAll();
        Open("ChoiceScene");
        EXPECT_EQ(Choice().title->text, title);
    }
    // Opening an event, however often, neither advances the day nor pays anything.
    EXPECT_EQ(PlayerRunData::GetDay(), 9);
    EXPECT_EQ(PlayerRunData::GetMoney(), 20);
}

TEST_F(ShopAndChoiceScenesTest, BrokenDataLeavesAWayOnToTheNextDay) {
    StoreRun(5, 20, 0);
    // Both files parse as JSON but have the wrong shape: an event that is a number, and a reward
    // with nothing but its type. They are written before the first scene opens, so the screens
    // meet them on loading.
    WriteAsset("Config/choice-events.json", "{\"MEDIC_TENT\": 3}");
    WriteAsset("Config/rewards.json", "[{\"type\": \"NEW_RELIC\"}]");
    Open("ShopScene");
    // An item without a usable reward counts as sold out, which leaves the shop empty but still
    // possible to leave.
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Item(i).IsSoldOut()) << i;
    Shop().leaveButton->Click();
    RunFor(1.0f);
    EXPECT_EQ(mapBuilds, 1);
    EXPECT_EQ(PlayerRunData::GetDay(), 6);

    // No event can be built from that file: the screen still offers one way on.
    engine::World::Get().DestroyAll();
    // Cleared so that the event screen's return to the map is counted on its own; the day is not
    // reset and goes on from 6 to 7.
    mapBuilds = 0;
    Open("ChoiceScene");
    EXPECT_EQ(Choice().activeChoiceEvent, nullptr);
    EXPECT_TRUE(Choice().buttonOne->gameObject()->activeSelf());
    EXPECT_FALSE(Choice().buttonTwo->gameObject()->activeSelf());
    Choice().buttonOne->Click();
    Choice().buttonOne->Click();
    RunFor(1.0f);
    EXPECT_EQ(mapBuilds, 1);
    EXPECT_EQ(PlayerRunData::GetDay(), 7);
}

TEST_F(ShopAndChoiceScenesTest, KeysSelectBuyAndChooseAsTapsDo) {
    auto press = [this](engine::Key key) {
        // The key is held for one frame and released for another, so each call is a separate press
        // and the second Enter below is a real repeat.
        engine::Input::FeedKeyDown(key);
        Frame();
        engine::Input::FeedKeyUp(key);
        Frame();
    };
    StoreRun(5, 40, 1);
    Open("ShopScene");
    // Number keys count from 1, items from 0: Num2 selects Item(1).
    press(engine::Key::Num2);
    EXPECT_TRUE(Item(1).buyButton->gameObject()->activeSelf());
    EXPECT_FALSE(Item(0).buyButton->gameObject()->activeSelf());
    const int price = Item(1).price;
    press(engine::Key::Enter);
    press(engine::Key::Enter);
    EXPECT_TRUE(Item(1).IsSoldOut());
    EXPECT_EQ(PlayerRunData::GetMoney(), 40 - price);

    engine::World::Get().DestroyAll();
    // The shop was never left, so the day is still 5 and matches this draw.
    PlayerRunData::SetChoiceDraw(R"({"day": 5, "event": "DROWNING_SOLDIERS"})");
    PlayerRunData::SetHealth(3);
    Open("ChoiceScene");
    press(engine::Key::Num3);  // no third choice
    press(engine::Key::Num2);  // too weak to save them
    // Neither refused key may use up the event, or Num1 would find it already decided.
    EXPECT_EQ(PlayerRunData::GetDay(), 5);
    press(engine::Key::Num1);
    EXPECT_EQ(PlayerRunData::GetDay(), 6);
    EXPECT_EQ(PlayerRunData::GetHealth(), 3);
}

TEST_F(ShopAndChoiceScenesTest, BothScreensKeepTheTouchAndReadingSizes) {
    // Puts each fault on its own line in the failure message.
    auto join = [](const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += "\n  " + l;
        return out;
    };
    StoreRun(5, 40, 1);
    Open("ShopScene");
    Item(0).rewardCard->button->Click();  // its buy button shows
    EXPECT_EQ(support::TouchTargetFaults(), std::vector<std::string>{}) << join(support::TouchTargetFaults());
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << join(support::TextSizeFaults());

    engine::World::Get().DestroyAll();
    PlayerRunData::SetChoiceDraw(R"({"day": 5, "event": "MERCENARIES"})");
    Open("ChoiceScene");
    EXPECT_EQ(support::TouchTargetFaults(), std::vector<std::string>{}) << join(support::TouchTargetFaults());
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << join(support::TextSizeFaults());
}

}  // namespace
