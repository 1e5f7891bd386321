// The general's health bar: it opens on the health as it is, then slides at its own speed toward a changed
// health, tinted by the direction it moves in.
#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "hud/HudTestUtil.h"
#include "platform/UI.h"
#include "presentation/hud/HealthGauge.h"

namespace {

class HealthGaugeTest : public hudtest::HudTest {
protected:
    // Store the health before calling this: the bar opens on the health of that moment, without a
    // slide.
    HealthGauge& Make() {
        gauge = HealthGauge::Build(&engine::Canvas::Main()->transform(), {0, 0}, {200, 14});
        return *gauge;
    }
    // Exact comparison, alpha included: the gauge is expected to take its tint constants as they
    // are, not a blend of them.
    static bool Same(const engine::Color& a, const engine::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    HealthGauge* gauge = nullptr;
};

TEST_F(HealthGaugeTest, SlidesTowardTheHealthAtItsSpeedRedDownGreenUpWhiteAtRest) {
    PlayerRunData::SetHealth(7);
    HealthGauge& g = Make();
    Frames(1);
    EXPECT_FLOAT_EQ(g.Shown(), 1.0f) << "opens on the health as it is";
    EXPECT_TRUE(Same(g.bar->color, HealthGauge::BASE_COLOR));

    PlayerRunData::SetHealth(3);
    Frames(1);
    // One frame lasts 0.02 s, so the bar has moved by that share of its speed. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(g.Shown(), 1.0f - HealthGauge::BAR_SPEED * 0.02f, 1e-5);
    EXPECT_FLOAT_EQ(g.bar->fillAmount, g.Shown());
    EXPECT_TRUE(Same(g.bar->color, HealthGauge::DAMAGE_COLOR));
    // 200 frames are 4 s, enough to cover the drop from 7/7 to 3/7 and show that it stops there.
    Frames(200);
    EXPECT_FLOAT_EQ(g.Shown(), 3.0f / 7.0f) << "stops on the health, never past it";
    EXPECT_TRUE(Same(g.bar->color, HealthGauge::BASE_COLOR));

    PlayerRunData::SetHealth(5);
    // A single frame, so the bar is still on its way to 5/7 and keeps the healing tint.
    Frames(1);
    EXPECT_GT(g.Shown(), 3.0f / 7.0f);
    EXPECT_TRUE(Same(g.bar->color, HealthGauge::HEAL_COLOR));
}

TEST_F(HealthGaugeTest, StoredHealthOutsideItsRangeKeepsTheBarWithinIt) {
    struct Case {
        int health;
        float target;
    };
    // The values on and beyond both ends: unclamped, 40 of 7 would fill the bar more than five
    // times and -4 would be negative. Target is read directly, so no gauge is built.
    for (const Case& c : {Case{-4, 0.0f}, Case{0, 0.0f}, Case{7, 1.0f}, Case{40, 1.0f}}) {
        PlayerRunData::SetHealth(c.health);
        EXPECT_FLOAT_EQ(HealthGauge::Target(), c.target) << c.health;
    }
}

}  // namespace
