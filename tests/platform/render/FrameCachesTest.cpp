// What the frame keeps between frames so it draws less: pictures at their drawn size (software renderer),
// the still ground in a texture, and the frame itself when nothing in it changed. Each must leave the
// picture on screen as it is without it.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/render/GroundCache.h"
#include "platform/render/Renderer.h"

namespace {

using namespace rendertest;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

SpriteRenderer* MakeSprite(const std::string& path, Vector3 pos, int order = 0) {
    GameObject* o = engine::World::Get().CreateObject(path);
    o->transform().localPosition = pos;
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(path);
    sr->sortingOrder = order;
    return sr;
}

// A picture with edges in every direction and soft alpha, so a stretch, a mirror or a blend done
// differently shows.
std::string BadgeSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"128\" viewBox=\"0 0 96 128\">"
           "<rect x=\"0\" y=\"0\" width=\"48\" height=\"128\" fill=\"#2040ff\"/>"
           "<circle cx=\"60\" cy=\"40\" r=\"30\" fill=\"#ff3020\" fill-opacity=\"0.6\"/>"
           "<path d=\"M0 128 L96 70 L96 128 Z\" fill=\"#30d040\"/></svg>";
}

struct Difference {
    int maxChannel = 0;  // the largest difference of a colour channel anywhere
};
Difference Compare(const engine::Image& a, const engine::Image& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height) return {255};
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            d.maxChannel = std::max(d.maxChannel, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
    return d;
}

class FrameCaches : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Write("Sprites/badge.svg", BadgeSvg());
        Draw();  // makes the renderer
    }
    engine::Renderer& R() { return *offscreen_.renderer(); }
    engine::Image Shot() {
        std::string error;
        auto img = offscreen_.Capture(error);
        EXPECT_TRUE(img.has_value()) << error;
        return img ? *img : engine::Image{};
    }
    // The frame as drawn with no cache at all, then the caches restored.
    engine::Image Uncached() {
        R().SetCaches(false, false);
        engine::Image img = Shot();
        R().SetCaches(true, true);
        return img;
    }
    // Enough frames for what stands still to go into the ground texture.
    void Settle() {
        for (int i = 0; i <= engine::render::GroundCache::kStillFrames + 1; ++i) offscreen_.DrawFrame();
    }
};

// Scaled, mirrored, tinted, faded and outlined pictures drawn from copies at their drawn size look as SDL
// draws them when it scales as it blits. Not to the bit: SDL blends a mirrored copy with another blitter,
// whose rounding differs by a few levels; a picture one pixel off, mirrored wrongly or tinted twice differs
// by far more.
TEST_F(FrameCaches, PicturesAtTheirDrawnSizeLookAsScaledBlits) {
    struct Case {
        const char* name;
        float scale;
        bool flipX, flipY;
        engine::Color color;
        float outline;
    } cases[] = {
        {"enlarged", 2.3f, false, false, engine::Color::White(), 0},
        {"shrunk", 0.45f, false, false, engine::Color::White(), 0},
        {"mirrored", 1.3f, true, false, engine::Color::White(), 0},
        {"upside down", 0.8f, false, true, engine::Color::White(), 0},
        {"tinted and mirrored", 1.7f, true, false, {1, 0.5f, 0.25f, 1}, 0},
        {"faded", 1.1f, false, false, {1, 1, 1, 0.5f}, 0},
        {"outlined", 1.5f, true, false, engine::Color::White(), 1},
    };
    for (const Case& c : cases) {
        engine::World::Get().DestroyAll();
        SpriteRenderer* sr = MakeSprite("Sprites/badge", {6.37f, 3.21f, 0});
        sr->transform().localScale = {c.scale, c.scale, 1};
        sr->flipX = c.flipX;
        sr->flipY = c.flipY;
        sr->color = c.color;
        if (c.outline > 0) sr->SetOutlineWidth(c.outline);
        engine::Image reference = Uncached();
        size_t madeBefore = R().LastFrame().sizedCopiesMade;
        engine::Image copied = Shot();
        EXPECT_GT(R().LastFrame().sizedCopiesMade, madeBefore) << c.name << ": drawn from a sized copy";
        EXPECT_LE(Compare(reference, copied).maxChannel, 6) << c.name;
    }
}

// A copy is made once per drawn size and mirroring, and dropped when not drawn for a while.
TEST_F(FrameCaches, SizedCopiesAreReusedThenDropped) {
    SpriteRenderer* sr = MakeSprite("Sprites/badge", {7, 3.5f, 0}, 5);
    sr->transform().localScale = {1.5f, 1.5f, 1};
    R().SetCaches(false, true);  // no ground: every frame draws the picture
    offscreen_.DrawFrame();
    size_t made = R().LastFrame().sizedCopiesMade;
    for (int i = 0; i < 20; ++i) offscreen_.DrawFrame();
    EXPECT_EQ(R().LastFrame().sizedCopiesMade, made) << "the same size again: the same copy";
    sr->flipX = true;
    offscreen_.DrawFrame();
    EXPECT_EQ(R().LastFrame().sizedCopiesMade, made + 1) << "mirrored: a copy of its own";
    sr->enabled = false;
    for (int i = 0; i < 200; ++i) offscreen_.DrawFrame();
    EXPECT_EQ(R().LastFrame().sizedCopies, 0u);
}

// The still ground goes into its texture once and the frame drawn over it looks the same; a change in the
// ground shows at once.
TEST_F(FrameCaches, StillGroundIsDrawnOnceAndChangesShowAtOnce) {
    std::vector<SpriteRenderer*> ground;
    for (int i = 0; i < 40; ++i)
        ground.push_back(MakeSprite(i % 2 ? "Sprites/blue" : "Sprites/badge",
                                    {static_cast<float>(i % 10) * 1.4f + 0.3f, static_cast<float>(i / 10) * 1.9f + 0.5f, 0}, -100));
    SpriteRenderer* walker = MakeSprite("Sprites/red", {1, 1, 0}, 10);
    walker->transform().localScale = {0.5f, 0.5f, 1};
    auto step = [&](int i) { walker->transform().localPosition = {1.0f + 0.11f * static_cast<float>(i), 1.5f, 0}; };

    for (int i = 0; i <= engine::render::GroundCache::kStillFrames + 1; ++i) {
        step(i);
        offscreen_.DrawFrame();
    }
    const auto& s = R().LastFrame();
    EXPECT_EQ(s.groundItems, 40u);
    EXPECT_EQ(s.groundPictures, 40u);
    EXPECT_EQ(s.sprites, 41) << "pictures in the ground still count";
    const size_t redraws = s.groundRedraws;
    step(100);
    engine::Image cached = Shot();
    EXPECT_EQ(R().LastFrame().groundItems, 40u);
    EXPECT_EQ(R().LastFrame().groundRedraws, redraws) << "a walker over the ground leaves it alone";
    engine::Image reference = Uncached();  // after the cached frame: it drops the texture
    EXPECT_EQ(Compare(reference, cached).maxChannel, 0);
    Settle();

    ground[17]->color = {0, 1, 0, 1};
    engine::Image changed = Shot();
    EXPECT_EQ(R().LastFrame().groundItems, 17u < engine::render::GroundCache::kMinItems ? 0u : 17u)
        << "only what leads the order and did not change can stay in the texture";
    reference = Uncached();
    EXPECT_EQ(Compare(reference, changed).maxChannel, 0) << "the change shows on the first frame";
}

// What changes every frame below the ground keeps it out of the texture: the drawing order is kept.
TEST_F(FrameCaches, NothingIsCachedAboveSomethingThatMoves) {
    SpriteRenderer* under = MakeSprite("Sprites/red", {2, 2, 0}, -200);
    for (int i = 0; i < 30; ++i) MakeSprite("Sprites/blue", {static_cast<float>(i % 10) * 1.4f, static_cast<float>(i / 10) * 2, 0}, -100);
    for (int i = 0; i < 2 * engine::render::GroundCache::kStillFrames; ++i) {
        under->transform().localPosition = {2.0f + 0.05f * static_cast<float>(i), 2, 0};
        offscreen_.DrawFrame();
    }
    EXPECT_EQ(R().LastFrame().groundItems, 0u);
    engine::Image shot = Shot();
    engine::Image reference = Uncached();
    EXPECT_EQ(Compare(reference, shot).maxChannel, 0);
}

// A window frame that would look like the last one is not drawn; any change in the world, the interface or
// the time of an animated material draws it again, and so does an invalidation.
TEST_F(FrameCaches, OnlyFramesThatChangeAreDrawn) {
    SpriteRenderer* sr = MakeSprite("Sprites/badge", {7, 3.5f, 0});
    GameObject* canvas = engine::Canvas::Main();
    GameObject* o = engine::World::Get().CreateObject("label", &canvas->transform());
    auto* label = o->AddComponent<engine::UIText>();
    label->size = {600, 100};
    label->text = "12";
    EXPECT_TRUE(R().DrawFrame(true));
    EXPECT_FALSE(R().DrawFrame(true)) << "nothing changed";
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"moved half a pixel", [&] { sr->transform().localPosition.x += 0.005f; }},
        {"tinted", [&] { sr->color = {1, 1, 1, 0.9f}; }},
        {"mirrored", [&] { sr->flipX = true; }},
        {"new text", [&] { label->text = "13"; }},
        {"text colour", [&] { label->color = {1, 0, 0, 1}; }},
        {"camera", [&] { engine::Camera::main().position.y += 0.01f; }},
        {"background", [&] { engine::Camera::main().background = {0, 0, 0, 1}; }},
        {"hidden", [&] { sr->enabled = false; }},
        {"invalidated", [&] { R().Invalidate(); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(R().DrawFrame(true)) << c.name;
        EXPECT_FALSE(R().DrawFrame(true)) << c.name << ", then still";
    }
    sr->enabled = true;
    sr->material = engine::Material::FromPath("Materials/glitch");
    R().DrawFrame(true);
    engine::Time::time += 0.1;
    EXPECT_TRUE(R().DrawFrame(true)) << "an animated material changes with time";
}

}  // namespace
