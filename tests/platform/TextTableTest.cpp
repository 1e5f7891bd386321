// Texts read from the assets: a gap shows its key and is logged once, never fatal.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextTable.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own asset root holding at most one text file, Config/words.json, and a log
// that starts out empty so its lines can be checked.
class TextTableTest : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        engine::Engine::InitForTests(1);
        engine::Log::SetQuiet(true);
        engine::Log::ClearMemory();
        root = fs::temp_directory_path() / ("tl-texts-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Config");
        // The temporary folder is the only root, so a test that writes no file finds none
        // elsewhere.
        engine::Resources::SetRoots({root});
    }
    void TearDown() override {
        engine::Engine::InitForTests(1);
        fs::remove_all(root);
    }
    // Replaces the file and clears the resource cache. A table that has already read its texts
    // keeps them until its Reset is called.
    void Write(const std::string& text) {
        std::ofstream(root / "Config" / "words.json") << text;
        engine::Resources::ClearCache();
    }
};

TEST_F(TextTableTest, KnownKeysReadAndGapsShowTheirKeyWithOneLogLine) {
    Write(R"({"title": "HOLD THE LINE", "count": 3})");
    engine::TextTable table("Config/words", "Test text");
    EXPECT_EQ(table.Get("title"), "HOLD THE LINE");
    // Logged before "count" is asked for: entries are checked when the file is read, not when a
    // key is looked up.
    EXPECT_TRUE(engine::Log::Contains("Config/words: entry \"count\" is not a text"));
    // A value that is not text and a missing key both show the key.
    EXPECT_EQ(table.Get("count"), "count");
    EXPECT_EQ(table.Get("absent"), "absent");
    EXPECT_EQ(table.Get("absent"), "absent");
    EXPECT_TRUE(engine::Log::Contains("Test text \"absent\" missing from Config/words"));
}

TEST_F(TextTableTest, AMissingOrBrokenFileShowsKeysAndResetReadsTheFileAgain) {
    engine::TextTable table("Config/words", "Test text");
    // No file has been written yet, so the lookup falls back to the key.
    EXPECT_EQ(table.Get("title"), "title");
    EXPECT_TRUE(engine::Log::Contains("Test texts not loaded (Config/words)"));
    // The JSON breaks off after the colon, so parsing fails and the key is shown again.
    Write(R"({"title": )");
    table.Reset();
    EXPECT_EQ(table.Get("title"), "title");
    Write(R"({"title": "READY"})");
    // The valid file is already in place, but the table keeps the result of its failed read, so a
    // failure also counts as having read the file.
    EXPECT_EQ(table.Get("title"), "title") << "read once until reset";
    table.Reset();
    EXPECT_EQ(table.Get("title"), "READY");
}

}  // namespace
