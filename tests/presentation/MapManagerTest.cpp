// The map screen's taps: only today's nodes are chosen, and a node is entered once however often it is tapped.
#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "campaign/map/CampaignMap.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "presentation/map/MapManager.h"
#include "support/StoreFixture.h"

namespace {

class MapManagerTest : public support::StoreFixture {};

TEST_F(MapManagerTest, OnlyTodaysNodesAreChosenAndATapEntersOnce) {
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
    manager->OnFight();
    manager->SelectMapNode(map->choices.back().node.id);  // too late to change the mind
    EXPECT_TRUE(manager->IsEntering());
    EXPECT_EQ(manager->Selected(), choice.node.id);
    EXPECT_EQ(PlayerRunData::GetPreviousPaths(), choice.node.id);
    EXPECT_EQ(PlayerRunData::GetRoster(-1), choice.enemyRoster);
    EXPECT_EQ(PlayerRunData::GetNextReward(), choice.reward);
}

TEST_F(MapManagerTest, PathDotsEveryStepNoneAtTheStartOrInTheLastHalfStep) {
    const auto dots = MapManager::PathDots({10, 10}, {10, 160});
    ASSERT_EQ(dots.size(), 3u);  // 40, 80, 120 along 150; 160 would be past the end
    EXPECT_FLOAT_EQ(dots[0].y, 40);
    EXPECT_FLOAT_EQ(dots[2].y, 120);
    EXPECT_EQ(MapManager::PathDots({0, 0}, {100, 0}).size(), 1u);  // 80 is within the last half step
    EXPECT_TRUE(MapManager::PathDots({0, 0}, {60, 0}).empty());
}

}  // namespace
