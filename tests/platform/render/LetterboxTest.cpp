#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"
#include "RenderFixture.h"

namespace {

using engine::Letterbox;

struct MapCase {
    int windowW, windowH;
    float x, y;        // window point
    float refX, refY;  // expected reference point
};

class LetterboxMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(LetterboxMapping, WindowPointsLandOnTheReferenceCanvas) {
    const MapCase& c = GetParam();
    Letterbox box = Letterbox::Fit(c.windowW, c.windowH);
    engine::Vector2 r = box.WindowToReference(c.x, c.y);
    EXPECT_NEAR(r.x, c.refX, 0.01f);
    EXPECT_NEAR(r.y, c.refY, 0.01f);
    engine::Vector2 back = box.ReferenceToWindow(r);
    EXPECT_NEAR(back.x, c.x, 0.01f);
    EXPECT_NEAR(back.y, c.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxMapping,
    ::testing::Values(
        MapCase{1920, 1080, 0, 0, 0, 0}, MapCase{1920, 1080, 960, 540, 960, 540},
        MapCase{1280, 720, 640, 360, 960, 540},            // the default window: scale 2/3, no bars
        MapCase{1280, 720, 1280, 720, 1920, 1080},
        MapCase{2560, 1080, 320, 0, 0, 0},                 // ultra-wide: 320 px bars left and right
        MapCase{2560, 1080, 2240, 1080, 1920, 1080},
        MapCase{2560, 1080, 100, 540, -220, 540},          // on the left bar: outside the canvas
        MapCase{1000, 1000, 500, 218.75f, 960, 0},         // square: bars above and below
        MapCase{1000, 1000, 0, 781.25f, 0, 1080},
        MapCase{720, 1280, 360, 640, 960, 540},            // portrait phone: thin band in the middle
        MapCase{720, 1280, 0, 437.5f, 0, 0}));

TEST(Letterbox, ContentKeepsSixteenByNineCentred) {
    struct Case {
        int w, h;
        engine::Rect content;
    } cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},
        {1280, 720, {0, 0, 1280, 720}},
        {2560, 1080, {320, 0, 1920, 1080}},
        {1000, 1000, {0, 218.75f, 1000, 562.5f}},
        {3840, 2400, {0, 120, 3840, 2160}},
        {0, 0, {0, 0.21875f, 1, 0.5625f}},  // a minimised window: fitted into one pixel, no division by zero
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(box.content.x, c.content.x, 0.01f);
        EXPECT_NEAR(box.content.y, c.content.y, 0.01f);
        EXPECT_NEAR(box.content.w, c.content.w, 0.01f);
        EXPECT_NEAR(box.content.h, c.content.h, 0.01f);
        EXPECT_NEAR(box.content.w / box.content.h, 16.0f / 9.0f, 0.001f);
    }
}

using rendertest::RenderTest;

// The renderer reports the letterbox of its real output and draws black bars around the view.
TEST_F(RenderTest, RendererDrawsBarsAroundTheViewOfASquareOutput) {
    engine::Image img = Draw(1000, 1000);
    ASSERT_EQ(img.width, 1000);
    engine::Renderer* r = offscreen_.renderer();
    engine::Rect c = r->ContentRect();
    EXPECT_NEAR(c.y, 218.75f, 0.01f);
    engine::Vector2 ref = r->WindowToReference(500, 500);
    EXPECT_NEAR(ref.x, 960, 0.01f);
    EXPECT_NEAR(ref.y, 540, 1.0f);
    using namespace rendertest;
    EXPECT_TRUE(Near(At(img, 500, 100), kBlack, 0)) << Str(At(img, 500, 100));
    EXPECT_TRUE(Near(At(img, 500, 900), kBlack, 0)) << Str(At(img, 500, 900));
    EXPECT_TRUE(Near(At(img, 500, 500), kBackground, 2)) << Str(At(img, 500, 500));
}

}  // namespace
