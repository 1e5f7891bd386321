// `trenchline battle --setup FILE` as outside tools run it: the real binary, its exit codes, its one JSON
// document on stdout, and the stores it keeps away from.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SandboxTestUtil.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sandboxtest::ReadFile;
using sandboxtest::SetupPath;

// Runs the built binary through the shell and checks what a caller can see of it: the exit code,
// the two output streams and the files left on disk. The fixture gives each test an empty
// temporary folder with a home inside it; Write puts setup files there, and Run starts the command
// in it and returns an Outcome. Because that home is the binary's only clue to the player's
// folder, a test can look under home/data/trenchline afterwards to see whether the default store
// was touched.
struct Outcome {
    int code = -1;
    std::string out, err;
};

class SandboxCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep apart tests that run at the same time in separate
        // processes.
        dir = fs::temp_directory_path() /
              ("trenchline-sandbox-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and process ids come round again, so an
        // old folder of this name may still hold files.
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // Run starts the binary. Writing the same name again replaces the old text.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // Runs the binary with a home of its own, so a store written by mistake would show up there.
    Outcome Run(const std::string& args) {
        std::string home = (dir / "home").string();
        // The cd makes the relative out.txt and err.txt land in the test's folder. `args` is
        // pasted in unquoted, so callers put their own quotes round paths. The dummy SDL drivers
        // let the binary run without a screen or a sound device.
        std::string cmd = "cd '" + dir.string() + "' && HOME='" + home + "' XDG_DATA_HOME='" + home + "/data' " +
                          "XDG_CONFIG_HOME='" + home + "/config' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                          TRENCHLINE_BINARY + "' battle " + args + " > out.txt 2> err.txt";
        int status = std::system(cmd.c_str());
        Outcome o;
        // std::system gives a wait status, not the exit code, so it has to be unpacked. No process
        // can exit with -1, so an abnormal end fails every check on the code.
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.out = ReadFile((dir / "out.txt").string());
        o.err = ReadFile((dir / "err.txt").string());
        return o;
    }

    fs::path dir;
};

TEST_F(SandboxCommandTest, PrintsOneJsonDocumentOnStdoutAndLogsOnStderr) {
    Outcome o = Run("--setup '" + SetupPath("whole-battle") + "'");
    ASSERT_EQ(o.code, 0) << o.err;
    // With exceptions off, bad text gives a discarded value and the test can show the start of it.
    // The parser also refuses anything after the first document, such as a second one or a stray
    // log line.
    json doc = json::parse(o.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << o.out.substr(0, 200);
    for (const char* key : {"start", "turns", "end", "result"}) EXPECT_TRUE(doc.contains(key)) << key;
    EXPECT_EQ(doc["result"]["outcome"], "won");
    EXPECT_NE(o.err.find("ProcessTurn!"), std::string::npos) << "the developer log goes to stderr";
    // Parsing alone would miss log text that ended up inside a JSON string.
    EXPECT_EQ(o.out.find("ProcessTurn!"), std::string::npos);
    // The player's own store was never made.
    EXPECT_FALSE(fs::exists(dir / "home" / "data" / "trenchline"));
}

TEST_F(SandboxCommandTest, AMalformedSetupExitsWithTwoAndOneLineNamingTheField) {
    // `field` must follow the file's path directly in the message, so "day: " matches the whole
    // name. In the fifth case both units stand on (9, 3), and the later one, enemies[0], is blamed
    // as a whole.
    struct Case {
        std::string text, field;
    } cases[] = {
        {R"({"allies": [{"type": "SOLDIER", "x": 20, "y": 3}], "enemies": []})", "allies[0].x: "},
        {"{\"allies\": ", "setup: not valid JSON"},
        {R"({"allies": [], "enemies": [{"type": "GIANT", "x": 9, "y": 3}]})", "enemies[0].type: "},
        {R"({"allies": [], "enemies": [], "relics": ["LUCKY_SOCKS"]})", "relics[0]: "},
        {R"({"allies": [{"type": 1, "x": 9, "y": 3}], "enemies": [{"type": 1, "x": 9, "y": 3}]})", "enemies[0]: "},
        {R"({"allies": [], "enemies": [], "day": "one"})", "day: "},
        {R"({"allies": [], "enemies": [], "generalHealth": 8})", "generalHealth: "},
    };
    for (const auto& c : cases) {
        std::string file = Write("setup.json", c.text);
        Outcome o = Run("--setup '" + file + "'");
        EXPECT_EQ(o.code, 2) << c.text;
        EXPECT_TRUE(o.out.empty()) << c.text;
        EXPECT_NE(o.err.find("trenchline battle: " + file + ": " + c.field), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << "nothing ran: " << o.err;
    }
}

TEST_F(SandboxCommandTest, AMissingSetupFileExitsWithTwo) {
    Outcome o = Run("--setup '" + (dir / "nowhere.json").string() + "'");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("cannot read the setup file"), std::string::npos) << o.err;
}

TEST_F(SandboxCommandTest, ADataDirGetsAFreshStoreOfItsOwn) {
    fs::path data = dir / "sandbox-data";
    fs::create_directories(data);
    {
        // The inner block destroys this store before the command opens the same file.
        auto old = engine::PreferenceStore::Open((data / "prefs.sqlite").string());
        old->SetString("left-over", "from an earlier run");
        old->SetInt("Money", 999);
    }
    Outcome o = Run("--setup '" + SetupPath("whole-battle") + "' --data-dir '" + data.string() + "'");
    ASSERT_EQ(o.code, 0) << o.err;
    json doc = json::parse(o.out);
    const json& store = doc["result"]["store"];
    EXPECT_FALSE(store.contains("left-over"));
    EXPECT_EQ(store["Money"], doc["result"]["money"]);

    auto file = engine::PreferenceStore::Open((data / "prefs.sqlite").string());
    // Reads the file itself, since the store in the printed document could be right while the one
    // on disk still held the old keys.
    EXPECT_FALSE(file->HasKey("left-over"));
    EXPECT_EQ(file->GetInt("Money"), doc["result"]["money"].get<int>());
    EXPECT_EQ(file->GetInt("IAPlayerDifficulty"), 3);
    EXPECT_FALSE(fs::exists(dir / "home" / "data" / "trenchline"));
}

TEST_F(SandboxCommandTest, RefusesThePlayersOwnDataFolder) {
    fs::path players = dir / "home" / "data" / "trenchline";
    // The folder has to exist, because fs::is_empty throws on a missing path. The setup is one
    // that plays with exit code 0 elsewhere, so the 2 comes from the folder.
    fs::create_directories(players);
    Outcome o = Run("--setup '" + SetupPath("whole-battle") + "' --data-dir '" + players.string() + "'");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("--data-dir"), std::string::npos) << o.err;
    EXPECT_TRUE(fs::is_empty(players)) << "nothing was written there";
}

}  // namespace
