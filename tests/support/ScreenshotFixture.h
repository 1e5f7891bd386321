#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/render/ImageFile.h"
#include "support/BattleFixture.h"

namespace support {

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
