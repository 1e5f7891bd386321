// The real program, headless: place the squad, start the battle, kill the process mid-battle, start it again
// on the same data folder: the battle opens again with the army as it stood when the battle phase started.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "FlowScene.h"
#include "platform/render/ImageFile.h"
#include "platform/store/PreferenceStore.h"
#include "presentation/hud/NextDayButton.h"

// Runs the built program twice as a child process on one data folder, killing it in the first run
// and letting it quit by itself in the second. The scene is first opened inside the test process
// to learn where the slots, cells and start button lie, and those points are written into a tap
// script for the child. Output comes back through a pipe and the log file, and the preference
// store is opened between and after the runs, when no child is alive. Each spawned child must be
// passed to WaitExit once, which closes the pipe and reaps the process.
extern char** environ;

namespace fs = std::filesystem;
using namespace flowtest;

namespace {

// Adds a half and cuts off the fraction, which rounds coordinates from zero up to the nearest
// pixel: 681.6 becomes 682, 960.4 becomes 960.
std::string Point(engine::Vector2 p) {
    std::ostringstream s;
    s << static_cast<int>(p.x + 0.5f) << " " << static_cast<int>(p.y + 0.5f);
    return s.str();
}

// Where the scene puts what the script taps, read from the scene itself so the script follows the layout.
class KillRestartTest : public FlowScene {
protected:
    // Slots and cells pair up by index: the unit in slots[i] is sent to cells[i].
    struct Layout {
        engine::Vector2 slots[3];
        engine::Vector2 start;
        engine::Vector2 cells[3];
    };
    Layout ReadLayout(const Vector2Int (&cells)[3]) {
        Open();
        Layout l{};
        for (int i = 0; i < 3; ++i) {
            auto* b = Slot(static_cast<size_t>(i)).gameObject()->GetComponentInChildren<engine::UIButton>();
            engine::Rect r = b->CanvasRect();
            l.slots[i] = engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
            l.cells[i] = engine::Camera::main().WorldToScreenPoint(Grid().CellToWorld(cells[i]));
        }
        // The start button is found by its component, as the fixture keeps no handle to it.
        engine::World::Get().ForEach([&](engine::GameObject& o) {
            if (auto* n = o.GetComponent<NextDayButton>(); n && n->button) {
                engine::Rect r = n->button->CanvasRect();
                l.start = engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
            }
        });
        // The scene was opened just to be measured, so it goes before the child plays the same
        // battle.
        engine::World::Get().DestroyAll();
        return l;
    }

    fs::path dir;
    void SetUp() override {
        FlowScene::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder; a
        // leftover under the same name is deleted next.
        dir = fs::temp_directory_path() / ("tl-flow-kill-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        FlowScene::TearDown();
        fs::remove_all(dir);
    }
};

// A pid of -1 means that nothing was started. The descriptor is the read end of the child's
// output, and copying the struct doesn't duplicate it.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const std::vector<std::string>& args) {
    int fds[2];
    Child c;
    if (pipe(fds) != 0) return c;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error share one pipe, so the test reads both as a single
    // stream.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which outlive the call; the list must end in a
    // null pointer.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Set in this process, whose environment is then handed to the child through environ.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // posix_spawn returns an error number and leaves the pid unspecified on failure, hence the
    // reset to -1.
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held the write end open, reading would never meet the end of the output and
    // WaitExit would block for good.
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// Reads the child's output until `marker` shows (true) or the child ends or time runs out (false).
bool ReadUntil(const Child& c, const std::string& marker, std::string& output, int maxSeconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
    char buf[4096];
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{c.out, POLLIN, 0};
        // Waits at most 100 ms at a time, so the deadline is still checked while the child prints
        // nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) return false;
        output.append(buf, static_cast<size_t>(n));
        // Searches everything gathered so far, since the marker may arrive split over two reads.
        if (output.find(marker) != std::string::npos) return true;
    }
    return false;
}

// Drains the pipe before waiting, because a child blocked on a full pipe would never exit. Death
// by a signal comes back negative, so SIGKILL gives -9, and a normal end gives the exit code.
int WaitExit(const Child& c, std::string& output) {
    char buf[4096];
    ssize_t n;
    while ((n = read(c.out, buf, sizeof buf)) > 0) output.append(buf, static_cast<size_t>(n));
    close(c.out);
    int status = 0;
    waitpid(c.pid, &status, 0);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// The game's developer log past `offset` bytes: the terminal shows only warnings and errors, the file all.
std::string LogFrom(const fs::path& data, std::uintmax_t offset) {
    std::ifstream in(data / "trenchline.log", std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A log that doesn't exist yet counts as 0 bytes, so LogFrom then reads from the start.
std::uintmax_t LogSize(const fs::path& data) {
    std::error_code ec;
    const auto size = fs::file_size(data / "trenchline.log", ec);
    return ec ? 0 : size;
}

TEST_F(KillRestartTest, AKilledBattleOpensAgainWithTheArmyAsItStoodAtTheStart) {
    const Vector2Int cells[3] = {{1, 3}, {1, 5}, {2, 4}};
    Layout l = ReadLayout(cells);
    const fs::path data = dir / "data";
    {
        std::ofstream s(dir / "fight.script");
        s << "wait 2\n";
        // The commander's welcome first: each line is one tap to finish it and one to go on.
        for (size_t i = 0; i < 2 * DialogueManager::GetWelcomeText().size(); ++i) s << "tap 960 300\nwait 0.2\n";
        s << "wait 0.5\n";
        for (int i = 0; i < 3; ++i)
            s << "tap " << Point(l.slots[i]) << "\nwait 0.3\ntap " << Point(l.cells[i]) << "\nwait 0.8\n";
        // The long wait keeps the child in the battle after the marker, so the kill arrives before
        // the script's quit.
        s << "tap " << Point(l.start) << "\nwait 3\nlog BATTLE-UNDER-WAY\nwait 600\nquit\n";
    }
    const std::string binary = TRENCHLINE_BINARY;
    Child first = Spawn({binary, "--headless", "--fixed-time", "--seed", "3", "--scene", "GameScene", "--data-dir",
                         data.string(), "--script", (dir / "fight.script").string()});
    // Must stop the test here: kill with a pid of -1 would signal every process this user may
    // signal.
    ASSERT_GT(first.pid, 0);
    std::string out1;
    // The result is kept and asserted later, so the child is killed and reaped even when the
    // marker never came.
    bool underWay = ReadUntil(first, "BATTLE-UNDER-WAY", out1, 120);
    kill(first.pid, SIGKILL);
    EXPECT_EQ(WaitExit(first, out1), -SIGKILL) << out1;
    ASSERT_TRUE(underWay) << out1;
    out1 += LogFrom(data, 0);
    ASSERT_NE(out1.find("ProcessTurn!"), std::string::npos) << "the battle was computing turns";
    ASSERT_EQ(out1.find("Enemy lost:"), std::string::npos) << "and had not ended";

    {
        // The inner scope lets go of the store before the second run opens the same file.
        auto store = engine::PreferenceStore::Open((data / "prefs.sqlite").string());
        // Each entry is type-column-row: two soldiers (1) and a shotgun (2) on the three tapped
        // cells. All eight slots below are then empty.
        EXPECT_EQ(store->GetString("PlayerTeam_1"), "1-1-3;1-1-5;2-2-4");
        EXPECT_EQ(store->GetString("PlayerUnitSlots"), "0;0;0;0;0;0;0;0");
        EXPECT_TRUE(store->HasKey("PlayerTeamRelics_1"));
        EXPECT_EQ(store->GetString("ActiveScene"), "GameScene");
        EXPECT_EQ(store->GetInt("IAPlayerDifficulty", 1), 1);
    }

    const fs::path shot = dir / "restored.png";
    {
        std::ofstream s(dir / "look.script");
        // The menu's continue, under new game once the title is skipped, leads back into the battle.
        s << "wait 0.5\nkey space\nwait 1.5\ntap 960 682\nwait 3\nscreenshot " << shot.string() << "\nquit\n";
    }
    // Taken before the second start, so that the searches below see nothing of the first run's
    // log.
    const std::uintmax_t logBefore = LogSize(data);
    Child second = Spawn({binary, "--headless", "--fixed-time", "--seed", "3", "--data-dir", data.string(), "--script",
                          (dir / "look.script").string()});
    ASSERT_GT(second.pid, 0);
    std::string out2;
    EXPECT_EQ(WaitExit(second, out2), 0) << out2;
    out2 += LogFrom(data, logBefore);
    ASSERT_NE(out2.find("Scene \"Menu\""), std::string::npos) << "the program opens on the menu\n" << out2;
    // The search starts at the menu's entry, so the battle scene counts only if it was opened
    // after the menu.
    EXPECT_NE(out2.find("Scene \"GameScene\"", out2.find("Scene \"Menu\"")), std::string::npos) << out2;
    EXPECT_NE(out2.find("Load player team from file 1: 1-1-3;1-1-5;2-2-4"), std::string::npos) << out2;
    EXPECT_EQ(out2.find("back to the slot bar"), std::string::npos) << "every unit stands where it stood";
    std::string error;
    auto img = engine::LoadImageFile(shot.string(), &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 1920);

    auto store = engine::PreferenceStore::Open((data / "prefs.sqlite").string());
    EXPECT_EQ(store->GetString("PlayerTeam_1"), "1-1-3;1-1-5;2-2-4") << "planning again, nothing saved over it";
    const int cost = UnitDescription::GetUnitDescription(UnitDescription::units::SOLDIER).cost * 2 +
                     UnitDescription::GetUnitDescription(UnitDescription::units::SHOTGUN).cost;
    EXPECT_EQ(store->GetInt("SquadSize"), cost) << "the restored squad counts against the capacity";
}

}  // namespace
