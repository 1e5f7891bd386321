// The touch and reading sizes of assets/STYLE.md on the battle screen: planning, the relic panel, the battle.
#include "FlowScene.h"
#include "app/GameRegistry.h"
#include "campaign/PlayerRunData.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/SettingsDialog.h"
#include "presentation/map/MapManager.h"
#include "events/GameSpeedManager.h"
#include "presentation/hud/RelicList.h"
#include "support/TouchTargets.h"

using namespace flowtest;

namespace {

class ScreenSizesTest : public FlowScene {
protected:
    static std::string Join(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += "\n  " + l;
        return out;
    }
};

TEST_F(ScreenSizesTest, ThePlanningAndBattleScreensKeepTheTouchAndReadingSizes) {
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;1;2;1;1;2;1;1");
    Open();
    EXPECT_EQ(support::TouchTargetFaults(), std::vector<std::string>{})
        << Join(support::TouchTargetFaults());
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << Join(support::TextSizeFaults());

    // The relic row opens as a panel of thumb-sized icons.
    RelicList::instance->SetExpanded(true);
    EXPECT_EQ(support::TouchTargetFaults(), std::vector<std::string>{}) << Join(support::TouchTargetFaults());
    RelicList::instance->SetExpanded(false);

    TapSlot(0);  // the unit's description shows
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << Join(support::TextSizeFaults());
    TapCell({1, 3});
    RunFor(0.5f);
    Game().NextDay();
    RunFor(1.0f);
    ASSERT_NE(GameSpeedManager::instance, nullptr);
    EXPECT_EQ(support::TouchTargetFaults(), std::vector<std::string>{})
        << "the speed buttons, in FIGHT!'s place" << Join(support::TouchTargetFaults());
}

TEST_F(ScreenSizesTest, TheScreensAroundTheBattlesKeepThemToo) {
    RegisterGame();
    // A stored run on day 2, so the map has a day to show.
    engine::PlayerPrefs::SetString("PlayerTeam_1", "1-0-0");
    engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "");
    engine::PlayerPrefs::SetString("PlayerUnitSlots", "1;0");
    engine::PlayerPrefs::SetInt("IAPlayerDifficulty", 2);
    auto check = [&](const std::string& what) {
        EXPECT_EQ(support::TouchTargetFaults(), std::vector<std::string>{}) << what << Join(support::TouchTargetFaults());
        EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << what << Join(support::TextSizeFaults());
    };
    // The victory screen comes last: it ends the stored run.
    for (const char* scene :
         {"Menu", "GeneralSelectionMenu", "AchievementScene", "MapScene", "ShopScene", "ChoiceScene", "Victory"}) {
        engine::SceneManager::LoadScene(scene, true);
        RunFor(8.0f);  // past the menu's title and every opening animation
        ASSERT_EQ(engine::SceneManager::ActiveScene(), scene);
        check(scene);
        if (std::string(scene) == "MapScene") {
            ASSERT_TRUE(MapManager::instance && MapManager::instance->Map());
        }
        if (MapManager* map = MapManager::instance; map && map->Map() && !map->Map()->choices.empty()) {
            map->SelectMapNode(map->Map()->choices.front().node.id);
            RunFor(0.5f);
            check("MapScene with a node chosen");
        }
        if (SettingsDialog* settings = SettingsDialog::instance) {
            settings->Show();
            RunFor(1.0f);
            check(std::string(scene) + " with the settings open");
        }
    }
}

TEST_F(ScreenSizesTest, TheCommandersDialogueAndTheDefeatOverlayKeepThemToo) {
    Open(false);  // a new installation's first battle opens on the commander's welcome
    ASSERT_TRUE(RunUntil([] { return DialogueManager::instance && DialogueManager::instance->IsOpen(); }, 5.0f));
    RunFor(3.0f);
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << "dialogue" << Join(support::TextSizeFaults());
    ReadTheCommander();
    PlayerRunData::SetHealth(1);
    Game().NextDay();  // nobody placed: the side is beaten at once
    ASSERT_TRUE(RunUntil([&] { return Game().battleLostOverlay && Game().battleLostOverlay->activeSelf(); }, 30.0f));
    RunFor(2.0f);
    EXPECT_EQ(support::TouchTargetFaults(), std::vector<std::string>{}) << "defeat" << Join(support::TouchTargetFaults());
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << "defeat" << Join(support::TextSizeFaults());
}

}  // namespace
