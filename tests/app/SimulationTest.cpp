// The balance tool: whole campaigns played by the bot in process, their lines and summary, the seed that
// replays them, and the options it refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/simulate/Simulation.h"

namespace fs = std::filesystem;

namespace {

using Outcome = SimRun::Outcome;

// What one run of the command leaves behind. The code starts at -1, which differs from the 0 and 2
// the tests expect.
struct Played {
    int code = -1;
    std::string out, err;
};

// Takes the options by value, so switching progress off here does not change the caller's copy.
// The output goes to string streams, which lets the tests read it line by line.
Played Simulate(SimulateOptions options) {
    options.progress = false;
    std::ostringstream out, err;
    Played p;
    p.code = RunSimulateCommand(options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Plays two short campaigns through the command, reads their printed lines back, then plays the
// second one alone to show that a run depends on its own seed and not on the run before it.
TEST(SimulationTest, TwoCampaignsPrintTheirLinesAndASummaryAndTheSeedReplaysThem) {
    SimulateOptions options;
    options.runs = 2;
    options.seed = 1;
    const Played first = Simulate(options);
    ASSERT_EQ(first.code, 0) << first.err;
    const auto lines = Lines(first.out);
    // One header, two run lines and the summary make four; the lines read by index below rely on
    // this.
    ASSERT_GE(lines.size(), 4u) << first.out;
    EXPECT_EQ(lines[0], "simulate seed 1 runs 2 general 0 promotion 0");
    // The groups are 1 index, 2 run seed, 3 day, 4 outcome, 5 health and 6 money. Health may be
    // negative in the pattern, but a lost run must show exactly 0.
    const std::regex runLine(
        R"(run ([12]) seed (\d+) general 0 promotion 0 day (\d+) outcome (won|lost|stuck) health (-?\d+) money (\d+))");
    int furthest = 0;
    for (int i = 1; i <= 2; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<size_t>(i)], m, runLine)) << lines[static_cast<size_t>(i)];
        EXPECT_EQ(std::stoi(m[1]), i);
        // The printed seed is the one derived from the command's seed and the run's index, so a
        // single line is enough to replay its campaign.
        EXPECT_EQ(std::stoull(m[2]), Simulation::RunSeed(1, i));
        EXPECT_NE(m[4], "stuck") << first.err;
        if (m[4] == "lost") {
            EXPECT_EQ(m[5], "0") << "a fallen general";
        }
        // Keeps the later day of the two runs, so it is enough that one of them gets past day 1.
        furthest = std::max(furthest, std::stoi(m[3]));
    }
    EXPECT_GE(furthest, 2) << "the bot wins a battle, takes its reward and walks the map to the next one";
    EXPECT_EQ(lines[3].rfind("summary runs 2 ", 0), 0u) << lines[3];
    // The bot takes the map's stops when offered: it passed through a shop and paid there.
    const std::regex spent(R"(total credits spent in shops (\d+) mean .*)");
    // The tally line's position is not fixed, so all lines are searched. If no line matches, this
    // stays false and the test fails.
    bool shopped = false;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, spent)) shopped = std::stoi(m[1]) > 0;
    }
    EXPECT_TRUE(shopped) << first.out;

    // Run 2 played again on its own: the same line.
    SimFailure failure;
    options.progress = false;
    // Index 2 must be passed along with its seed, since the index is printed in the line being
    // compared.
    auto again = Simulation::PlayRun(options, 2, Simulation::RunSeed(1, 2), failure);
    ASSERT_TRUE(again) << failure.message;
    EXPECT_EQ(Simulation::FormatRun(*again), lines[2]) << "the same seed, the same campaign";
}

TEST(SimulationTest, PlaysALockedGeneralAtALevelNotEarned) {
    // A fresh store has every general but the first locked, and no promotion level opened.
    SimulateOptions options;
    options.general = 4;
    options.promotion = 5;
    SimFailure failure;
    auto report = Simulation::PlayRun(options, 1, 3, failure);
    ASSERT_TRUE(report) << failure.message;
    EXPECT_EQ(report->general, 4);
    EXPECT_EQ(report->promotion, 5);
    EXPECT_NE(report->outcome, Outcome::Stuck) << report->note;
    EXPECT_GE(report->figures.day, 1);
}

// The overlay replaces the squad of general 0, the one played when no general is chosen. The run
// must then end as stuck on day 1 instead of looping for ever, with the reason on the error stream
// and exit code 0, because a stuck run is a result and not a refusal.
TEST(SimulationTest, ARunThatStopsMovingIsReportedStuckWithWhy) {
    // A general whose only unit the board cannot make yet: nothing to place, the battle never starts.
    const fs::path overlay = fs::temp_directory_path() / ("tl-simulate-stuck-" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by an earlier run that broke off may have the same
    // name.
    fs::remove_all(overlay);
    fs::create_directories(overlay / "Config");
    std::ifstream in(fs::path(TRENCHLINE_TEST_DIR) / "../assets/Config/generals.json");
    // Starts from the packaged file and changes one field, so the rest of the data stays valid as
    // the format grows.
    auto generals = nlohmann::json::parse(in);
    generals["generals"][0]["startingSquad"] = {"BAZOOKA"};
    std::ofstream(overlay / "Config/generals.json") << generals.dump();
    SimulateOptions options;
    options.seed = 1;
    options.assets = overlay.string();
    const Played p = Simulate(options);
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_NE(p.out.find(" day 1 outcome stuck health "), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("summary runs 1 won 0 lost 0 stuck 1 "), std::string::npos) << p.out;
    EXPECT_NE(p.err.find("simulate: run 1 stuck in \"GameScene\" on day 1 after "), std::string::npos) << p.err;
    EXPECT_NE(p.err.find(": no unit to place"), std::string::npos) << p.err;
    fs::remove_all(overlay);
}

TEST(SimulationTest, RunSeedsDifferByIndexAndBySeed) {
    std::set<uint64_t> seen;
    for (uint64_t seed : {0ull, 1ull, 2ull})
        for (int i = 1; i <= 50; ++i) {
            EXPECT_NE(Simulation::RunSeed(seed, i), 0u);
            seen.insert(Simulation::RunSeed(seed, i));
        }
    // Three seeds times fifty indexes make 150 values; a smaller set would mean that two runs
    // share a seed and play the same campaign.
    EXPECT_EQ(seen.size(), 150u);
    EXPECT_EQ(Simulation::RunSeed(7, 3), Simulation::RunSeed(7, 3));
}

TEST(SimulationTest, TheSummaryCountsOutcomesAndTheDaysRunsWereLostOn) {
    // Fills in only what the summary reads; the remaining fields keep their defaults, which is why
    // the last check prints general 0 and health 0.
    auto report = [](Outcome o, int day) {
        RunReport r;
        r.outcome = o;
        r.figures.day = day;
        return r;
    };
    struct Case {
        std::vector<RunReport> runs;
        std::string summary;
    };
    // In the second case the days add up to 28 + 9 + 3 + 9 + 5 = 54, and 54 / 5 gives 10.80; one
    // win in five gives 0.200. The lost days are listed in ascending order with one # for each
    // run. With no runs, the rates print as zero rather than dividing by it.
    std::vector<Case> cases = {
        {{}, "summary runs 0 won 0 lost 0 stuck 0 winrate 0.000 meanday 0.00\n"},
        {{report(Outcome::Won, 28), report(Outcome::Lost, 9), report(Outcome::Lost, 3), report(Outcome::Lost, 9),
          report(Outcome::Stuck, 5)},
         "summary runs 5 won 1 lost 3 stuck 1 winrate 0.200 meanday 10.80\n"
         "lost day 3 runs 1 #\n"
         "lost day 9 runs 2 ##\n"},
    };
    // Tallies a handler counts are totalled over every run, those without any included in the mean.
    RunReport shopper = report(Outcome::Won, 28);
    shopper.tallies = {{"credits spent in shops", 30}, {"events", 2}};
    RunReport other = report(Outcome::Lost, 4);
    other.tallies = {{"credits spent in shops", 5}};
    // 30 + 5 credits over three runs give 35 / 3 = 11.67, although the third run has no tally; the
    // 2 events give 2 / 3 = 0.67.
    cases.push_back({{shopper, other, report(Outcome::Lost, 4)},
                     "summary runs 3 won 1 lost 2 stuck 0 winrate 0.333 meanday 12.00\n"
                     "lost day 4 runs 2 ##\n"
                     "total credits spent in shops 35 mean 11.67\n"
                     "total events 2 mean 0.67\n"});
    for (const auto& c : cases) EXPECT_EQ(Simulation::FormatSummary(c.runs), c.summary);

    RunReport r = report(Outcome::Lost, 9);
    r.index = 3;
    r.seed = 1234;
    r.figures.money = 14;
    EXPECT_EQ(Simulation::FormatRun(r), "run 3 seed 1234 general 0 promotion 0 day 9 outcome lost health 0 money 14");
}

TEST(SimulationTest, RefusesWhatItCannotPlayWithExitTwo) {
    const fs::path home = fs::temp_directory_path() / ("tl-simulate-home-" + std::to_string(getpid()));
    // The data home is pointed at a temporary folder, so the case that names the player's own
    // store never touches the real one.
    fs::create_directories(home / "trenchline");
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    struct Case {
        SimulateOptions options;
        const char* says;
    };
    std::vector<Case> cases(4);
    cases[0].options.general = 99;
    cases[0].says = "--general: 99 is not a general (0 to ";
    cases[1].options.promotion = 6;
    cases[1].says = "--promotion: 6 is not a promotion level (0 to 5)";
    cases[2].options.dataDir = (home / "trenchline").string();
    cases[2].says = "where the player's own game is kept";
    cases[3].options.assets = (home / "no-such-folder").string();
    cases[3].says = "is not a folder";
    // Each case changes a single option from its default, so the refusal can only come from that
    // option. The output is searched for a run line because a refusal must come before the first
    // campaign starts.
    for (auto& c : cases) {
        c.options.seed = 1;
        const Played p = Simulate(c.options);
        EXPECT_EQ(p.code, 2) << c.says;
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
        EXPECT_EQ(p.out.find("run 1 "), std::string::npos) << "nothing was played";
    }
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
