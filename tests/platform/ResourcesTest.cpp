/*
 * Builds a small tree of packaged files and a mod folder on disk, points Resources at both, and
 * checks which file a path leads to. The rest covers what must fail: paths that leave the roots,
 * broken or absent JSON, and missing pictures. Paths are given without their extension, which the
 * loader adds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first, since ofstream does not. The temporary stream is closed at
// the end of its statement, so the file is complete when this returns.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    fs::path packaged, overlay;
    void SetUp() override {
        Engine::InitForTests(1);
        fs::path base = fs::temp_directory_path() / ("tl-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run under the same name could otherwise be found by these
        // lookups.
        fs::remove_all(base);
        packaged = base / "assets";
        overlay = base / "mod";
        Write(packaged / "Config/unit-stats.json", R"([{"name": "packaged"}])");
        Write(packaged / "Config/only-packaged.json", R"({"a": 1})");
        Write(overlay / "Config/unit-stats.json", R"([{"name": "modded"}])");
        Write(packaged / "Config/broken.json", R"({"a": )");
        Write(packaged / "UI/icon.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" viewBox="0 0 64 48"></svg>)");
        // The order sets precedence: the overlay comes first, so its file hides the packaged one
        // of the same name.
        Resources::SetRoots({overlay, packaged});
    }
    void TearDown() override { Engine::InitForTests(1); }
};

TEST_F(ResourcesTest, OverlayShadowsPackagedFiles) {
    auto j = Resources::LoadJson("Config/unit-stats");
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)[0]["name"], "modded");
    // ResolveAll still reports both files, while LoadJson takes the first.
    EXPECT_EQ(Resources::ResolveAll("Config/unit-stats", {".json"}).size(), 2u);
    EXPECT_TRUE(Resources::LoadJson("Config/only-packaged"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheAssets) {
    // This file really exists beside the asset folder, so "../secret" fails because it is refused
    // and not because nothing is there.
    Write(packaged.parent_path() / "secret.json", R"({"s": 1})");
    for (const char* bad : {"../secret", "Config/../../secret", "/etc/passwd", "Config//unit-stats", "./Config/unit-stats",
                            "Config\\unit-stats", ""}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
        EXPECT_FALSE(Resources::LoadJson(bad)) << bad;
    }
    // Spaces and brackets are allowed in a path.
    EXPECT_TRUE(Resources::IsSafePath("Audio/music/Siege (Battle)"));
}

// A file that cannot be parsed is named with its extension; one that is not found is named by the
// path that was asked for.
TEST_F(ResourcesTest, MalformedJsonIsAnErrorNamingTheFile) {
    std::string error;
    EXPECT_FALSE(Resources::LoadJson("Config/broken", &error));
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    EXPECT_FALSE(Resources::LoadJson("Config/absent", &error));
    EXPECT_NE(error.find("Config/absent"), std::string::npos) << error;
}

TEST_F(ResourcesTest, PicturesKnowTheirSizeAndMissingOnesAreMarkedAndLoggedOnce) {
    auto s = Resources::LoadSprite("UI/icon");
    EXPECT_FALSE(s->missing);
    EXPECT_FLOAT_EQ(s->size.x, 64);
    EXPECT_FLOAT_EQ(s->size.y, 48);
    Log::ClearMemory();
    // A missing picture still gives an object, marked as missing, so callers need no null check.
    auto m = Resources::LoadSprite("UI/nothing-here");
    EXPECT_TRUE(m->missing);
    EXPECT_TRUE(Log::Contains("UI/nothing-here"));
    Log::ClearMemory();
    // Clearing the cache forces a second lookup, so the silence that follows comes from a record
    // of what was logged and not from a cached sprite.
    Resources::ClearCache();
    Resources::LoadSprite("UI/nothing-here");
    EXPECT_FALSE(Log::Contains("UI/nothing-here")) << "a missing picture is logged once per process";
}

}  // namespace
