/*
 * These checks drive a HUD bar that tells the player sounds are being rendered. They load sounds
 * through Resources in the loader's worker mode, then call the bar's Update by hand to see its
 * panel appear, report 0 % and vanish once the loader has finished. The loader mode and the cache
 * directory are process-wide, so the fixture sets up a fresh directory and puts the mode back
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/audio/SoundLoader.h"
#include "presentation/hud/SoundProgressBar.h"

using engine::SoundLoader;
namespace fs = std::filesystem;

namespace {

class SoundProgressBarTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running side by side out of one another's
    // cache.
    fs::path cache = fs::temp_directory_path() / ("tl-sound-bar-" + std::to_string(::getpid()));
    void SetUp() override {
        engine::Engine::InitForTests(1);
        fs::remove_all(cache);
        engine::Resources::SetCacheDir(cache);
    }
    void TearDown() override {
        // The loader is stopped before the directory it works with is removed.
        SoundLoader::Stop();
        SoundLoader::SetMode(SoundLoader::Mode::Now);
        engine::Resources::ClearCache();
        engine::Engine::InitForTests(1);
        fs::remove_all(cache);
    }
};

TEST_F(SoundProgressBarTest, ShowsWhileSoundsRenderAndGoesWhenTheyAreMade) {
    SoundProgressBar* bar = SoundProgressBar::Create();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SoundProgressBar::Create(), bar) << "one bar for the process";
    EXPECT_TRUE(bar->gameObject()->IsPersistent());
    bar->Update();
    EXPECT_FALSE(bar->panel->activeSelf()) << "nothing renders: no bar";

    SoundLoader::SetMode(SoundLoader::Mode::Worker);
    engine::Resources::LoadAudio("Audio/sfx/Bip");
    engine::Resources::LoadAudio("Audio/sfx/Boom");
    bar->Update();
    ASSERT_TRUE(bar->panel->activeSelf());
    EXPECT_EQ(bar->percent->text, "0 %");
    EXPECT_EQ(bar->fill->fillAmount, 0.0f);
    std::vector<engine::UIImage*> images;
    bar->panel->GetComponentsInChildren(images);
    EXPECT_GE(images.size(), 3u);
    for (auto* image : images) EXPECT_FALSE(image->raycastTarget) << "never in the way of a tap";

    SoundLoader::Wait();
    bar->Update();
    EXPECT_FALSE(bar->panel->activeSelf());

    // Sounds read from the cache need no bar.
    engine::Resources::ClearCache();
    // ClearCache came first, so this load can't be answered from memory, and the mode is still
    // Worker.
    engine::Resources::LoadAudio("Audio/sfx/Bip");
    bar->Update();
    EXPECT_FALSE(bar->panel->activeSelf());
}

}  // namespace
