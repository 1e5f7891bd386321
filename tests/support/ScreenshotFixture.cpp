/*
 * Adds a headless drawing backend to the battle fixture and turns the screen into images for
 * tests. The battle world is built before the backend and released after it.
 */
#include "support/ScreenshotFixture.h"

#include <cstdlib>

#include <unistd.h>

#include "platform/Engine.h"

namespace fs = std::filesystem;

namespace support {

void ScreenshotFixture::SetUp() {
    BattleFixture::SetUp();
    const char* keep = std::getenv("TRENCHLINE_KEEP_SHOTS");
    // The process id keeps test processes running side by side out of each other's folder.
    dir = keep ? fs::path(keep) : fs::temp_directory_path() / ("tl-shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    backend = engine::CreateHeadlessBackend();
    std::string error;
    ASSERT_TRUE(backend->Init(engine::BackendOptions{}, error)) << error;
}

void ScreenshotFixture::TearDown() {
    if (backend) backend->Shutdown();
    if (!std::getenv("TRENCHLINE_KEEP_SHOTS")) fs::remove_all(dir);
    BattleFixture::TearDown();
}

// Failures are recorded without stopping the test; an unreadable picture comes back as an empty
// Image.
engine::Image ScreenshotFixture::Shot(const std::string& name) {
    std::string error;
    fs::path png = dir / (name + ".png");
    EXPECT_TRUE(backend->SaveScreenshot(png.string(), error)) << error;
    auto img = engine::LoadImageFile(png.string(), &error);
    EXPECT_TRUE(img.has_value()) << error;
    return img ? *img : engine::Image{};
}

void ScreenshotFixture::Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) engine::Engine::Get().Frame(0.02f);
}

}  // namespace support
