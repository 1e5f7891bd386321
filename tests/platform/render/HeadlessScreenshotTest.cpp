/*
 * Builds one scene through the engine's world and canvas, has the headless backend save it as a
 * PNG, then loads that file back and probes pixels at places worked out from the object positions.
 * Sprites are placed through the camera that RenderTest sets up, at 100 output pixels per world
 * unit, while interface elements are measured in pixels from the canvas centre. An object that is
 * moved needs its probes moved with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/Backend.h"
#include "platform/SpriteRenderer.h"
#include "RenderFixture.h"

namespace {

using namespace rendertest;

// A small scene saved through the headless backend: a sprite, an outlined sprite, a missing picture,
// an interface panel and a text with an inline icon. Set TRENCHLINE_KEEP_SHOTS=DIR to keep the PNG.
TEST_F(RenderTest, HeadlessScreenshotShowsTheScene) {
    auto& world = engine::World::Get();
    // The path serves as both object name and sprite path. The renderer is returned so that a
    // caller can go on to set the outline.
    auto sprite = [&](const std::string& path, engine::Vector3 pos) {
        engine::GameObject* o = world.CreateObject(path);
        o->transform().localPosition = pos;
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(path);
        return sr;
    };
    sprite("Sprites/red", {2, 2, 0});                     // output 410..510 × 640..740
    sprite("Sprites/blue", {10, 2, 0})->SetOutlineWidth(2);  // output 1210..1310 × 640..740
    sprite("Sprites/not-drawn-yet", {12, 6, 0});         // output 1410..1510 × 240..340

    engine::GameObject* canvas = engine::Canvas::Main();
    engine::GameObject* panel = world.CreateObject("panel", &canvas->transform());
    // The canvas centre is output (960, 540) and y points up, so the panel's centre lands at x 960
    // - 600 = 360, y 540 - 300 = 240.
    panel->transform().localPosition = {-600, 300, 0};
    auto* img = panel->AddComponent<engine::UIImage>();
    img->size = {300, 100};  // output 210..510 × 190..290
    img->SetSprite("UI/panel");
    engine::GameObject* label = world.CreateObject("label", &canvas->transform());
    label->transform().localPosition = {0, -300, 0};  // output 510..1410 × 780..900
    auto* text = label->AddComponent<engine::UIText>();
    text->size = {900, 120};
    text->fontSize = 60;
    text->text = "Health <sprite name=\"heart-icon\"> <color=#ffd040>12</color>";

    auto backend = engine::CreateHeadlessBackend();
    std::string error;
    ASSERT_TRUE(backend->Init(engine::BackendOptions{}, error)) << error;
    backend->Render();  // no drawing, no cost, must not break anything
    // Without the variable the PNG goes to the fixture's folder, which TearDown deletes.
    fs::path keep = std::getenv("TRENCHLINE_KEEP_SHOTS") ? fs::path(std::getenv("TRENCHLINE_KEEP_SHOTS")) : dir_;
    fs::create_directories(keep);
    fs::path png = keep / "headless-scene.png";
    ASSERT_TRUE(backend->SaveScreenshot(png.string(), error)) << error;
    // A missing parent folder has to come back as false with a message.
    EXPECT_FALSE(backend->SaveScreenshot((dir_ / "no-such-dir" / "x.png").string(), error));
    EXPECT_FALSE(error.empty());
    backend->Shutdown();

    auto shot = engine::LoadImageFile(png.string(), &error);
    ASSERT_TRUE(shot.has_value()) << error;
    ASSERT_EQ(shot->width, 1920);
    ASSERT_EQ(shot->height, 1080);
    std::set<uint32_t> colours;
    // Reads every 97th pixel at four bytes each. 1920 is no multiple of 97, so the sampled columns
    // shift by 20 from row 0 to row 1 instead of repeating.
    for (size_t i = 0; i < shot->rgba.size(); i += 4 * 97)
        colours.insert(shot->rgba[i] << 16 | shot->rgba[i + 1] << 8 | shot->rgba[i + 2]);
    EXPECT_GT(colours.size(), 8u) << "screenshot looks blank";

    EXPECT_TRUE(Near(At(*shot, 460, 690), kRed)) << Str(At(*shot, 460, 690));
    EXPECT_TRUE(Near(At(*shot, 1260, 690), kBlue)) << Str(At(*shot, 1260, 690));
    // Just past the sprite's right edge at 1310, so the fill cannot pass for the outline.
    EXPECT_TRUE(Near(At(*shot, 1312, 690), kOutline, 30)) << Str(At(*shot, 1312, 690));
    EXPECT_TRUE(Near(At(*shot, 360, 240), kBlue)) << Str(At(*shot, 360, 240));
    EXPECT_TRUE(Near(At(*shot, 1960 / 2, 150), kBackground, 2));

    bool magenta = false, black = false;
    // The scan stays 5 pixels inside the square of the missing picture and must meet both colours.
    for (int y = 245; y < 335; y += 2)
        for (int x = 1415; x < 1505; x += 2) {
            magenta |= Near(At(*shot, x, y), kMagenta, 20);
            black |= Near(At(*shot, x, y), kBlack, 20);
        }
    EXPECT_TRUE(magenta && black) << "missing picture shows no placeholder";

    int white = 0, green = 0, gold = 0;
    // Covers the whole label box. Glyph positions depend on the font, so matching pixels are
    // counted against a floor instead of probed at fixed points.
    for (int y = 780; y < 900; ++y)
        for (int x = 510; x < 1410; ++x) {
            Rgb p = At(*shot, x, y);
            white += Near(p, kWhite, 30);
            green += Near(p, kGreen, 10);
            gold += Near(p, {255, 208, 64}, 30);
        }
    EXPECT_GT(white, 300) << "label text";
    EXPECT_GT(green, 1500) << "inline icon";
    EXPECT_GT(gold, 100) << "coloured number";
}

}  // namespace
