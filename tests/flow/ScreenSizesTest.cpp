// The touch and reading sizes of assets/STYLE.md on the battle screen: planning, the relic panel, the battle.
#include "FlowScene.h"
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

}  // namespace
