#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/render/ImageFile.h"
#include "support/BattleFixture.h"

namespace support {

// A pixel's colour, and the checks screenshot tests make of it.
struct Rgb {
    int r, g, b;
};
inline Rgb At(const engine::Image& img, int x, int y) {
    auto p = img.At(x, y);
    return {p.r, p.g, p.b};
}
inline bool Near(Rgb a, Rgb b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
inline std::string Str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A headless battle with a drawing backend, for tests that look at the screen: Shot() saves the frame as a
// PNG and reads it back. The pictures go to a temporary folder, or stay in TRENCHLINE_KEEP_SHOTS=DIR.
class ScreenshotFixture : public battletest::BattleFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    engine::Image Shot(const std::string& name);
    // Frames of 0.02 s for `seconds` of game time.
    static void Run(float seconds);

    std::filesystem::path dir;
    std::unique_ptr<engine::Backend> backend;
};

}  // namespace support
