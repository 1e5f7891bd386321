/*
 * Draws small scenes offscreen and checks the result by reading pixels and the renderer's frame
 * statistics. MakeSprite puts objects into the global World, Draw renders them through the main
 * camera into an image, and At and Near compare single pixels with expected colours. With the
 * usual camera at (7, 3.5) and orthographic size 5.4, a 1920×1080 picture is 10.8 units high. One
 * unit is thus 100 px, and world (x, y) lands at (960 + (x - 7) × 100, 540 - (y - 3.5) × 100).
 * World, Time and the resource cache are shared state, so tests that draw several scenes clear the
 * world between them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/render/TextureCache.h"
#include "RenderFixture.h"

namespace {

using namespace rendertest;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

// The path serves as both object name and sprite path, and pos is relative to the parent when
// there is one. The renderer is returned so that a test can change it before Draw.
SpriteRenderer* MakeSprite(const std::string& path, Vector3 pos, int order = 0, engine::Transform* parent = nullptr) {
    GameObject* o = engine::World::Get().CreateObject(path, parent);
    o->transform().localPosition = pos;
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(path);
    sr->sortingOrder = order;
    return sr;
}

// Where a one-cell picture lands for a camera, an output size and a transform.
struct PlaceCase {
    // Becomes part of the gtest test name, so it may hold only letters, digits and underscores.
    const char* name;
    int outW, outH;
    Vector3 camera;
    float orthoSize;
    // Added to the camera and not to the picture: a shake of +1 in x moves the picture 100 px to
    // the left, from 960 to 860.
    engine::Vector2 shake;
    // The parent's scale also stretches the child's offset. In the child case 3 + 2 × 1 gives
    // world x 5, which is pixel 760, and the half size doubles to 100.
    Vector3 parentPos, parentScale, localPos, localScale;
    float cx, cy, halfW, halfH;  // expected centre and half size, output pixels
};

class SpritePlacement : public RenderTest, public ::testing::WithParamInterface<PlaceCase> {};

// Probes the centre and a point 3 px inside each edge, then a point 3 px beyond each edge.
// Together they pin both position and size, while the margin keeps soft edge pixels out of the
// check.
TEST_P(SpritePlacement, PictureCoversTheCellTheCameraMapsItTo) {
    const PlaceCase& c = GetParam();
    auto& cam = engine::Camera::main();
    cam.position = c.camera;
    cam.orthographicSize = c.orthoSize;
    cam.shakeOffset = c.shake;
    GameObject* parent = engine::World::Get().CreateObject("parent");
    parent->transform().localPosition = c.parentPos;
    parent->transform().localScale = c.parentScale;
    SpriteRenderer* sr = MakeSprite("Sprites/red", c.localPos, 0, &parent->transform());
    sr->transform().localScale = c.localScale;

    engine::Image img = Draw(c.outW, c.outH);
    auto px = [&](float x, float y) { return At(img, static_cast<int>(x), static_cast<int>(y)); };
    float in = 3, out = 3;
    for (auto [x, y] : {std::pair{c.cx, c.cy}, {c.cx - c.halfW + in, c.cy}, {c.cx + c.halfW - in, c.cy},
                        {c.cx, c.cy - c.halfH + in}, {c.cx, c.cy + c.halfH - in}})
        EXPECT_TRUE(Near(px(x, y), kRed)) << c.name << " inside at " << x << "," << y << " " << Str(px(x, y));
    for (auto [x, y] : {std::pair{c.cx - c.halfW - out, c.cy}, {c.cx + c.halfW + out, c.cy},
                        {c.cx, c.cy - c.halfH - out}, {c.cx, c.cy + c.halfH + out}})
        EXPECT_FALSE(Near(px(x, y), kRed, 60)) << c.name << " outside at " << x << "," << y << " " << Str(px(x, y));
}

// Half the output height divided by the orthographic size gives the pixels per unit: 540 / 5.4 is
// 100, and 540 / 2.7 is 200 for the zoomed case. The letterboxed case fits 1920 design pixels into
// 1000, so a half size of 50 shrinks to 26 and the centre moves to (500, 500).
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(
        PlaceCase{"default", 1920, 1080, {7, 3.5f, -10}, 5.4f, {0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 2, 0}, {1, 1, 1},
                  460, 690, 50, 50},
        PlaceCase{"zoomed", 1920, 1080, {7, 3.5f, -10}, 2.7f, {0, 0}, {0, 0, 0}, {1, 1, 1}, {7, 3.5f, 0}, {1, 1, 1},
                  960, 540, 100, 100},
        PlaceCase{"scaled", 1920, 1080, {7, 3.5f, -10}, 5.4f, {0, 0}, {0, 0, 0}, {1, 1, 1}, {10, 5, 0}, {2, 0.5f, 1},
                  1260, 390, 100, 25},
        PlaceCase{"shaken", 1920, 1080, {7, 3.5f, -10}, 5.4f, {1, 0}, {0, 0, 0}, {1, 1, 1}, {7, 3.5f, 0}, {1, 1, 1},
                  860, 540, 50, 50},
        PlaceCase{"child", 1920, 1080, {7, 3.5f, -10}, 5.4f, {0, 0}, {3, 1, 0}, {2, 2, 1}, {1, 1, 0}, {1, 1, 1},
                  760, 590, 100, 100},
        PlaceCase{"letterboxed", 1000, 1000, {7, 3.5f, -10}, 5.4f, {0, 0}, {0, 0, 0}, {1, 1, 1}, {7, 3.5f, 0},
                  {1, 1, 1}, 500, 500, 26, 26}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderTest, SortingOrderDecidesWhatIsOnTopAndTiesGoToTheLaterObject) {
    struct Case {
        int redOrder, blueOrder;
        Rgb top;
    } cases[] = {{0, 0, kBlue}, {5, 0, kRed}, {0, 5, kBlue}, {-1, -3, kRed}, {100, 100, kBlue}};
    for (const Case& c : cases) {
        // Without this the sprites of earlier cases would stay in the world and take part in the
        // next draw.
        engine::World::Get().DestroyAll();
        MakeSprite("Sprites/red", {7, 3.5f, 0}, c.redOrder);   // created first
        MakeSprite("Sprites/blue", {7, 3.5f, 0}, c.blueOrder);
        engine::Image img = Draw();
        EXPECT_TRUE(Near(At(img, 960, 540), c.top)) << c.redOrder << " vs " << c.blueOrder << ": " << Str(At(img, 960, 540));
    }
    // Many ties: creation order must survive the sort (a battle has dozens of units on one sorting order).
    engine::World::Get().DestroyAll();
    // The 60 red and white sprites and the blue one after them share order 3, so only creation
    // order puts blue on top. A sort that doesn't keep equal elements in order, as std::sort may
    // not, can pass with two objects and fail with this many.
    for (int i = 0; i < 60; ++i) MakeSprite(i % 2 ? "Sprites/red" : "Sprites/white", {7, 3.5f, 0}, 3);
    MakeSprite("Sprites/blue", {7, 3.5f, 0}, 3);
    // These land at pixel 1460, far from the probe. Their orders 0 to 2 come after the order 3
    // sprites in creation, so the sort really has to move elements past the ties.
    for (int i = 0; i < 60; ++i) MakeSprite("Sprites/red", {12, 3.5f, 0}, i % 3);
    engine::Image img = Draw();
    EXPECT_TRUE(Near(At(img, 960, 540), kBlue)) << Str(At(img, 960, 540));
}

// The halves picture (blue left, red right) squashed to 100×50 px; probes 40 px either side of the centre.
TEST_F(RenderTest, MirroringRotationAndAnimatorOffsetsTurnThePicture) {
    // The picture reaches 50 px to either side but only 25 px up and down, so a probe at 40 px
    // hits it along its long axis alone. That is how a quarter turn shows: the colours move from
    // the left and right probes to the upper and lower ones. Positive angles turn
    // counterclockwise, which brings the red right half to the top.
    struct Case {
        const char* name;
        bool flipX;
        float scaleX, rotation, animDx, animRot;
        Rgb left, right, up, down;  // at centre -40/+40 px horizontally, -40/+40 px vertically
        float shiftX;
    } cases[] = {
        {"plain", false, 1, 0, 0, 0, kBlue, kRed, kBackground, kBackground, 0},
        {"flipX", true, 1, 0, 0, 0, kRed, kBlue, kBackground, kBackground, 0},
        {"negative scale", false, -1, 0, 0, 0, kRed, kBlue, kBackground, kBackground, 0},
        {"rotated 180", false, 1, 180, 0, 0, kRed, kBlue, kBackground, kBackground, 0},
        {"rotated 90 ccw", false, 1, 90, 0, 0, kBackground, kBackground, kRed, kBlue, 0},
        {"animator turns", false, 1, 0, 0, 90, kBackground, kBackground, kRed, kBlue, 0},
        {"animator offset", false, 1, 0, 0.5f, 0, kBlue, kRed, kBackground, kBackground, 50},
        {"offset mirrored", true, 1, 0, 0.5f, 0, kRed, kBlue, kBackground, kBackground, -50},
    };
    for (const Case& c : cases) {
        engine::World::Get().DestroyAll();
        SpriteRenderer* sr = MakeSprite("Sprites/halves", {7, 3.5f, 0});
        sr->flipX = c.flipX;
        sr->transform().localScale = {c.scaleX, 0.5f, 1};
        sr->transform().localRotation = c.rotation;
        sr->animDx = c.animDx;
        sr->animRot = c.animRot;
        engine::Image img = Draw();
        // The animator's offset is in world units, so 0.5 moves the centre by 50 px. flipX mirrors
        // the offset along with the picture, hence -50 in the last case.
        int cx = 960 + static_cast<int>(c.shiftX);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(At(img, cx - 40, 540), c.left)) << "left " << Str(At(img, cx - 40, 540));
        EXPECT_TRUE(Near(At(img, cx + 40, 540), c.right)) << "right " << Str(At(img, cx + 40, 540));
        // Image rows count downwards, so up is the smaller y.
        EXPECT_TRUE(Near(At(img, cx, 540 - 40), c.up)) << "up " << Str(At(img, cx, 500));
        EXPECT_TRUE(Near(At(img, cx, 540 + 40), c.down)) << "down " << Str(At(img, cx, 580));
    }
}

TEST_F(RenderTest, PivotIsMirroredWithThePicture) {
    // The pivot is given as fractions of the picture with y counted from the top. With the
    // bottom-left corner on pixel (960, 540), the picture covers x 960 to 1060 and y 440 to 540,
    // and (1010, 490) is its middle.
    Write("Sprites/red.sprite.json", R"({"pivot": [0, 1]})");  // bottom-left corner
    // Makes the next load read the pivot just written and not something cached earlier.
    engine::Resources::ClearCache();
    SpriteRenderer* sr = MakeSprite("Sprites/red", {7, 3.5f, 0});
    engine::Image img = Draw();
    EXPECT_TRUE(Near(At(img, 1010, 490), kRed)) << Str(At(img, 1010, 490));  // up and to the right
    EXPECT_TRUE(Near(At(img, 910, 490), kBackground)) << Str(At(img, 910, 490));
    // Flipping mirrors about the pivot and not about the picture's middle, so the picture swings
    // over to x 860 to 960.
    sr->flipX = true;
    img = Draw();
    EXPECT_TRUE(Near(At(img, 910, 490), kRed)) << Str(At(img, 910, 490));  // now up and to the left
    EXPECT_TRUE(Near(At(img, 1010, 490), kBackground)) << Str(At(img, 1010, 490));
}

// The sprite is white, so the pixel shows the product of the factors directly: a red of 0.5 under
// the enemy material gives 128, while green and blue keep the material's 128 and 64. Colour alpha
// and animator alpha act alike, each giving the midpoint between white and the background at one
// half.
TEST_F(RenderTest, ColourAlphaAndEnemyMaterialMultiply) {
    struct Case {
        const char* name;
        engine::Color color;
        float animAlpha;
        bool enemy;
        Rgb expect;
    } cases[] = {
        {"white", {1, 1, 1, 1}, 1, false, {255, 255, 255}},
        {"enemy", {1, 1, 1, 1}, 1, true, {255, 128, 64}},
        {"tinted enemy", {0.5f, 1, 1, 1}, 1, true, {128, 128, 64}},
        {"half colour alpha", {1, 1, 1, 0.5f}, 1, false, {150, 153, 149}},
        {"half anim alpha", {1, 1, 1, 1}, 0.5f, false, {150, 153, 149}},
        {"invisible", {1, 1, 1, 1}, 0, false, kBackground},
    };
    for (const Case& c : cases) {
        engine::World::Get().DestroyAll();
        SpriteRenderer* sr = MakeSprite("Sprites/white", {7, 3.5f, 0});
        sr->color = c.color;
        sr->animAlpha = c.animAlpha;
        if (c.enemy) sr->extraMaterials.push_back(engine::Material::FromPath("Materials/enemy"));
        engine::Image img = Draw();
        EXPECT_TRUE(Near(At(img, 960, 540), c.expect, 3)) << c.name << " " << Str(At(img, 960, 540));
    }
}

// The sprite covers x 910 to 1009 and starts at row 490, so the first pixels beyond it are 1010 on
// the right, 909 on the left and 489 above. A width of 1 must still colour the second pixel out
// (1011) and be gone by 1015; a width of 4 must reach 1014 and be gone by 1019.
TEST_F(RenderTest, OutlineIsALightRimOfTheExpectedWidth) {
    struct Case {
        float width;
        int inside, outside;  // pixels beyond the edge (0 = the first one) that are / are not outline
    } cases[] = {{1, 1, 5}, {4, 4, 9}};
    for (const Case& c : cases) {
        engine::World::Get().DestroyAll();
        SpriteRenderer* sr = MakeSprite("Sprites/red", {7, 3.5f, 0});  // spans x 910..1010
        sr->SetOutlineWidth(c.width);
        engine::Image img = Draw();
        SCOPED_TRACE(c.width);
        // The rim lies around the picture and must not tint its middle.
        EXPECT_TRUE(Near(At(img, 960, 540), kRed)) << Str(At(img, 960, 540));
        EXPECT_TRUE(Near(At(img, 1010 + c.inside, 540), kOutline, 30)) << Str(At(img, 1010 + c.inside, 540));
        EXPECT_TRUE(Near(At(img, 909 - c.inside, 540), kOutline, 30)) << Str(At(img, 909 - c.inside, 540));
        EXPECT_TRUE(Near(At(img, 960, 489 - c.inside), kOutline, 30)) << Str(At(img, 960, 489 - c.inside));
        EXPECT_TRUE(Near(At(img, 1010 + c.outside, 540), kBackground, 4)) << Str(At(img, 1010 + c.outside, 540));
    }
}

TEST_F(RenderTest, GlitchBandsMoveWithTime) {
    SpriteRenderer* sr = MakeSprite("Sprites/halves", {7, 3.5f, 0});
    // Drawn before the material is added, as the reference for what the bands change.
    engine::Image plain = Draw();
    sr->extraMaterials.push_back(engine::Material::FromPath("Materials/glitch"));
    engine::Time::time = 0.1;
    engine::Image a = Draw();
    engine::Time::time = 0.6;
    engine::Image b = Draw();
    // Time is static, so it goes back to zero for whatever draws next.
    engine::Time::time = 0;
    // Counts pixels whose red, green and blue differences add up to more than 30, so slight
    // shading noise doesn't count. Alpha is left out.
    auto differing = [](const engine::Image& x, const engine::Image& y) {
        size_t n = 0;
        for (size_t i = 0; i < x.rgba.size(); i += 4)
            if (std::abs(x.rgba[i] - y.rgba[i]) + std::abs(x.rgba[i + 1] - y.rgba[i + 1]) +
                    std::abs(x.rgba[i + 2] - y.rgba[i + 2]) > 30)
                ++n;
        return n;
    };
    EXPECT_GT(differing(plain, a), 150u);  // bands are visible
    EXPECT_GT(differing(a, b), 150u);      // and they moved
}

// Covers three ways to fail: no file at all, an SVG that isn't one, and a file that starts like a
// PNG but can't be decoded.
TEST_F(RenderTest, MissingOrBrokenPicturesShowTheCheckerAtTheirSize) {
    Write("Sprites/broken.svg", "this is not a picture");
    Write("Sprites/broken-png.png", "\x89PNG but not really");
    // Ensures that the log entry checked at the end comes from this test's draw.
    engine::Log::ClearMemory();
    MakeSprite("Sprites/nowhere", {3, 3.5f, 0});
    MakeSprite("Sprites/broken", {7, 3.5f, 0});
    MakeSprite("Sprites/broken-png", {11, 3.5f, 0});
    engine::Image img = Draw();
    for (int cx : {560, 960, 1360}) {
        // Collects which of the two checker colours turn up. The size is 2 only if both do, so a
        // plain magenta or black box would not pass.
        std::set<std::tuple<int, int, int>> seen;
        for (int y = 495; y < 585; y += 3)
            for (int x = cx - 45; x < cx + 45; x += 3) {
                Rgb p = At(img, x, y);
                if (Near(p, kMagenta, 20)) seen.insert({255, 0, 255});
                if (Near(p, kBlack, 20)) seen.insert({0, 0, 0});
            }
        EXPECT_EQ(seen.size(), 2u) << "placeholder at x=" << cx;
        // 10 px beyond the edge of a one-unit picture, which ends at cx + 50.
        EXPECT_TRUE(Near(At(img, cx + 60, 540), kBackground, 2)) << "placeholder larger than its picture at x=" << cx;
    }
    EXPECT_EQ(offscreen_.renderer()->LastFrame().placeholders, 3);
    EXPECT_TRUE(engine::Log::Contains("Sprites/nowhere"));
}

TEST_F(RenderTest, ParticlesAndTrailsAreDrawnInTheWorld) {
    GameObject* emitter = engine::World::Get().CreateObject("sparks");
    emitter->transform().localPosition = {7, 3.5f, 0};
    auto* ps = emitter->AddComponent<engine::ParticleSystem>();
    // With no speed all 20 particles stay on the emitter, stacked around pixel (960, 540) and 60
    // px wide.
    ps->speed = 0;
    ps->startSize = ps->endSize = 0.6f;
    ps->startColor = ps->endColor = {1, 1, 1, 1};
    ps->Emit(20);

    GameObject* shell = engine::World::Get().CreateObject("shell");
    auto* trail = shell->AddComponent<engine::TrailRenderer>();
    trail->width = 0.3f;
    // Far longer than the 13 steps of 0.01 s below, so no trail point expires before the draw.
    trail->lifetime = 10;
    trail->color = {1, 0, 0, 1};
    // Set by hand because Update is called directly, without an engine frame to advance the time.
    engine::Time::deltaTime = 0.01f;
    for (float x = 2; x <= 5.01f; x += 0.25f) {
        shell->transform().localPosition = {x, 1, 0};
        trail->Update();
    }
    engine::Image img = Draw();
    const auto& stats = offscreen_.renderer()->LastFrame();
    EXPECT_EQ(stats.particles, 20);
    EXPECT_EQ(stats.trails, 1);
    EXPECT_TRUE(Near(At(img, 960, 540), kWhite, 20)) << Str(At(img, 960, 540));
    // The ribbon between x = 2 and 5 at y = 1: output (460..760, 790).
    EXPECT_GT(At(img, 610, 790).r, 150) << Str(At(img, 610, 790));
    // The ribbon is 30 px wide around row 790, so row 830 must be plain background.
    EXPECT_TRUE(Near(At(img, 610, 830), kBackground, 2)) << Str(At(img, 610, 830));
}

// Each sprite is hidden by a different route: its own object inactive, its component disabled, or
// its parent inactive. The count of 0 shows that they are skipped, not drawn invisibly.
TEST_F(RenderTest, InactiveAndDisabledThingsAreNotDrawn) {
    SpriteRenderer* a = MakeSprite("Sprites/red", {3, 3.5f, 0});
    SpriteRenderer* b = MakeSprite("Sprites/red", {7, 3.5f, 0});
    GameObject* parent = engine::World::Get().CreateObject("hidden parent");
    MakeSprite("Sprites/red", {11, 3.5f, 0}, 0, &parent->transform());
    a->gameObject()->SetActive(false);
    b->enabled = false;
    parent->SetActive(false);
    engine::Image img = Draw();
    for (int x : {560, 960, 1360}) EXPECT_TRUE(Near(At(img, x, 540), kBackground, 2)) << x;
    EXPECT_EQ(offscreen_.renderer()->LastFrame().sprites, 0);
}

// The software renderer bakes tints into copies; a fade must not leave one copy per frame behind.
TEST_F(RenderTest, FadesKeepFewTintedCopiesAndDropThemLater) {
    SpriteRenderer* sr = MakeSprite("Sprites/white", {7, 3.5f, 0});
    Draw();
    for (int f = 0; f <= 120; ++f) {
        sr->color.a = static_cast<float>(f) / 120.0f;
        // Only advances the renderer, since no pixels are needed here.
        offscreen_.DrawFrame();
    }
    size_t during = offscreen_.renderer()->LastFrame().tintedCopies;
    EXPECT_GT(during, 0u);
    // The fade passes through 121 alpha values. A bound of 33 can hold only if neighbouring values
    // share a copy or old copies go quickly.
    EXPECT_LE(during, 33u);
    // Full white needs no tint, so the copies fall out of use, and 300 more frames must be enough
    // to drop every one.
    sr->color.a = 1;
    for (int f = 0; f < 300; ++f) offscreen_.DrawFrame();
    EXPECT_EQ(offscreen_.renderer()->LastFrame().tintedCopies, 0u);
}

// A scene of new pictures rasterises them in one parallel batch; each must still land in its own place.
TEST_F(RenderTest, ManyNewPicturesRasteriseTogetherAndLandInTheirPlaces) {
    std::vector<Rgb> colours;
    for (int i = 0; i < 30; ++i) {
        // Green falls by 8 with each picture and never wraps within 30, so any two colours differ
        // by more than the tolerance of 3 and a swapped pair would be noticed.
        Rgb c{(i * 53) % 256, 255 - (i * 8) % 256, (i * 97 + 40) % 256};
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
        Write("Sprites/batch/" + std::to_string(i) + ".svg", SolidSvg(hex));
        colours.push_back(c);
        // Two rows of fifteen: picture 16 sits at world (1, 3), which is pixel (360, 590).
        MakeSprite("Sprites/batch/" + std::to_string(i), {static_cast<float>(i % 15), static_cast<float>(i / 15) * 3, 0});
    }
    engine::Image img = Draw();
    // Exactly one rasterisation per picture, so the batch neither repeats nor skips any.
    EXPECT_EQ(offscreen_.renderer()->LastFrame().rasterisations, 30u);
    for (int i = 0; i < 30; ++i) {
        int x = 960 + (i % 15 - 7) * 100, y = 540 - ((i / 15) * 3 - 3.5f) * 100;
        EXPECT_TRUE(Near(At(img, x, y), colours[i], 3)) << i << " " << Str(At(img, x, y)) << " want " << Str(colours[i]);
    }
}

// The rasterisation count runs on across frames, so an unchanged number means that the later draws
// reused the texture.
TEST_F(RenderTest, PicturesRasteriseOncePerSizeBucket) {
    SpriteRenderer* sr = MakeSprite("Sprites/red", {7, 3.5f, 0});
    Draw();
    size_t first = offscreen_.renderer()->LastFrame().rasterisations;
    EXPECT_EQ(first, 1u);
    // 100 px becomes 102 px, still under the bucket limit of 128.
    sr->animSx = 1.02f;  // a bob stays in the same bucket
    Draw();
    Draw();
    EXPECT_EQ(offscreen_.renderer()->LastFrame().rasterisations, first);
    sr->transform().localScale = {4, 4, 1};  // 400 px: a bigger bucket, rasterised once
    Draw();
    Draw();
    EXPECT_EQ(offscreen_.renderer()->LastFrame().rasterisations, first + 1);
    // The small texture is kept beside the larger one.
    EXPECT_EQ(offscreen_.renderer()->LastFrame().textures, 2u);
    // Sizes round up to a power of two, with an exact power staying as it is. The result is held
    // between 16 and 2048, so a tiny or huge scale can't ask for an extreme texture.
    EXPECT_EQ(engine::render::TextureCache::Bucket(100), 128);
    EXPECT_EQ(engine::render::TextureCache::Bucket(128), 128);
    EXPECT_EQ(engine::render::TextureCache::Bucket(129), 256);
    EXPECT_EQ(engine::render::TextureCache::Bucket(1), 16);
    EXPECT_EQ(engine::render::TextureCache::Bucket(1e7f), 2048);
}

}  // namespace
