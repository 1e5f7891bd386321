/*
 * Checks how interface pictures and text reach the screen, and how text is laid out before it is
 * drawn. The RenderTest cases put elements on the main canvas, call Draw and compare single pixels
 * or the extent of a colour with positions worked out by hand. The TextLayout cases skip the
 * drawing: they ask a TextCache for text blocks and check sizes, icon rectangles and counters.
 * Loops over cases clear the world first, so that one case's element cannot show up in the next
 * picture.
 */
#include <gtest/gtest.h>

#include "platform/SpriteRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"
#include "RenderFixture.h"

namespace {

using namespace rendertest;
using engine::GameObject;
using engine::UIImage;
using engine::UIText;

template <class T>
T* MakeUi(engine::Vector2 canvasPos, engine::Vector2 size) {
    GameObject* canvas = engine::Canvas::Main();
    GameObject* o = engine::World::Get().CreateObject("ui", &canvas->transform());
    o->transform().localPosition = {canvasPos.x, canvasPos.y, 0};
    T* e = o->AddComponent<T>();
    e->size = size;
    return e;
}

// Canvas (-600, 300), 300×100 reference px: output x 210..510, y 190..290 at 1920×1080.
TEST_F(RenderTest, ImagesStretchKeepAspectAndFill) {
    // Each case lists points that must be blue and points that must still show the background.
    // With the aspect kept, the 200×100 picture fits a 300×300 box as 300×150, so it covers y
    // 165..315: 170 and 310 are blue, 160 and 320 are not. Half filled keeps the left 150 pixels,
    // up to x 360.
    struct Case {
        const char* name;
        bool preserveAspect;
        float fill;
        engine::Vector2 size;
        std::vector<std::pair<int, int>> blue, empty;
    } cases[] = {
        {"stretched", false, 1, {300, 100}, {{215, 195}, {505, 285}, {360, 240}}, {{205, 240}, {515, 240}, {360, 185}}},
        {"aspect kept", true, 1, {300, 300}, {{360, 170}, {360, 310}, {215, 240}}, {{360, 160}, {360, 320}}},
        {"half filled", false, 0.5f, {300, 100}, {{215, 240}, {355, 240}}, {{365, 240}, {505, 240}}},
        {"empty gauge", false, 0, {300, 100}, {}, {{215, 240}, {360, 240}, {505, 240}}},
    };
    for (const Case& c : cases) {
        engine::World::Get().DestroyAll();
        UIImage* img = MakeUi<UIImage>({-600, 300}, c.size);
        img->SetSprite("UI/panel");
        img->preserveAspect = c.preserveAspect;
        img->fillAmount = c.fill;
        engine::Image shot = Draw();
        SCOPED_TRACE(c.name);
        for (auto [x, y] : c.blue) EXPECT_TRUE(Near(At(shot, x, y), kBlue)) << x << "," << y << " " << Str(At(shot, x, y));
        for (auto [x, y] : c.empty)
            EXPECT_TRUE(Near(At(shot, x, y), kBackground, 3)) << x << "," << y << " " << Str(At(shot, x, y));
    }
}

// A 100×100 frame with a 20-unit red border: sliced, the border stays 20 px however far the frame stretches.
TEST_F(RenderTest, NineSliceKeepsTheCornersAndBorders) {
    UIImage* img = MakeUi<UIImage>({0, 0}, {600, 200});  // output x 660..1260, y 440..640
    img->SetSprite("UI/frame");
    // Plain stretching would widen the left border to 20 × 600 / 100 = 120 pixels and the top one
    // to 40, turning the green probes at x 690 and y 470 red.
    img->sliceBorder = 20;
    engine::Image shot = Draw();
    struct Probe {
        int x, y;
        Rgb c;
    } probes[] = {{670, 540, kRed},  {690, 540, kGreen}, {1250, 540, kRed}, {1230, 540, kGreen},
                  {960, 450, kRed},  {960, 470, kGreen}, {960, 630, kRed},  {960, 610, kGreen},
                  {665, 445, kRed},  {1255, 635, kRed},  {650, 540, kBackground}};
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(At(shot, p.x, p.y), p.c, 6)) << p.x << "," << p.y << " " << Str(At(shot, p.x, p.y));
}

// The sprite sits at the camera's centre and covers x 910..1010, the panel only 940..980. So x 960
// shows the blend, 255 × 0.5 rounded to 128, and x 1000 the bare sprite. The high sorting order
// must not lift the sprite above the interface.
TEST_F(RenderTest, InterfaceDrawsOverTheWorldAndPanelsWithoutPictureAreFlat) {
    GameObject* o = engine::World::Get().CreateObject("unit");
    o->transform().localPosition = {7, 3.5f, 0};
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite("Sprites/red");
    sr->sortingOrder = 1000;
    UIImage* dim = MakeUi<UIImage>({0, 0}, {40, 40});
    dim->color = {0, 0, 0, 0.5f};
    engine::Image shot = Draw();
    EXPECT_TRUE(Near(At(shot, 960, 540), {128, 0, 0}, 3)) << Str(At(shot, 960, 540));  // red under half black
    EXPECT_TRUE(Near(At(shot, 1000, 540), kRed, 3)) << Str(At(shot, 1000, 540));
}

TEST_F(RenderTest, CanvasFollowsTheLetterbox) {
    UIImage* img = MakeUi<UIImage>({0, 0}, {192, 108});
    img->SetSprite("UI/panel");
    // The scale is 1000 / 1920, so the panel covers x 450..550 and about y 472..528. The probes
    // lie a few pixels either side of the right and bottom edges.
    engine::Image shot = Draw(1000, 1000);  // content 1000×562.5 from y = 218.75: 100×56 px in the middle
    EXPECT_TRUE(Near(At(shot, 500, 500), kBlue)) << Str(At(shot, 500, 500));
    EXPECT_TRUE(Near(At(shot, 545, 525), kBlue)) << Str(At(shot, 545, 525));
    EXPECT_TRUE(Near(At(shot, 555, 500), kBackground, 3)) << Str(At(shot, 555, 500));
    EXPECT_TRUE(Near(At(shot, 500, 532), kBackground, 3)) << Str(At(shot, 500, 532));
}

// Columns of the output that hold near-white pixels inside a band of rows.
std::pair<int, int> WhiteSpan(const engine::Image& img, int y0, int y1) {
    // These starting values survive when nothing white is found, giving {width, -1}; a caller can
    // tell that by hi being negative.
    int lo = img.width, hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x)
            if (Near(At(img, x, y), kWhite, 40)) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

TEST_F(RenderTest, TextIsAlignedInsideItsBox) {
    struct Case {
        // Each range is 240 pixels wide and lies against the left edge, around the centre at 960,
        // or against the right edge of the box. The ranges do not overlap, so a wrong alignment
        // cannot pass.
        UIText::Align align;
        int minX, maxX;  // where the text's white pixels may be (box is x 560..1360)
    } cases[] = {{UIText::Align::Left, 560, 800}, {UIText::Align::Center, 840, 1080}, {UIText::Align::Right, 1120, 1360}};
    for (const Case& c : cases) {
        engine::World::Get().DestroyAll();
        UIText* t = MakeUi<UIText>({0, 0}, {800, 100});
        t->text = "HHHH";
        t->fontSize = 50;
        t->align = c.align;
        engine::Image shot = Draw();
        auto [lo, hi] = WhiteSpan(shot, 490, 590);
        SCOPED_TRACE(static_cast<int>(c.align));
        ASSERT_GE(hi, 0) << "no text drawn";
        EXPECT_GE(lo, c.minX);
        EXPECT_LE(hi, c.maxX);
        EXPECT_GT(hi - lo, 80);  // four capitals at 50 px are well over 80 px wide
    }
}

TEST_F(RenderTest, InlineIconIsDrawnAtTheTextHeightBetweenTheWords) {
    UIText* t = MakeUi<UIText>({0, 0}, {1200, 120});
    t->text = "Gain <sprite name=\"heart-icon\"> now";
    t->fontSize = 60;
    engine::Image shot = Draw();
    // Grows a bounding box around the green pixels. The scan reaches beyond the text box of x
    // 360..1560, y 480..600, so an icon that spills out is measured in full.
    int top = 10000, bottom = -1, left = 10000, right = -1;
    for (int y = 400; y < 680; ++y)
        for (int x = 300; x < 1620; ++x)
            if (Near(At(shot, x, y), kGreen, 10)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "icon not drawn";
    EXPECT_NEAR(bottom - top + 1, 70, 14);  // DejaVu at 60 px is about 70 px from ascender to descender
    EXPECT_NEAR(right - left, bottom - top, 3);  // a square icon stays square
    // Only the icon's own rows are searched, so the words have to stand on the same line as the
    // icon.
    auto [wordsLo, wordsHi] = WhiteSpan(shot, top, bottom);
    EXPECT_LT(wordsLo, left);   // "Gain" before it
    EXPECT_GT(wordsHi, right);  // "now" after it
}

class TextLayout : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::string error;
        ASSERT_TRUE(offscreen_.Init(64, 64, error)) << error;
        // The 64×64 output is never looked at; it is there to give the cache an SDL renderer.
        cache_ = std::make_unique<engine::render::TextCache>(offscreen_.renderer()->sdl());
        ASSERT_TRUE(cache_->HasFont()) << "install fonts-dejavu-core";
    }
    void TearDown() override {
        // The cache works on the offscreen renderer's SDL handle, so it has to go before the base
        // class shuts that renderer down.
        cache_.reset();
        RenderTest::TearDown();
    }
    // Hands out the cache's own block, not a copy, which lets tests compare addresses. A null
    // result is recorded as a failure and replaced by an empty block, so the test can carry on. A
    // wrap of 0 means no wrapping.
    const engine::render::TextBlock& Get(const std::string& text, int wrap = 0, int px = 40) {
        engine::render::TextRequest q;
        q.text = text;
        q.pixelSize = px;
        q.wrapWidth = wrap;
        const auto* b = cache_->Get(q);
        EXPECT_NE(b, nullptr);
        static engine::render::TextBlock empty;
        return b ? *b : empty;
    }
    std::unique_ptr<engine::render::TextCache> cache_;
};

TEST_F(TextLayout, WrapsAtSpacesWithinTheWidthAndBreaksLines) {
    // The height of one line is measured, not assumed, and the other heights are compared with
    // multiples of it.
    int line = Get("Ag").height;
    ASSERT_GT(line, 30);
    const auto& oneLine = Get("one two three four five six");
    EXPECT_EQ(oneLine.height, line);
    const auto& wrapped = Get("one two three four five six", 200);
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GE(wrapped.height, 3 * line);
    EXPECT_EQ(Get("one\ntwo<br>three").height, 3 * line);
    EXPECT_EQ(Get("averyveryverylongwordthatcannotbreak", 100).height, line);  // overflows rather than vanishes
}

TEST_F(TextLayout, IconsMoveWithTheWordTheyAreGluedTo) {
    const auto& b = Get("aaaa bbbb<sprite name=\"heart-icon\">", 150);
    ASSERT_EQ(b.icons.size(), 1u);
    // b is still read after this call, so adding a block must not move the ones already in the
    // cache.
    int line = Get("Ag").height;
    EXPECT_EQ(b.height, 2 * line);
    EXPECT_GE(b.icons[0].rect.y, line - 1);  // on the second line, beside "bbbb"
    // An icon that had wrapped without its word would start the line near x 0.
    EXPECT_GT(b.icons[0].rect.x, 40);
    EXPECT_EQ(b.icons[0].spritePath, "UI/heart-icon");
    EXPECT_NEAR(b.icons[0].rect.h, b.icons[0].rect.w, 0.5f);
}

TEST_F(TextLayout, SameTextIsRenderedOnce) {
    const auto* a = &Get("Score: 10");
    const auto* b = &Get("Score: 10");
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache_->RenderCount(), 1u);
    // Another text and another pixel size each need a rendering of their own: 1 + 2 = 3.
    Get("Score: 11");
    Get("Score: 10", 0, 41);
    EXPECT_EQ(cache_->RenderCount(), 3u);
}

TEST_F(TextLayout, StaleTextsAreDroppedAfterAWhile) {
    // No frame ends in this loop, so all 100 blocks have to be held. The next loop asks for one
    // text per frame, which leaves the others unused for 400 frames.
    for (int i = 0; i < 100; ++i) Get("tick " + std::to_string(i));
    EXPECT_EQ(cache_->BlockCount(), 100u);
    for (int f = 0; f < 400; ++f) {
        Get("steady");
        cache_->EndFrame();
    }
    EXPECT_LT(cache_->BlockCount(), 10u);
}

}  // namespace
