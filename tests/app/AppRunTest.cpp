/*
 * Runs the game through its command line and judges it from outside, by exit code, output and the
 * files it leaves behind. The scripted tests write a script into a temporary folder of their own,
 * run it with --headless and --fixed-time, and then read back the screenshots, the log or the
 * preference store. Exit code 2 stands for a refused command line, while a run that fails on its
 * way, as with a screenshot or a gallery picture, ends with 1.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "GameProcess.h"
#include "platform/render/ImageFile.h"
#include "platform/store/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

using gameprocess::RunGame;
using gameprocess::TempDir;

TEST(AppRunTest, BadOptionsPrintTheUsageAndExitTwo) {
    auto r = RunGame("--no-such-option");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("usage: trenchline"), std::string::npos) << r.output;
    // A known option with a value that is not a number is refused with the same code as an unknown
    // option.
    EXPECT_EQ(RunGame("--seed banana").code, 2);
    auto v = RunGame("--version");
    EXPECT_EQ(v.code, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the version after it free to change.
    EXPECT_EQ(v.output.rfind("trenchline ", 0), 0u) << v.output;
}

TEST(AppRunTest, SimulatePlaysCampaignsAndRefusesAGeneralOutsideTheTable) {
    auto r = RunGame("simulate --runs 2 --seed 1");
    EXPECT_EQ(r.code, 0) << r.output;
    // Neither a general nor a promotion was given, so the header has to show 0 for both.
    EXPECT_NE(r.output.find("simulate seed 1 runs 2 general 0 promotion 0\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("run 2 seed "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("summary runs 2 "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("simulate: run 2/2"), std::string::npos) << "the progress line";
    // 12 is a well-formed number, so this gets past parsing and tests the check against the table
    // of generals.
    auto bad = RunGame("simulate --runs 1 --general 12");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("--general: 12 is not a general"), std::string::npos) << bad.output;
}

TEST(AppRunTest, ABadScriptLineIsReportedAndTheRunFails) {
    fs::path d = TempDir("badscript");
    std::ofstream(d / "bad.script") << "wait 0.1\nteleport 1 2\n";
    auto r = RunGame("--headless --fixed-time --data-dir " + d.string() + " --script " + (d / "bad.script").string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.output.find(":2:"), std::string::npos) << r.output;
}

TEST(AppRunTest, AHeadlessRunWithAWindowSizeShootsAtThatSize) {
    // The phone held sideways: the 16:9 picture letterboxed into 844 x 390.
    fs::path d = TempDir("phone");
    std::ofstream(d / "p.script") << "wait 2\nscreenshot " << (d / "phone.png").string() << "\nquit\n";
    auto r = RunGame("--headless --fixed-time --window 844x390 --data-dir " + (d / "data").string() + " --script " +
                     (d / "p.script").string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::string error;
    auto img = engine::LoadImageFile((d / "phone.png").string(), &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 844);
    EXPECT_EQ(img->height, 390);
    // At a height of 390 a 16:9 picture is about 693 wide, which leaves (844 - 693) / 2, or about
    // 75, for the bar on each side. So x = 10 lies inside the left bar, which must be pure black,
    // and x = 422 in the middle of the picture.
    auto bar = img->At(10, 195), middle = img->At(422, 195);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "letterbox bars at the sides";
    EXPECT_GT(middle.r + middle.g + middle.b, 0);
}

TEST(AppRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    fs::path d = TempDir("badshot");
    std::ofstream(d / "plain-file") << "not a folder";
    fs::create_directories(d / "a-folder.png");
    // Three ways to fail: /dev/full opens but refuses the data as if the disk were full, the
    // second path runs through a plain file as though it were a folder, and the third is itself a
    // folder. The first one is caught only if the write is checked and not just the opening.
    const std::string targets[] = {"/dev/full", (d / "plain-file" / "shot.png").string(), (d / "a-folder.png").string()};
    for (const std::string& target : targets) {
        // Opening the stream truncates the file, so each target starts from a fresh script.
        std::ofstream(d / "shot.script") << "frames 2\nscreenshot " << target << "\nquit\n";
        auto r = RunGame("--headless --fixed-time --data-dir " + (d / "data").string() + " --script " +
                         (d / "shot.script").string());
        EXPECT_EQ(r.code, 1) << target << "\n" << r.output;
        EXPECT_NE(r.output.find("screenshot failed"), std::string::npos) << target << "\n" << r.output;
    }
}

TEST(AppRunTest, AScriptedHeadlessRunWritesANonBlankScreenshot) {
    fs::path d = TempDir("smoke");
    std::ifstream in(std::string(TRENCHLINE_TEST_DIR) + "/e2e/smoke.script");
    ASSERT_TRUE(in);
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto pos = script.find("out/smoke.png");
    // Without this stop, a script that no longer names the picture would make replace throw on
    // npos.
    ASSERT_NE(pos, std::string::npos);
    // 13 is the length of "out/smoke.png"; the picture goes to the temporary folder instead of the
    // working directory.
    script.replace(pos, 13, (d / "smoke.png").string());
    std::ofstream(d / "smoke.script") << script;
    auto r = RunGame("--headless --fixed-time --seed 1 --data-dir " + (d / "data").string() + " --script " +
                 (d / "smoke.script").string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::string error;
    auto img = engine::LoadImageFile((d / "smoke.png").string(), &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 1920);
    EXPECT_EQ(img->height, 1080);
    std::set<uint32_t> colours;
    // Every 7th pixel both ways gives 275 x 155 = 42625 samples of a 1920 x 1080 picture, enough
    // to tell a drawn screen from a flat one. Each colour is packed into 24 bits so that the set
    // counts distinct ones.
    for (int y = 0; y < img->height; y += 7)
        for (int x = 0; x < img->width; x += 7) {
            auto p = img->At(x, y);
            colours.insert((uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
        }
    EXPECT_GT(colours.size(), 20u) << "the screenshot is blank or nearly so";
}

}  // namespace

namespace {

// The screenshot comes before the first key press, so it shows the gallery as it opens. The 30
// presses that follow get two frames each, so that every step is processed and drawn before the
// next.
std::string GalleryScript(const fs::path& shot) {
    std::string s = "frames 3\nscreenshot " + shot.string() + "\n";
    for (int i = 0; i < 30; ++i) s += "key right\nframes 2\n";
    return s + "quit\n";
}

TEST(AppRunTest, TheGalleryShowsEveryAssetWithNothingMissing) {
    fs::path d = TempDir("gallery");
    std::ofstream(d / "g.script") << GalleryScript(d / "gallery.png");
    auto r = RunGame("--headless --fixed-time --scene Gallery --data-dir " + (d / "data").string() + " --script " +
                 (d / "g.script").string());
    EXPECT_EQ(r.code, 0) << r.output;
    // The exit code alone would not say which asset is missing; on a failure the output printed
    // here does.
    EXPECT_EQ(r.output.find("Gallery: missing"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(d / "gallery.png"));
}

TEST(AppRunTest, TheGalleryFailsWhenATemplateNamesAMissingPicture) {
    fs::path d = TempDir("gallery-missing");
    fs::create_directories(d / "mod/Prefabs/Vfx");
    // The template is valid JSON and only its picture does not exist, so the failure can come from
    // nothing but the sprite lookup. The file sits in an overlay folder, which leaves the game's
    // own assets untouched.
    std::ofstream(d / "mod/Prefabs/Vfx/Broken.prefab.json") << R"({"sprite": "Sprites/vfx/not-drawn-yet"})";
    std::ofstream(d / "g.script") << GalleryScript(d / "gallery.png");
    auto r = RunGame("--headless --fixed-time --scene Gallery --assets " + (d / "mod").string() + " --data-dir " +
                 (d / "data").string() + " --script " + (d / "g.script").string());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("Gallery: missing Prefabs/Vfx/Broken"), std::string::npos) << r.output;
}

}  // namespace

namespace {

// The scenes the log announces, in order.
std::vector<std::string> ScenesIn(const std::string& log) {
    std::vector<std::string> out;
    const std::string mark = "Scene \"";
    // For the text Scene "Menu" the mark is 7 characters long, so the name starts 7 after the
    // match and runs to the next quote, giving Menu. If the closing quote is missing, substr takes
    // the rest of the log.
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        size_t from = at + mark.size();
        out.push_back(log.substr(from, log.find('"', from) - from));
    }
    return out;
}

// A player's first steps, scripted in the headless twin of the window: the main menu, a general, the first
// battle, its reward, the map and the second battle, with a screenshot of each screen.
TEST(AppRunTest, TheRoadOfARunFromTheMenuToTheSecondBattle) {
    fs::path d = TempDir("road");
    std::ifstream in(std::string(TRENCHLINE_TEST_DIR) + "/e2e/campaign-road.script");
    ASSERT_TRUE(in);
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading space limits the match to paths that begin with out/. The replacement starts one
    // character later, so the space that separates the path from the command stays.
    for (size_t at = script.find(" out/"); at != std::string::npos; at = script.find(" out/", at + 1))
        script.replace(at + 1, 4, (d / "shots").string() + "/");
    std::ofstream(d / "road.script") << script;
    auto r = RunGame("--headless --fixed-time --seed 1 --data-dir " + (d / "data").string() + " --script " +
                     (d / "road.script").string());
    ASSERT_EQ(r.code, 0) << r.output;

    // Scene changes are developer chatter: the log file has them, the terminal does not.
    std::ifstream logFile(d / "data" / "trenchline.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    const std::vector<std::string> road = {"Menu", "GeneralSelectionMenu", "GameScene", "MapScene", "GameScene"};
    // The whole list is compared, so an extra, missing or reordered scene fails as well; GameScene
    // stands twice, once for each battle.
    EXPECT_EQ(ScenesIn(log), road) << log;
    EXPECT_TRUE(ScenesIn(r.output).empty()) << r.output;
    EXPECT_NE(r.output.find("Start-up:"), std::string::npos) << "the one start-up line shows\n" << r.output;

    // Every screen was drawn, and each looks different from the one before it.
    const char* shots[] = {"1-general", "2-planning", "3-battle", "4-reward", "5-map", "6-second-battle"};
    std::optional<engine::Image> previous;
    for (const char* name : shots) {
        std::string error;
        auto img = engine::LoadImageFile((d / "shots" / (std::string(name) + ".png")).string(), &error);
        ASSERT_TRUE(img) << name << ": " << error;
        // Equal widths also keep the x used below inside the previous picture.
        ASSERT_EQ(img->width, 1920) << name;
        size_t changed = 0, sampled = 0;
        std::set<uint32_t> colours;
        // A 1920 x 1080 picture gives 214 x 120 = 25680 samples, so more than 513 of them, about 2
        // percent, must differ from the screen before.
        for (int y = 0; y < img->height; y += 9)
            for (int x = 0; x < img->width; x += 9) {
                auto p = img->At(x, y);
                colours.insert((uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
                ++sampled;
                if (previous) {
                    auto q = previous->At(x, y);
                    // Adds 1 when at least one channel differs, however many do.
                    changed += p.r != q.r || p.g != q.g || p.b != q.b;
                }
            }
        EXPECT_GT(colours.size(), 50u) << name << " is blank or nearly so";
        if (previous) {
            EXPECT_GT(changed, sampled / 50) << name << " looks like the screen before it";
        }
        previous = std::move(img);
    }

    // What the store kept: day 2, in its battle, with the army of the first and its recruit in the slot bar.
    auto store = engine::PreferenceStore::Open((d / "data" / "prefs.sqlite").string());
    // The game has already exited, so these values are what it left on disk and what a later start
    // would read.
    EXPECT_EQ(store->GetInt("IAPlayerDifficulty"), 2);
    EXPECT_EQ(store->GetString("ActiveScene"), "GameScene");
    EXPECT_EQ(store->GetString("PlayerTeam_1"), "1-0-4;1-0-2;2-0-1") << "the three placed on day 1";
    EXPECT_FALSE(store->GetString("PlayerUnitSlots").empty()) << "the recruit waits in the slot bar";
    EXPECT_FALSE(store->HasKey("RewardCards")) << "the reward was taken";
}

}  // namespace
