/*
 * Calls RunAssetsCheck directly, with string streams to catch its report, once on the project's
 * list of paths and once on a small made-up asset tree. The code is 0 when all paths resolve and 1
 * when some are missing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AssetsCheck.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace {

TEST(AssetsCheckTest, EveryNamedResourcePathResolves) {
    engine::Engine::InitForTests(1);
    std::ostringstream out, err;
    int code = RunAssetsCheck(std::string(TRENCHLINE_TEST_DIR) + "/data/resource-paths.txt", "", out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
}

TEST(AssetsCheckTest, ReportsMissingPathsAndWhatAnOverlayShadows) {
    engine::Engine::InitForTests(1);
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path d = fs::temp_directory_path() / ("tl-assets-check-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "mod/Config");
    fs::create_directories(d / "pack/Config");
    std::ofstream(d / "pack/Config/a.json") << "{}";
    std::ofstream(d / "mod/Config/a.json") << "{}";
    // One path that exists, one that does not and one that climbs out of the roots, with a comment
    // and a blank line between.
    std::ofstream(d / "list.txt") << "# a comment\nConfig/a\n\nConfig/not-there\n../escape\n";
    engine::Resources::SetRoots({d / "mod", d / "pack"});
    std::ostringstream out, err;
    int code = RunAssetsCheck((d / "list.txt").string(), (d / "mod").string(), out, err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find("missing: Config/not-there"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("missing: ../escape"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("shadows: Config/a"), std::string::npos) << out.str();
    // The line break ends the name, so a longer path that begins with Config/a would not match.
    EXPECT_EQ(out.str().find("missing: Config/a\n"), std::string::npos);
    engine::Engine::InitForTests(1);
}

}  // namespace
