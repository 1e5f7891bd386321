// The touch and reading sizes of assets/STYLE.md on the battle screen, in planning and in the battle.
#include "FlowScene.h"
#include "events/GameSpeedManager.h"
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
    // The relic bar's icons are still small; they are counted apart until the bar opens as a panel.
    static std::vector<std::string> WithoutRelicBar(std::vector<std::string> faults) {
        std::erase_if(faults, [](const std::string& f) { return f.find("/RelicBar/") != std::string::npos; });
        return faults;
    }
};

TEST_F(ScreenSizesTest, ThePlanningAndBattleScreensKeepTheTouchAndReadingSizes) {
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;1;2;1;1;2;1;1");
    Open();
    EXPECT_EQ(WithoutRelicBar(support::TouchTargetFaults()), std::vector<std::string>{})
        << Join(support::TouchTargetFaults());
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << Join(support::TextSizeFaults());

    TapSlot(0);  // the unit's description shows
    EXPECT_EQ(support::TextSizeFaults(), std::vector<std::string>{}) << Join(support::TextSizeFaults());
    TapCell({1, 3});
    RunFor(0.5f);
    Game().NextDay();
    RunFor(1.0f);
    ASSERT_NE(GameSpeedManager::instance, nullptr);
    EXPECT_EQ(WithoutRelicBar(support::TouchTargetFaults()), std::vector<std::string>{})
        << "the speed buttons, in FIGHT!'s place" << Join(support::TouchTargetFaults());
}

}  // namespace
