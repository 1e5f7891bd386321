// The map screen's taps: only today's nodes are chosen, and a node is entered once however often it is tapped.
#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "campaign/map/CampaignMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/World.h"
#include "presentation/map/MapManager.h"
#include "presentation/map/MapPath.h"
#include "support/StoreFixture.h"

namespace {

class MapManagerTest : public support::StoreFixture {};

TEST_F(MapManagerTest, OnlyTodaysNodesAreChosenAndATapEntersOnce) {
    // On day 2 the node of column 1 used below lies in the past.
    PlayerRunData::SetDay(2);
    auto* manager = engine::CreateObject("MapManager")->AddComponent<MapManager>();
    manager->SetMap(CampaignMap::Open());
    const CampaignMap* map = manager->Map();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->choices.empty());

    manager->SelectMapNode("1;1;SOLDIER");  // yesterday's column
    EXPECT_EQ(manager->Selected(), "");
    manager->OnFight();  // nothing chosen: nothing entered
    EXPECT_FALSE(manager->IsEntering());

    const MapChoice& choice = map->choices.front();
    manager->SelectMapNode(choice.node.id);
    EXPECT_EQ(manager->Selected(), choice.node.id);
    manager->OnFight();
    // The second tap must change nothing: the recorded path below has to be exactly one node id.
    manager->OnFight();
    manager->SelectMapNode(map->choices.back().node.id);  // too late to change the mind
    EXPECT_TRUE(manager->IsEntering());
    EXPECT_EQ(manager->Selected(), choice.node.id);
    EXPECT_EQ(PlayerRunData::GetPreviousPaths(), choice.node.id);
    // Entering also stores the node's enemy roster, under index -1, and its reward.
    EXPECT_EQ(PlayerRunData::GetRoster(-1), choice.enemyRoster);
    EXPECT_EQ(PlayerRunData::GetNextReward(), choice.reward);
}

// Dots come every 40 units and stop 20 short of the end: a length of 150 allows up to 130, so 120
// is the last. A length of 60 allows only up to 40, and the dot at exactly 40 is already left out.
TEST_F(MapManagerTest, PathDotsEveryStepNoneAtTheStartOrInTheLastHalfStep) {
    const auto dots = MapPath::Dots({10, 10}, {10, 160});
    ASSERT_EQ(dots.size(), 3u);  // 40, 80, 120 along 150; 160 would be past the end
    // The path starts at y = 10, yet the first dot is at 40 and not 50: dots are measured from the
    // path's start.
    EXPECT_FLOAT_EQ(dots[0].y, 40);
    EXPECT_FLOAT_EQ(dots[2].y, 120);
    EXPECT_EQ(MapPath::Dots({0, 0}, {100, 0}).size(), 1u);  // 80 is within the last half step
    EXPECT_TRUE(MapPath::Dots({0, 0}, {60, 0}).empty());
}

}  // namespace

namespace {

class MapPathTest : public support::StoreFixture {
protected:
    void TearDown() override {
        // The scene registry outlives a test, so the entry must go, or later tests would find
        // battle nodes on their maps as well.
        engine::SceneManager::Unregister("GameScene");
        support::StoreFixture::TearDown();
    }
    // Advances in frames of 0.02 s until at least the given time has passed, which can overshoot
    // by about a frame. The margins of 0.05 s around the waits below allow for that.
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) engine::Engine::Get().Frame(0.02f);
    }
};

TEST_F(MapPathTest, TheChosenNodesPathBouncesDotByDotUntilAnotherIsChosen) {
    // Battle nodes show only where the battle scene exists.
    engine::SceneManager::Register("GameScene", [] {});
    // A day with at least two nodes to choose from.
    for (int day = 2; day < 28; ++day) {
        PlayerRunData::SetDay(day);
        // Keeps the first day that offers a choice. If none did, the check for two choices further
        // down would end the test.
        if (CampaignMap::Open().choices.size() >= 2) break;
    }
    auto* manager = engine::CreateObject("MapManager")->AddComponent<MapManager>();
    manager->SetMap(CampaignMap::Open());
    // Runs the start step of the new objects without a frame, so no time has passed when the waits
    // are measured.
    engine::World::Get().RunPendingStarts();
    const CampaignMap* map = manager->Map();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->choices.size(), 2u);
    const std::string first = map->choices[0].node.id, second = map->choices[1].node.id;
    MapPath* a = manager->PathTo(first);
    MapPath* b = manager->PathTo(second);
    ASSERT_TRUE(a && b);
    ASSERT_GE(a->DotCount(), 2u);
    EXPECT_FALSE(a->IsPathActive()) << "today's paths wait, still, to be chosen";

    manager->SelectMapNode(first);
    manager->SelectMapNode(first);  // the same node again: no second routine
    EXPECT_EQ(a->RoutinesStarted(), 1);
    Run(MapPath::FIRST_WAIT - 0.05f);
    EXPECT_EQ(a->Bounces(), 0) << "the first pass waits";
    // Ends 0.05 s after the last dot is due. The first dot bounces after FIRST_WAIT and each
    // further one DOT_GAP later, so n dots need n - 1 gaps and every dot has bounced once.
    Run(0.1f + MapPath::DOT_GAP * static_cast<float>(a->DotCount() - 1));
    EXPECT_EQ(a->Bounces(), static_cast<int>(a->DotCount())) << "one dot after another";

    manager->SelectMapNode(second);
    EXPECT_FALSE(a->IsPathActive());
    EXPECT_TRUE(b->IsPathActive());
    // Taken after the switch, so any later bounce of the path left behind would show.
    const int bouncesWhenLeft = a->Bounces();
    Run(3.0f);
    EXPECT_EQ(a->Bounces(), bouncesWhenLeft) << "an inactive path stands still";
    // More bounces than dots means that a second pass has begun.
    EXPECT_GT(b->Bounces(), static_cast<int>(b->DotCount())) << "pass after pass";
}

}  // namespace
