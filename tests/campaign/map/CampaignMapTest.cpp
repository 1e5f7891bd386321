// The day's map: which picture each column gets, what today's choices promise and lead to, what entering one
// stores, and that the day's draws survive the game being closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/IAPlayer.h"
#include "campaign/PlayerRunData.h"
#include "campaign/map/CampaignMap.h"
#include "campaign/map/MapConfig.h"
#include "platform/Random.h"
#include "support/StoreFixture.h"

namespace {

class CampaignMapTest : public support::StoreFixture {
protected:
    CampaignMap Build(const std::vector<MapNodeData>& config, int day, const std::string& lastType = "SOLDIER",
                      const std::string& paths = "") {
        MapRules rules;
        rules.day = day;
        rules.lastNodeType = lastType;
        rules.available = [](const std::string& type) { return MapConfig::IsBattleType(type); };
        IAPlayer squads(nullptr, nullptr, day, 0);
        return CampaignMap::Build(config, rules, squads, std::nullopt, paths);
    }
    static std::vector<std::string> Rewards(const CampaignMap& map) {
        std::vector<std::string> out;
        for (const auto& c : map.choices) out.push_back(c.reward);
        return out;
    }
};

TEST_F(CampaignMapTest, TemplatesAndPositionsFollowTheColumnAgainstTheDay) {
    struct Case {
        int column;
        MapNodeTemplate kind;
        float x;
    };
    const Case cases[] = {{3, MapNodeTemplate::ALLY, -350},
                          {4, MapNodeTemplate::EMPTY, -100},
                          {5, MapNodeTemplate::NORMAL, 150},
                          {6, MapNodeTemplate::ENEMY, 400}};
    for (const auto& c : cases) {
        MapPlacement p = CampaignMap::Place(MapNodeData(c.column, 2, "SOLDIER"), 5);
        EXPECT_EQ(p.kind, c.kind) << c.column;
        EXPECT_FLOAT_EQ(p.x, c.x) << c.column;
        EXPECT_FLOAT_EQ(p.y, 250) << c.column;
    }
}

TEST_F(CampaignMapTest, ChoicesPromiseTheirRewardsAndLeadToTheirSquads) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        CampaignMap map = Build({{0, 1, "NONE"}, {2, 0, "SOLDIER"}, {2, 1, "SOLDIER"}, {2, 2, "SOLDIER"},
                                 {2, 3, "TANK"}, {3, 0, "SOLDIER"}},
                                2);
        ASSERT_EQ(map.choices.size(), 4u);
        auto rewards = Rewards(map);
        std::set<std::string> soldiers(rewards.begin(), rewards.begin() + 3);
        EXPECT_EQ(soldiers, (std::set<std::string>{"PICKUP", "NEW_UNIT", "UPGRADE_UNIT"})) << seed;
        EXPECT_EQ(rewards[3], "NEW_RELIC");
        for (const auto& c : map.choices) {
            EXPECT_FALSE(c.enemyRoster.empty()) << c.node.id;
            for (const auto& u : c.enemyRoster) EXPECT_GE(u.xOffset, 0);  // board cells, not offsets
        }
    }
}

TEST_F(CampaignMapTest, GuerillaAndFinalDaysGetTheirFixedSquads) {
    IAPlayer squads(nullptr, nullptr, 28, 1);
    CampaignMap map = Build({{0, 1, "NONE"}, {5, 0, "SAMURAI"}, {5, 1, "TANK"}}, 5, "SAMURAI");
    ASSERT_EQ(map.choices.size(), 2u);
    EXPECT_EQ(map.choices[0].reward, "NEW_RELIC");
    EXPECT_EQ(map.choices[0].enemyRoster.size(), squads.GetSamuraiSquad().units.size());
    CampaignMap last = Build({{0, 1, "NONE"}, {28, 0, "SOLDIER"}}, 28);
    IAPlayer boss0(nullptr, nullptr, 28, 0);
    EXPECT_EQ(last.choices[0].enemyRoster.size(), boss0.GetFinalBossSquad().units.size());
}

TEST_F(CampaignMapTest, GuerillaNodesShowOnlyAfterAGuerillaBattleOrWithTheAchievement) {
    const std::vector<MapNodeData> config{{0, 1, "NONE"}, {4, 0, "SOLDIER"}, {4, 1, "SAMURAI"}};
    EXPECT_EQ(Build(config, 4, "SOLDIER").choices.size(), 1u);
    EXPECT_EQ(Build(config, 4, "SAMURAI").choices.size(), 2u);
}

TEST_F(CampaignMapTest, Mends) {
    // A fourth soldier node in a day promises resources instead of drawing from an empty list.
    CampaignMap four = Build({{0, 1, "NONE"}, {2, 0, "SOLDIER"}, {2, 1, "SOLDIER"}, {2, 2, "SOLDIER"}, {2, 3, "SOLDIER"}}, 2);
    ASSERT_EQ(four.choices.size(), 4u);
    EXPECT_EQ(four.choices[3].reward, "PICKUP");
    // A day with no node, or none that can be entered, gets an elite squad at row 0.
    for (const auto& config : {std::vector<MapNodeData>{{0, 1, "NONE"}, {2, 0, "SOLDIER"}},
                               std::vector<MapNodeData>{{0, 1, "NONE"}, {3, 0, "SHOP"}, {3, 1, "EVENT"}}}) {
        CampaignMap map = Build(config, 3);
        ASSERT_EQ(map.choices.size(), 1u);
        EXPECT_EQ(map.choices[0].node.id, "3;0;TANK");
        EXPECT_EQ(map.choices[0].reward, "NEW_RELIC");
    }
    // Squads are drawn for battles alone: a shop that can be entered leads to no enemies.
    MapRules rules;
    rules.day = 2;
    IAPlayer squads(nullptr, nullptr, 2, 0);
    CampaignMap shop = CampaignMap::Build({{0, 1, "NONE"}, {2, 0, "SHOP"}, {2, 1, "SOLDIER"}}, rules, squads,
                                          std::nullopt, "");
    ASSERT_EQ(shop.choices.size(), 2u);
    EXPECT_TRUE(shop.choices[0].enemyRoster.empty());
    EXPECT_EQ(shop.choices[0].reward, "PICKUP");
}

TEST_F(CampaignMapTest, TheRouteFollowsTheStoredPathAndSkipsNodesNotShown) {
    CampaignMap map = Build({{0, 1, "NONE"}, {1, 0, "SOLDIER"}, {2, 0, "SOLDIER"}, {2, 1, "SAMURAI"}, {3, 2, "TANK"},
                             {4, 0, "SOLDIER"}},
                            4, "SOLDIER", "2;1;SAMURAI|3;2;TANK|9;9;NOWHERE");
    EXPECT_EQ(map.walked, (std::vector<std::string>{"0;1;NONE", "1;0;SOLDIER", "3;2;TANK"}));
}

TEST_F(CampaignMapTest, EnteringABattleStoresWhatTheBattleNeedsAndTheDrawSurvivesARestart) {
    PlayerRunData::SetDay(3);
    CampaignMap first = CampaignMap::Open();
    ASSERT_FALSE(first.choices.empty());
    // The game is closed and opened again on the map: the same nodes, rewards and squads.
    engine::Random::Seed(999);
    CampaignMap again = CampaignMap::Open();
    ASSERT_EQ(again.choices.size(), first.choices.size());
    for (size_t i = 0; i < first.choices.size(); ++i) {
        EXPECT_EQ(again.choices[i].node, first.choices[i].node);
        EXPECT_EQ(again.choices[i].reward, first.choices[i].reward);
        EXPECT_EQ(again.choices[i].enemyRoster, first.choices[i].enemyRoster);
    }
    const MapChoice& chosen = again.choices.back();
    CampaignMap::Enter(chosen);
    EXPECT_EQ(PlayerRunData::GetRoster(-1), chosen.enemyRoster);
    EXPECT_EQ(PlayerRunData::GetNextReward(), chosen.reward);
    EXPECT_EQ(PlayerRunData::GetMapNodeType(), chosen.node.type);
    EXPECT_EQ(PlayerRunData::GetPreviousPaths(), chosen.node.id);
    EXPECT_FLOAT_EQ(PlayerRunData::GetMapY(), static_cast<float>(chosen.node.y) * CampaignMap::ROW_HEIGHT);

    // A damaged draw in the store is drawn anew, and a new run forgets it.
    PlayerRunData::SetMapDraw("{broken");
    EXPECT_FALSE(CampaignMap::Open().choices.empty());
    PlayerRunData::DeleteSave();
    EXPECT_FALSE(PlayerRunData::HasMapDraw());
}

}  // namespace
