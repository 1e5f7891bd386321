/*
 * Gives the drawing tests a common ground: a temporary asset folder with flat-coloured SVG
 * pictures, a camera in a known state, and an offscreen renderer whose output is read as pixels. A
 * test fills the world, calls Draw, and checks the image with At and Near, printing mismatches
 * with Str. World and camera are shared by the whole process, so SetUp puts the camera back to
 * fixed values and TearDown empties the world.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/render/ImageFile.h"
#include "platform/render/OffscreenRenderer.h"

namespace rendertest {

namespace fs = std::filesystem;

// Pictures made for these tests: flat colours, so a pixel tells which picture (and which half) is where.
inline std::string SolidSvg(const std::string& fill, int w = 128, int h = 128) {
    // The viewBox equals the width and height, so one SVG unit is one pixel of the picture's own
    // size.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}
// Left half blue, right half red: shows mirroring.
inline std::string HalvesSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">"
           "<rect x=\"0\" y=\"0\" width=\"64\" height=\"128\" fill=\"#0000ff\"/>"
           "<rect x=\"64\" y=\"0\" width=\"64\" height=\"128\" fill=\"#ff0000\"/></svg>";
}
// A 100×100 frame: 20 units of red border around a green middle (nine-slice).
inline std::string FrameSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
           "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
           "<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"#00ff00\"/></svg>";
}

// Plain ints, so that Near can subtract channels without wrapping round.
struct Rgb {
    int r, g, b;
};
inline Rgb At(const engine::Image& img, int x, int y) {
    auto p = img.At(x, y);
    return {p.r, p.g, p.b};
}
// Every channel has to be within the tolerance on its own: {128, 0, 0} with 3 accepts a red of 125
// to 131. The default leaves room for small differences from scaling and blending.
inline bool Near(Rgb a, Rgb b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
inline std::string Str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}
// 0.18, 0.2 and 0.17 times 255, rounded; it has to follow the background set in SetUp.
inline constexpr Rgb kBackground{46, 51, 43};  // the camera's default background
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
inline constexpr Rgb kMagenta{255, 0, 255}, kBlack{0, 0, 0}, kOutline{0xf4, 0xef, 0xe1};

// An engine with no backend, assets from a temp folder of test pictures, the camera at its defaults
// (centre (7, 3.5), half height 5.4: 100 reference pixels per world unit).
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No video driver at all: headless drawing must not need one.
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        engine::Engine::InitForTests(1);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests are "Name/case"
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("tl-render-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Sprites");
        fs::create_directories(dir_ / "UI");
        fs::create_directories(dir_ / "Materials");
        Write("Sprites/red.svg", SolidSvg("#ff0000"));
        Write("Sprites/blue.svg", SolidSvg("#0000ff"));
        Write("Sprites/white.svg", SolidSvg("#ffffff"));
        Write("Sprites/halves.svg", HalvesSvg());
        Write("UI/frame.svg", FrameSvg());
        Write("UI/panel.svg", SolidSvg("#0000ff", 200, 100));
        Write("UI/heart-icon.svg", SolidSvg("#00ff00", 64, 64));
        Write("Materials/enemy.material.json", R"({"tint": [1, 0.5, 0.25, 1], "effect": "enemy"})");
        Write("Materials/glitch.material.json", R"({"effect": "glitch", "floats": {"_Speed": 2}})");
        // From here on, names such as "Sprites/red" are looked up in this test's folder.
        engine::Resources::SetRoots({dir_});
        auto& cam = engine::Camera::main();
        cam.position = {7, 3.5f, -10};
        // The view is 2 × 5.4 = 10.8 units high, and 1080 / 10.8 gives the 100 pixels per unit
        // that the probes rely on.
        cam.orthographicSize = 5.4f;
        cam.shakeOffset = {0, 0};
        cam.shakeRotation = 0;
        cam.background = {0.18f, 0.2f, 0.17f, 1};
    }
    void TearDown() override {
        offscreen_.Shutdown();
        engine::World::Get().DestroyAll();
        std::error_code ec;
        // With an error code the removal does not throw, so a failed clean-up does not fail the
        // test.
        fs::remove_all(dir_, ec);
    }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir_ / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(dir_ / rel) << text;
    }

    // Captures the current world at the given size. The renderer is set up on the first call and
    // again when the size changes; otherwise it is reused, so several pictures in one test share
    // it. A failure is recorded and gives an empty image.
    engine::Image Draw(int w = 1920, int h = 1080) {
        std::string error;
        if (!offscreen_.IsReady() || lastW_ != w || lastH_ != h) {
            EXPECT_TRUE(offscreen_.Init(w, h, error)) << error;
            lastW_ = w;
            lastH_ = h;
        }
        auto img = offscreen_.Capture(error);
        EXPECT_TRUE(img.has_value()) << error;
        return img ? *img : engine::Image{};
    }

    fs::path dir_;
    engine::OffscreenRenderer offscreen_;
    int lastW_ = 0, lastH_ = 0;
};

}  // namespace rendertest
