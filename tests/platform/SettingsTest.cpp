// The operator's settings file: where it is, both ways of writing a key, and a broken file that costs
// nothing but its own settings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// Gives each test its own folder and a quiet, empty log. Settings and Log are shared by the whole
// process, so TearDown puts both back.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/trenchline-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::Log::SetQuiet(true);
        engine::Log::ClearMemory();
    }
    void TearDown() override {
        // Without this the next test would start with a path into the folder removed below.
        Settings::Reset();
        engine::Log::SetQuiet(false);
        fs::remove_all(dir_);
    }
    // Replaces the file and then calls UseFile, so the new text is read even when the path is the
    // same as before. The stream is closed before that call.
    fs::path Write(const std::string& text) {
        const fs::path file = dir_ / "settings.json";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        Settings::UseFile(file);
        return file;
    }
    fs::path dir_;
};

TEST_F(SettingsTest, TheFileLivesInTheUsersConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether the variable was set.
    const std::string kept = old ? old : "";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    EXPECT_EQ(Settings::DefaultPath(), dir_ / "trenchline" / "settings.json");
    // Reset drops the chosen file, so Path falls back to the default one.
    Settings::Reset();
    EXPECT_EQ(Settings::Path(), dir_ / "trenchline" / "settings.json");
    unsetenv("XDG_CONFIG_HOME");
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(Settings::DefaultPath(), fs::path(home) / ".config" / "trenchline" / "settings.json");
    }
    if (old) setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
}

TEST_F(SettingsTest, AKeyIsReadFlatOrNestedAndTheFlatOneWins) {
    Write(R"({"stats.host": "flat.example.org", "stats": {"host": "nested.example.org", "salt": "s"},
              "a": {"b": {"c": "deep"}}})");
    EXPECT_EQ(Settings::GetString("stats.host"), "flat.example.org");
    EXPECT_EQ(Settings::GetString("stats.salt"), "s");
    EXPECT_EQ(Settings::GetString("a.b.c"), "deep");
    EXPECT_FALSE(Settings::GetString("stats.ca_file"));
    // "a.b.c" is text, so looking for a key inside it finds nothing and must not fail.
    EXPECT_FALSE(Settings::GetString("a.b.c.d"));
    EXPECT_FALSE(Settings::Has("nothing"));
    // Has accepts a whole object, whereas GetString gives only text.
    EXPECT_TRUE(Settings::Has("stats"));
}

// Neither an absent file nor an empty path is an error, so the log stays empty.
TEST_F(SettingsTest, NoFileMeansNoSettingsAndNoLine) {
    Settings::UseFile(dir_ / "absent.json");
    EXPECT_FALSE(Settings::Has("stats.host"));
    Settings::UseFile({});
    EXPECT_FALSE(Settings::Has("stats.host"));
    EXPECT_EQ(engine::Log::LastLine(), "");
}

// Valid JSON that is no object, such as a list or a bare text, counts as broken too.
TEST_F(SettingsTest, ABrokenFileIsNamedOnceAndCountsAsEmpty) {
    for (const char* text : {"{\"stats\": {\"host\": ", "[1, 2]", "\"text\"", ""}) {
        const fs::path file = Write(text);
        engine::Log::ClearMemory();
        EXPECT_FALSE(Settings::Has("stats.host")) << text;
        EXPECT_FALSE(Settings::GetString("stats")) << text;
        EXPECT_TRUE(engine::Log::Contains(file.string() + " is not a JSON object")) << text;
        engine::Log::ClearMemory();
        // The log was just cleared, so a second read of the file would show up as a new line.
        Settings::GetString("stats.host");
        EXPECT_EQ(engine::Log::LastLine(), "") << "read once, logged once";
    }
}

// The log must name the key but not repeat the value, which may be private. The bad entry costs
// only itself: the salt beside it is still read.
TEST_F(SettingsTest, AValueOfTheWrongTypeIsIgnoredNamingTheKeyNotTheValue) {
    Write(R"({"stats": {"host": ["secret-host.example.org"], "salt": "fine"}})");
    EXPECT_FALSE(Settings::GetString("stats.host"));
    EXPECT_TRUE(engine::Log::Contains("\"stats.host\" must be text"));
    EXPECT_FALSE(engine::Log::Contains("secret-host"));
    EXPECT_EQ(Settings::GetString("stats.salt"), "fine") << "the rest of the file is kept";
}

}  // namespace
