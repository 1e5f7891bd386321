/*
 * Checks the two text parsers that feed the game, the command line and the script language,
 * without starting a game. Each test hands a parser its input and an error string, then looks at
 * whether a result came back and, for a refusal, at what the message says. Most inputs sit in
 * tables walked by one loop, so a new good or bad input is usually one more row. A refusal is a
 * result that tests false, which is why the success cases are asserted before their fields are
 * read.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"

namespace {

TEST(CommandLineTest, ParsesTheDocumentedOptions) {
    std::string error;
    auto cl = CommandLine::Parse({"--scene", "Gallery", "--headless", "--fixed-time", "--seed", "42", "--data-dir",
                                  "/tmp/d", "--assets", "mods", "--debug", "--window", "800x450"},
                                 error);
    // An assertion rather than an expectation: the lines below dereference the result, which must
    // not happen when parsing failed.
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, "Gallery");
    EXPECT_TRUE(cl->headless);
    EXPECT_TRUE(cl->fixedTime);
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->assets, "mods");
    EXPECT_TRUE(cl->debug);
    EXPECT_EQ(cl->windowWidth, 800);

    auto battle = CommandLine::Parse({"battle", "--setup", "s.json", "--seed", "3"}, error);
    ASSERT_TRUE(battle) << error;
    EXPECT_EQ(battle->mode, CommandLine::Mode::Battle);
    EXPECT_EQ(battle->setupFile, "s.json");
}

TEST(CommandLineTest, ParsesTheSimulateMode) {
    struct Case {
        std::vector<std::string> args;
        int runs, general, promotion;
        // Empty when the row gives no --seed, so a seed that was left out stays distinct from a
        // seed of 0.
        std::optional<uint64_t> seed;
        std::string dataDir;
    };
    // The last row gives the options in another order than the fields, which shows that the order
    // on the command line does not matter. Counts left out come back as 0.
    const Case cases[] = {
        {{"simulate", "--runs", "20", "--seed", "1"}, 20, 0, 0, 1u, ""},
        {{"simulate", "--runs", "1"}, 1, 0, 0, std::nullopt, ""},
        {{"simulate", "--promotion", "5", "--general", "3", "--runs", "2", "--data-dir", "/tmp/sim"}, 2, 3, 5,
         std::nullopt, "/tmp/sim"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto cl = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->mode, CommandLine::Mode::Simulate);
        EXPECT_EQ(cl->runs, c.runs);
        EXPECT_EQ(cl->general, c.general);
        EXPECT_EQ(cl->promotion, c.promotion);
        EXPECT_EQ(cl->seed, c.seed);
        EXPECT_EQ(cl->dataDir, c.dataDir);
    }
    EXPECT_NE(CommandLine::Usage().find("simulate --runs N"), std::string::npos);
}

TEST(CommandLineTest, RejectsBadSimulateCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // A count of 0 gets the same message as no count at all, while 99999999999, too big for a
    // 32-bit int, is refused as a number. The last three rows mix modes: simulate options without
    // the mode or under battle, and a battle option under simulate.
    const Case cases[] = {
        {{"simulate"}, "needs --runs"},
        {{"simulate", "--runs", "0"}, "needs --runs"},
        {{"simulate", "--runs"}, "needs a value"},
        {{"simulate", "--runs", "-3"}, "whole number"},
        {{"simulate", "--runs", "ten"}, "whole number"},
        {{"simulate", "--runs", "2", "--general", "-1"}, "whole number"},
        {{"simulate", "--runs", "2", "--promotion", "1.5"}, "whole number"},
        {{"simulate", "--runs", "99999999999"}, "whole number"},
        {{"--runs", "2"}, "belong to \"simulate\""},
        {{"battle", "--setup", "s.json", "--general", "1"}, "belong to \"simulate\""},
        {{"simulate", "--runs", "2", "--setup", "s.json"}, "--setup"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args.back();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(CommandLineTest, RejectsBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},          {"--seed"},           {"--seed", "-1"},   {"--seed", "12x"},
        {"--scene", ""},      {"--window", "big"},  {"battle"},         {"assets"},
        {"--setup", "x.json"}, {"positional"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScriptRunnerTest, ReportsTheLineNumberOfABadLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"wait 1\nfly 3 4\n", "2:"},
        {"# comment\n\ntap 10\n", "3:"},
        {"tap 5000 10\n", "1:"},
        {"key nosuchkey\n", "1:"},
        {"wait -1\n", "1:"},
        {"wait 1\nscreenshot\n", "2:"},
        {"frames 1000001\n", "1:"},
        {"frames 1e12\n", "1:"},
        {"frames 2.5\n", "1:"},
        {"wait 1\nquit 256\n", "2:"},
        {"quit -1\n", "1:"},
        {"quit 1.5\n", "1:"},
        {"quit 3 4\n", "1:"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.text, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so a "2:" further
        // on in the message does not pass.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
    std::string error;
    EXPECT_TRUE(ScriptRunner::Parse("wait 0.5 # half a second\ntap 960 540\nkey space\nscreenshot a.png\nquit\n", error))
        << error;
    // The largest accepted values, one below the refused 1000001 and 256 in the table above.
    EXPECT_TRUE(ScriptRunner::Parse("frames 1000000\nframes 0\nquit 255\n", error)) << error;
    EXPECT_TRUE(ScriptRunner::Parse("quit 0\n", error)) << error;
}

TEST(ScriptRunnerTest, AnUnknownVerbIsEchoedShortAndPrintable) {
    std::string error;
    // Two unprintable bytes and 100000 letters: the message must write the bytes as \xff\x01 and
    // still stay under 200 characters.
    const std::string verb = "\xff\x01" + std::string(100000, 'z');
    EXPECT_FALSE(ScriptRunner::Parse(verb + "\n", error));
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    EXPECT_NE(error.find("\\xff\\x01zz"), std::string::npos) << error;
}

TEST(ScriptRunnerTest, AFolderGivenAsTheScriptIsRefused) {
    std::string error;
    EXPECT_FALSE(ScriptRunner::Load(TRENCHLINE_TEST_DIR, error));
    EXPECT_NE(error.find("is a folder, not a script"), std::string::npos) << error;
}

}  // namespace
