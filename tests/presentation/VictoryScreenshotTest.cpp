// The victory screen and the army recap drawn headless: the counters at their figures, the stamped rank,
// and the recap's grids with a selected unit's card. Set TRENCHLINE_KEEP_SHOTS=DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "campaign/PlayerRunData.h"
#include "effects/Relic.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/render/ImageFile.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/hud/RecapDialog.h"
#include "presentation/hud/RecapUnit.h"
#include "presentation/victory/VictoryManager.h"
#include "presentation/victory/VictoryScene.h"
#include "support/ScreenshotFixture.h"

namespace {

using engine::PlayerPrefs;

using support::At;
using support::Near;
using support::Rgb;
using support::Str;
// Pixels of a box that are near a colour.
int CountNear(const engine::Image& img, int x0, int y0, int x1, int y1, Rgb c, int tol) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Near(At(img, x, y), c, tol);
    return n;
}

class VictoryScreenshotTest : public support::ScreenshotFixture {
protected:
    void StoreArmy() {
        PlayerPrefs::SetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS, "3;0;3;1;2");
        PlayerPrefs::SetString(PlayerRunData::KEY_ALLY_ROSTER, "1-0-2;1-1-4;4-2-3");
        std::vector<RelicId> held;
        for (const Relic* r : Relic::GetAll())
            if (held.size() < 5) held.push_back(r->id);
        PlayerRunData::SetRelics(1, held);
    }
};

TEST_F(VictoryScreenshotTest, CountersAndTheStampedRank) {
    StoreArmy();
    PlayerRunData::SetDay(28);
    PlayerRunData::SetPromotion(2);
    PlayerRunData::SetMoney(250);
    PlayerRunData::SetAllyDeaths(40);
    PlayerRunData::SetEnemyDeaths(130);
    RegisterVictoryScene();
    engine::SceneManager::LoadScene(VictoryManager::SCENE_NAME, true);
    Run(0.04f);
    ASSERT_NE(VictoryManager::instance, nullptr);
    engine::Image early = Shot("victory-start");
    for (int i = 0; i < 1500 && !VictoryManager::instance->IsAnimationDone(); ++i) Run(0.02f);
    ASSERT_TRUE(VictoryManager::instance->IsAnimationDone());
    Run(0.2f);
    engine::Image done = Shot("victory-done");
    // The stamp (interface red) stands right of the rank heading, only once it is stamped.
    const Rgb stamp{0xb5, 0x45, 0x2f};
    EXPECT_EQ(CountNear(early, 980, 700, 1230, 930, stamp, 40), 0);
    EXPECT_GT(CountNear(done, 980, 700, 1230, 930, stamp, 40), 2000);
    // The counters' light text fills their rows.
    const Rgb light{0xf4, 0xef, 0xe1};
    EXPECT_EQ(CountNear(early, 540, 430, 1400, 650, light, 30), 0);
    EXPECT_GT(CountNear(done, 540, 430, 1400, 650, light, 30), 3000);
}

TEST_F(VictoryScreenshotTest, TheRecapWithASelectedUnit) {
    StoreArmy();
    RecapDialog* dialog = RecapDialog::Build(&engine::Canvas::Main()->transform());
    Run(0.04f);
    engine::Image hidden = Shot("recap-hidden");
    dialog->Show();
    Run(0.04f);
    ASSERT_FALSE(dialog->unitIcons.empty());
    dialog->unitIcons[0]->OnClick();
    Run(0.1f);
    engine::Image shot = Shot("recap");
    // The card's paper face on the right; the grids' dark backs on the left.
    const Rgb paper{0xe9, 0xe2, 0xcf};
    EXPECT_EQ(CountNear(hidden, 1420, 400, 1800, 700, paper, 25), 0) << "off screen until shown";
    EXPECT_GT(CountNear(shot, 1420, 400, 1800, 700, paper, 25), 8000);
    EXPECT_GT(CountNear(shot, 100, 150, 1300, 300, {0x2f, 0x34, 0x30}, 25), 20000);
}

}  // namespace
