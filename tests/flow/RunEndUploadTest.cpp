// An ended run, lost in the real battle scene or won on the victory screen, posts its record to the statistics
// endpoint (a local test server).
#include "FlowScene.h"
#include "campaign/PlayerRunData.h"
#include "presentation/victory/VictoryManager.h"
#include "presentation/victory/VictoryScene.h"
#include "support/UploadTestServer.h"

using namespace flowtest;
using support::UploadTestServer;
using U = UnitDescription::units;

namespace {

// Each test plays a run to its end in the real scenes, with a local server standing by to receive
// the record. The run is written to the store first, then the scene opens and the battle is lost
// or won. The test pumps until the upload has an outcome, and only then decodes the single request
// and compares its fields with the stored run. The server starts after the base fixture and stops
// before it.
class RunEndUploadTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        endpoint.emplace();
    }
    void TearDown() override {
        // Stopped explicitly, because as a member it would otherwise outlive the base TearDown.
        endpoint.reset();
        FlowScene::TearDown();
    }
    // Optional, so that the server's lifetime follows SetUp and TearDown rather than the fixture
    // object's construction.
    std::optional<UploadTestServer> endpoint;
};

TEST_F(RunEndUploadTest, ALostRunPostsItsRecordAsTheRunWasBeforeItWasDeleted) {
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "11;14");
    engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "52");
    engine::PlayerPrefs::SetString("PlayerTeam_-1", "1-13-2;1-12-5");
    PlayerRunData::SetDay(6);
    // With 1 health left, this one lost battle is enough to end the run.
    PlayerRunData::SetHealth(1);
    PlayerRunData::SetMoney(4);
    PlayerRunData::SetPromotion(1);
    Open();
    ASSERT_FALSE(Enemies().empty());
    Game().NextDay();  // nobody placed: the side is beaten at once
    ASSERT_TRUE(RunUntil([&] { return Game().battleLostOverlay && Game().battleLostOverlay->activeSelf(); }, 30.0f));
    // The upload finishes some time after the overlay appears, so the requests must not be read
    // before this returns.
    ASSERT_TRUE(UploadTestServer::PumpUntilOutcome());
    EXPECT_EQ(UploadTestServer::UploadLines(), (std::vector<std::string>{"Sending stats", "Form upload complete!"}));

    const auto received = endpoint->Server().Requests();
    ASSERT_EQ(received.size(), 1u) << "one record per ended run";
    auto values = UploadTestServer::AsMap(UploadTestServer::Decode(received[0].body));
    EXPECT_EQ(values["day"], "6");
    EXPECT_EQ(values["money"], "4");
    EXPECT_EQ(values["promotion"], "1");
    EXPECT_EQ(values["relics"], "52");
    EXPECT_EQ(values["army"], "") << "the battle phase saved an empty board";
    const std::string soldier = std::to_string(static_cast<int>(U::SOLDIER));
    // The stored formation is sent with commas in place of dashes: "1-13-2" becomes the soldier's
    // number, then 13, then 2. Semicolons still separate the units.
    EXPECT_EQ(values["enemyArmy"], soldier + ",13,2;" + soldier + ",12,5");
    EXPECT_EQ(values["allyCasualties"], "1");
    // The expected signature is the MD5 of day, dot, device id and salt. The device id is taken
    // from the record itself, so the check does not depend on the machine.
    EXPECT_EQ(values["signature"],
              StatisticsServer::Md5Sum("6." + values["deviceId"] + std::string(UploadTestServer::SALT)));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerUnitSlots::SAVE_KEY)) << "and the run is deleted";
}

}  // namespace

namespace {

TEST_F(RunEndUploadTest, AWonCampaignPostsItsRecordFromTheVictoryScreen) {
    // Both scenes are registered before the battle opens, so that their names are known when the
    // won campaign leaves it. The second has an empty builder and creates nothing.
    RegisterVictoryScene();
    engine::SceneManager::Register("GeneralSelectionMenu", [] {});
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;2");
    engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "52");
    engine::PlayerPrefs::SetString("PlayerTeam_-1", "1-13-2");
    // Winning on day 28 ends the campaign, so the wait below is for the victory screen and no
    // reward is picked.
    PlayerRunData::SetDay(28);
    PlayerRunData::SetMoney(9);
    Open();
    TapSlot(0);
    TapCell({1, 2});
    RunFor(0.5f);
    for (Unit* e : Enemies()) e->Damage(1000);
    Game().NextDay();
    ASSERT_TRUE(RunUntil([] { return VictoryManager::instance != nullptr; }, 40.0f));
    ASSERT_TRUE(UploadTestServer::PumpUntilOutcome());
    EXPECT_EQ(UploadTestServer::UploadLines(), (std::vector<std::string>{"Sending stats", "Form upload complete!"}));

    const auto received = endpoint->Server().Requests();
    ASSERT_EQ(received.size(), 1u) << "one record per ended run";
    auto values = UploadTestServer::AsMap(UploadTestServer::Decode(received[0].body));
    // The record is taken after the win is booked: day 28 becomes 29, and money 9 becomes 10.
    EXPECT_EQ(values["day"], "29") << "the day after the final battle";
    EXPECT_EQ(values["money"], "10") << "the survivor's credit is in";
    EXPECT_EQ(values["relics"], "52");
    EXPECT_EQ(values["enemyArmy"], "") << "no enemy army for a won campaign";
    EXPECT_FALSE(values["army"].empty());
    // The signature uses the same advanced day as the record, 29 and not 28.
    EXPECT_EQ(values["signature"],
              StatisticsServer::Md5Sum("29." + values["deviceId"] + std::string(UploadTestServer::SALT)));
}

}  // namespace
