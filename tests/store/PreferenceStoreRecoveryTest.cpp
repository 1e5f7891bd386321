/*
 * Drives PreferenceStore through damaged files, places it cannot use and failures while it is
 * open. The parameterised test builds one bad file per case, opens the path, and checks that the
 * old content was set aside and a working store took its place. Other tests expect a fallback to
 * memory, for a missing folder or a file locked by another connection, or an open store that keeps
 * answering after its writes fail. The engine log is shared by the process, so it is cleared
 * before the step whose messages are checked.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/store/PreferenceStore.h"
#include "store/StoreTestUtil.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// A real store with enough rows to span many pages, closed (so checkpointed into the main file).
void MakeFilledStore(const std::string& path) {
    auto store = PreferenceStore::Open(path);
    // 400 values of 200 characters are 80000 bytes, about twenty pages of 4096 before any
    // overhead, so halving the file cuts into real data.
    for (int n = 0; n < 400; ++n) store->SetString("achievement." + std::to_string(n), std::string(200, 'a' + n % 26));
}

// One way to spoil the file: make receives the path the store will later open and must leave
// something bad there. The name becomes the suffix of the generated test name, so it may hold only
// letters, digits and underscores.
struct CorruptCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Found by GoogleTest through argument-dependent lookup, so a failing case prints its name instead
// of the raw bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

const CorruptCase kCorruptCases[] = {
    {"RandomBytes", [](const std::string& p) { store_test::WriteFile(p, store_test::RandomBytes(8192)); }},
    {"RandomBytesAfterTheMagic",
     [](const std::string& p) { store_test::WriteFile(p, std::string("SQLite format 3\0", 16) + store_test::RandomBytes(8176)); }},
    {"TruncatedDatabase",
     [](const std::string& p) {
         MakeFilledStore(p);
         fs::resize_file(p, fs::file_size(p) / 2);
     }},
    {"TruncatedToItsHeader",
     [](const std::string& p) {
         MakeFilledStore(p);
         // An SQLite database header is exactly 100 bytes, so the header survives here while the
         // rest of the first page is gone.
         fs::resize_file(p, 100);
     }},
    {"DamagedTablePage",  // the header is intact, so only the integrity check can tell
     [](const std::string& p) {
         MakeFilledStore(p);
         std::string bytes = store_test::ReadFile(p);
         // Makes sure page 2 exists before it is overwritten. A failure here returns from the
         // lambda only, and the test body still goes on.
         ASSERT_GT(bytes.size(), 3u * 4096u);
         const std::string junk = store_test::RandomBytes(4096);
         bytes.replace(4096, 4096, junk);  // page 2: the root of the table
         store_test::WriteFile(p, bytes);
     }},
    {"DirectoryInTheWay",
     [](const std::string& p) {
         // A directory cannot be opened as a database at all. The file inside it shows later that
         // the directory was moved with its content rather than emptied.
         fs::create_directory(p);
         store_test::WriteFile(p + "/inside.txt", "keep me");
     }},
};

class PreferenceStoreRecovery : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PreferenceStoreRecovery, BadFileIsMovedAsideAndAFreshStoreReplacesIt) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    engine::Random::Seed(99);
    GetParam().make(path);
    const bool wasDirectory = fs::is_directory(path);
    // A directory has no bytes of its own to compare, so that case is checked through inside.txt
    // instead.
    const std::string original = wasDirectory ? "" : store_test::ReadFile(path);
    engine::Log::ClearMemory();

    // The two clock readings enclose the open, so the stamp in the aside name must lie between
    // them, both ends included. When all of it happens within one second the three are equal.
    const long long before = std::time(nullptr);
    auto store = PreferenceStore::Open(path);
    const long long after = std::time(nullptr);

    ASSERT_EQ(store->Path(), path);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("Promotion", 2);
    EXPECT_EQ(store->GetInt("Promotion"), 2);
    EXPECT_TRUE(engine::Log::Contains("moved aside")) << engine::Log::LastLine();
    EXPECT_TRUE(engine::Log::Contains(path));

    // Exactly one aside copy, named "<path>.corrupt-<unix time>", holding the old bytes untouched.
    std::vector<std::string> aside;
    // Side files that moved along share the prefix, so names with -wal or -shm are left out and
    // only main copies are counted.
    for (const auto& name : dir.Names("prefs.db.corrupt-"))
        if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) aside.push_back(name);
    ASSERT_EQ(aside.size(), 1u);
    const long long stamp = std::stoll(aside[0].substr(std::string("prefs.db.corrupt-").size()));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    const std::string asidePath = dir.File(aside[0]);
    if (wasDirectory) {
        EXPECT_EQ(store_test::ReadFile(asidePath + "/inside.txt"), "keep me");
    } else {
        EXPECT_EQ(store_test::ReadFile(asidePath), original);
    }

    // The fresh store is a real file: the value is there on the next launch, and nothing more moves.
    store.reset();
    // The first open has already logged "moved aside"; without clearing, the last check of this
    // test would find that old line.
    engine::Log::ClearMemory();
    store = PreferenceStore::Open(path);
    ASSERT_EQ(store->Path(), path);
    EXPECT_EQ(store->GetInt("Promotion"), 2);
    EXPECT_FALSE(engine::Log::Contains("moved aside"));
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreRecovery, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PreferenceStoreRecoveryNaming, SecondCorruptionInTheSameSecondKeepsTheFirstCopy) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    store_test::WriteFile(path, "first junk, long enough to be no database at all........................");
    // The temporary store is closed at once, so the second junk is written over a fresh store that
    // nobody holds open.
    PreferenceStore::Open(path).reset();
    store_test::WriteFile(path, "second junk, also no database...................................");
    PreferenceStore::Open(path).reset();
    const auto aside = dir.Names("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& name : aside) contents.push_back(store_test::ReadFile(dir.File(name)));
    // The order of the names says nothing about the content. Sorting puts "first" before "second",
    // so each can be checked by index. Should the two opens straddle a second, the checks hold
    // just the same.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0].substr(0, 5), "first");
    EXPECT_EQ(contents[1].substr(0, 6), "second");
}

TEST(PreferenceStoreRecoveryFallback, UnusablePlaceFallsBackToMemoryWithALogLine) {
    store_test::TempDir dir;
    // SQLite creates a missing file but not a missing folder, so this path cannot be opened.
    const std::string path = dir.File("no-such-folder/prefs.db");
    engine::Log::ClearMemory();
    auto store = PreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), ":memory:");
    EXPECT_TRUE(engine::Log::Contains("in memory"));
    store->SetString("NextReward", "PICKUP");
    EXPECT_EQ(store->GetString("NextReward"), "PICKUP");
}

// A file locked by another process is healthy; it must stay where it is.
TEST(PreferenceStoreRecoveryFallback, FileHeldByAnotherConnectionIsNotMovedAside) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    PreferenceStore::Open(path)->SetInt("Promotion", 4);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE alone still lets readers into a database in WAL mode. The exclusive locking
    // mode shuts them out as well.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::Log::ClearMemory();
    auto store = PreferenceStore::Open(path);
    EXPECT_EQ(store->Path(), ":memory:");
    EXPECT_TRUE(engine::Log::Contains("in use"));
    EXPECT_TRUE(dir.Names("prefs.db.corrupt-").empty());
    store.reset();
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock outlives the COMMIT and is let go only when the
    // connection closes, so this has to come before the reopening below.
    sqlite3_close(holder);

    EXPECT_EQ(PreferenceStore::Open(path)->GetInt("Promotion"), 4);
}

// Failures while running are logged, never thrown, and leave the store answering. A file removed or
// replaced under an open store takes every later write with it, so each such write is reported.
TEST(PreferenceStoreRunTimeErrors, FileRemovedOrReplacedWhileOpenIsLoggedNotFatal) {
    // Each entry pairs a label for the trace with the act that takes the file away. The empty
    // suffix stands for the main file itself, and fs::remove merely returns false for a side file
    // that does not exist.
    const std::pair<const char*, std::function<void(const std::string&)>> vanishings[] = {
        {"removed", [](const std::string& p) { for (const char* s : {"", "-wal", "-shm"}) fs::remove(p + s); }},
        {"replaced",
         [](const std::string& p) {
             // The other store is closed at the end of this statement. The rename then puts its
             // file under the path, while the open store still holds the old file.
             PreferenceStore::Open(p + ".other")->SetInt("Money", 99);
             fs::rename(p + ".other", p);
         }},
    };
    for (const auto& [name, vanish] : vanishings) {
        SCOPED_TRACE(name);
        store_test::TempDir dir;
        const std::string path = dir.File("prefs.db");
        auto store = PreferenceStore::Open(path);
        engine::Log::ClearMemory();
        store->SetInt("Money", 3);
        // Shows that the store was healthy, so the failure logged after vanish comes from the
        // missing file.
        EXPECT_FALSE(engine::Log::Contains("Preference store: write failed"));
        vanish(path);

        EXPECT_NO_THROW(store->SetInt("Money", 4));
        EXPECT_TRUE(engine::Log::Contains("Preference store: write failed")) << engine::Log::LastLine();
        engine::Log::ClearMemory();
        EXPECT_NO_THROW(store->DeleteKey("Money"));
        EXPECT_NO_THROW(store->DeleteAll());
        EXPECT_TRUE(engine::Log::Contains("Preference store: delete failed"));
        EXPECT_TRUE(engine::Log::Contains("Preference store: delete all failed"));
        // Any value is acceptable from here on; the reads must only return without throwing.
        EXPECT_NO_THROW((void)store->GetInt("Money", -1));
        EXPECT_NO_THROW((void)store->All());
    }
}

TEST(PreferenceStoreRunTimeErrors, DiskFullIsLoggedAndTheStoreKeepsWorking) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    PreferenceStore::Open(path)->SetInt("Promotion", 1);

    // The child runs with a small file size limit, which SQLite sees as a full disk.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Writing past the limit raises SIGXFSZ, which would kill the child. When it is ignored,
        // the write call fails with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        auto store = PreferenceStore::Open(path);
        if (store->Path() != path) _exit(10);
        // The limit is 262144 bytes per file and the value below has 1048576, four times as much,
        // so it cannot fit. It is set after the open and binds only the child.
        const rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
        engine::Log::ClearMemory();
        store->SetString("PlayerUnitSlots", std::string(1 << 20, '1'));
        if (!engine::Log::Contains("Preference store: write failed")) _exit(12);
        // The failed write left nothing half-done in the file; the game goes on with the value in memory.
        if (PreferenceStore::Open(path)->HasKey("PlayerUnitSlots")) _exit(13);
        if (store->GetString("PlayerUnitSlots").size() != (1u << 20)) _exit(15);
        store->SetInt("Money", 5);  // small writes still fit
        if (store->GetInt("Money") != 5 || store->GetInt("Promotion") != 1) _exit(14);
        // Leaves without running the store's destructor, so what the parent finds in the file was
        // put there by the calls above and not by closing.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child died, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    auto store = PreferenceStore::Open(path);
    ASSERT_EQ(store->Path(), path);
    EXPECT_EQ(store->GetInt("Money"), 5);
    EXPECT_FALSE(store->HasKey("PlayerUnitSlots"));
}

}  // namespace
