/*
 * Checks that changes survive in memory when the store's file cannot take them, and that they
 * reach the file once it can. Failures come from three sources: codes injected at the store's
 * write call, real conditions such as a full tmpfs or missing permissions set up in a child
 * process, and files in an unusual state such as a newer schema or zero length. A second store on
 * the same path tells what is in the file apart from what the first one only remembers. Children
 * cannot report through GoogleTest, so they return an exit code per failed step, with 77 for a
 * skip.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/store/PreferenceStore.h"
#include "store/StoreTestUtil.h"

using engine::PreferenceStore;
using engine::SaveProblem;
namespace fs = std::filesystem;

namespace {

// Serves as both user id and group id of the child when the tests run as root.
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as an ordinary user (root passes every permission check, so a read-only
// file means nothing to it). The child reports failures through its exit code: 0 is success, 77 a skip.
// Returns the exit code, or 77 when no ordinary user can be had.
int AsOrdinaryUser(const std::string& dir, const std::function<int()>& body) {
    // The folder changes owner before the fork, while the process still has the right to do so.
    // The child then owns what is already there and may chmod it; files it creates later belong to
    // it anyway.
    if (geteuid() == 0) {
        if (chown(dir.c_str(), kNobody, kNobody) != 0) return 77;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (chown(e.path().c_str(), kNobody, kNobody) != 0) return 77;
    }
    const pid_t pid = fork();
    if (pid < 0) return 77;
    if (pid == 0) {
        // The group has to go first: once the user id is dropped, the process may no longer change
        // its group.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(77);
        if (geteuid() == 0) _exit(77);
        // The body runs on the child's copy of memory, so changes it makes to captured variables
        // never reach the parent. Its return value is all that comes back, and an exit status
        // keeps only the low eight bits.
        _exit(body());
    }
    int status = 0;
    // 99 marks a child that died from a signal or could not be waited for. It differs from 77 and
    // from the codes 10 to 19 the bodies return.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 99;
    return WEXITSTATUS(status);
}

bool NoCorruptCopy(const store_test::TempDir& dir) { return dir.Names("prefs.db.corrupt-").empty(); }

void SetUserVersion(const std::string& path, int version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "PRAGMA user_version = " + std::to_string(version);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

int UserVersion(const std::string& path) {
    sqlite3* db = nullptr;
    // Opening read-only keeps SQLite from creating a missing file, which gives -1 instead. A
    // database whose version was never set gives 0.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
    sqlite3_stmt* stmt = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return version;
}

// What a second launch would read from the file, without the first store's memory.
int32_t InFile(const std::string& path, const std::string& key, int32_t fallback = -1) {
    // The temporary store is closed when the statement ends. With the default fallback of -1, a
    // missing key can be told from a stored 0.
    return PreferenceStore::Open(path)->GetInt(key, fallback);
}

// Failures injected at the store's one write call: the change lives on in memory, the file holds none of
// it, the player is told why, and it is written once the store can write again.
TEST(PreferenceStoreWriteFailure, AFailedWriteIsKeptInMemoryReportedAndWrittenLater) {
    struct Case {
        const char* name;
        int code;
        SaveProblem::Kind kind;
    };
    // Both I/O codes must come out as the same kind, while a full disk has a kind of its own.
    const Case cases[] = {
        {"io error", SQLITE_IOERR_WRITE, SaveProblem::Kind::IoError},
        {"disk full", SQLITE_FULL, SaveProblem::Kind::DiskFull},
        {"fsync failed", SQLITE_IOERR_FSYNC, SaveProblem::Kind::IoError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_test::TempDir dir;
        const std::string path = dir.File("prefs.db");
        auto store = PreferenceStore::Open(path);
        store->SetInt("IAPlayerDifficulty", 4);
        engine::Log::ClearMemory();

        // A count of -1 keeps the failures coming until they are switched off, so both writes
        // below and the first Retry fail.
        PreferenceStore::InjectWriteFailures(c.code, -1);
        store->SetInt("IAPlayerDifficulty", 5);
        store->SetString("RewardCards", "1;2;3");
        EXPECT_TRUE(engine::Log::Contains("Preference store: write failed")) << engine::Log::LastLine();
        EXPECT_EQ(store->Problem().kind, c.kind);
        EXPECT_EQ(store->GetInt("IAPlayerDifficulty"), 5) << "the game goes on with the change";
        EXPECT_EQ(store->GetString("RewardCards"), "1;2;3");
        // Two different keys are waiting, one changed and one new.
        EXPECT_EQ(store->UnsavedChanges(), 2u);
        store->Retry(true);
        EXPECT_EQ(store->UnsavedChanges(), 2u) << "still failing";
        // The injection is set on the class and not on one store, so it is switched off before
        // InFile opens a second store.
        PreferenceStore::InjectWriteFailures(0, 0);
        EXPECT_EQ(InFile(path, "IAPlayerDifficulty"), 4) << "the file keeps the last value it took";
        EXPECT_TRUE(NoCorruptCopy(dir));

        store->Retry(true);
        EXPECT_EQ(store->UnsavedChanges(), 0u);
        EXPECT_FALSE(store->Problem().Any());
        EXPECT_TRUE(engine::Log::Contains("writing again"));
        // The first store is still open, so the value got into the file through Retry and not
        // through closing.
        EXPECT_EQ(InFile(path, "IAPlayerDifficulty"), 5);
        EXPECT_EQ(PreferenceStore::Open(path)->GetString("RewardCards"), "1;2;3");
    }
}

TEST(PreferenceStoreWriteFailure, ABatchThatFailsHalfwayReachesTheFileWholeOrNotAtAll) {
    // The failure lands on each write of the batch in turn, and on its commit.
    for (int failAt = 0; failAt <= 4; ++failAt) {
        // failAt is the number of steps let through before the failure. With 0 the begin fails,
        // with 1 to 3 the writes to Money, RewardCards and IAPlayerDifficulty, and with 4 the
        // commit. With 2, for example, the begin and Money 10 go through and the delete fails, yet
        // the file must still show Money 3.
        SCOPED_TRACE("failing step " + std::to_string(failAt));
        store_test::TempDir dir;
        const std::string path = dir.File("prefs.db");
        auto store = PreferenceStore::Open(path);
        store->SetString("RewardCards", "7;8;9");
        store->SetInt("Money", 3);

        // Steps at the write call: begin, three writes, commit.
        PreferenceStore::InjectWriteFailures(SQLITE_IOERR_WRITE, -1, failAt);
        store->BeginBatch();
        store->BeginBatch();
        store->EndBatch();  // nested: commits nothing
        store->SetInt("Money", 10);
        store->DeleteKey("RewardCards");
        store->SetInt("IAPlayerDifficulty", 2);
        store->EndBatch();
        // The deleted key counts as a change like the two set ones. The number is 3 for each
        // failAt, so writes that went through before the failure are waiting again too.
        EXPECT_EQ(store->UnsavedChanges(), 3u);
        EXPECT_EQ(store->GetInt("Money"), 10);
        EXPECT_FALSE(store->HasKey("RewardCards"));
        PreferenceStore::InjectWriteFailures(0, 0);
        {
            // None of the batch reached the file: the reward is not half paid.
            auto other = PreferenceStore::Open(path);
            EXPECT_EQ(other->GetInt("Money"), 3);
            EXPECT_EQ(other->GetString("RewardCards"), "7;8;9");
            EXPECT_FALSE(other->HasKey("IAPlayerDifficulty"));
        }
        store->Retry(true);
        // Opened while the first store is still alive, so it sees what Retry committed.
        auto reopened = PreferenceStore::Open(path);
        EXPECT_EQ(reopened->GetInt("Money"), 10);
        EXPECT_FALSE(reopened->HasKey("RewardCards"));
        EXPECT_EQ(reopened->GetInt("IAPlayerDifficulty"), 2);
    }
}

TEST(PreferenceStoreWriteFailure, ChangesStillWaitingAreWrittenWhenTheStoreCloses) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PreferenceStore::Open(path);
        // A count of 1 fails a single step, so this first write of Health is left waiting when
        // DeleteAll runs.
        PreferenceStore::InjectWriteFailures(SQLITE_FULL, 1);
        store->SetInt("Health", 3);
        store->DeleteAll();  // fails no more: the store clears everything, the waiting change with it
        store->SetInt("Health", 6);
        PreferenceStore::InjectWriteFailures(SQLITE_FULL, 1);
        // This is the last call made on the store, so writing Money 8 is left to its closing at
        // the end of the block.
        store->SetInt("Money", 8);
        PreferenceStore::InjectWriteFailures(0, 0);
    }
    auto store = PreferenceStore::Open(path);
    // 6 was set after DeleteAll. A 3 here would mean that the cleared change had come back from
    // the waiting ones.
    EXPECT_EQ(store->GetInt("Health"), 6);
    EXPECT_EQ(store->GetInt("Money"), 8);
}

// A real full file system: a small tmpfs mounted in a private mount namespace of a child process.
TEST(PreferenceStoreUnwritable, AFullFileSystemLosesNothingAndTheStoreWritesOnceThereIsRoom) {
    store_test::TempDir dir;
    const std::string mountPoint = dir.File("small");
    fs::create_directory(mountPoint);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A mount namespace of its own needs rights that the test may not have. 77 then turns into
        // a skip in the parent.
        if (unshare(CLONE_NEWNS) != 0) _exit(77);
        // On many systems mounts are shared between namespaces. Making the whole tree private
        // first keeps the tmpfs from showing up outside the child, and it goes away with the
        // child's namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0) _exit(77);
        const std::string path = mountPoint + "/prefs.db";
        auto store = PreferenceStore::Open(path);
        store->SetInt("IAPlayerDifficulty", 3);
        // Fill the rest of the file system.
        {
            // The stream fails once no block fits any more, which ends the loop after at most 64
            // blocks of 4096 bytes in 256 KiB. Leaving the scope closes the file.
            std::ofstream filler(mountPoint + "/filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size())) {
            }
        }
        engine::Log::ClearMemory();
        // One write may still fit into space the store already has, so the value is rewritten,
        // with another letter each time, until a problem is reported. 50 rounds of 8192 bytes are
        // 409600 bytes, and the bound keeps the loop from running on if none ever is.
        for (int n = 0; n < 50 && !store->Problem().Any(); ++n)
            store->SetString("PlayerTeam_1", std::string(8192, static_cast<char>('a' + n % 26)));
        // A change made after the failure has to be kept as well. It is the one looked for after
        // the reopening.
        store->SetInt("IAPlayerDifficulty", 4);
        if (store->Problem().kind != SaveProblem::Kind::DiskFull) _exit(10);
        if (!engine::Log::Contains("Preference store: write failed")) _exit(11);
        if (store->GetInt("IAPlayerDifficulty") != 4) _exit(12);
        if (!dir.Names("prefs.db.corrupt-").empty()) _exit(13);
        // The store lives in the mounted folder below dir, so that folder is searched too.
        for (const auto& e : fs::directory_iterator(mountPoint))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) _exit(14);

        fs::remove(mountPoint + "/filler");
        store->Retry(true);
        if (store->Problem().Any() || store->UnsavedChanges() != 0) _exit(15);
        // Closes the store before the reopening, so the values checked next can come only from the
        // file.
        store.reset();
        auto again = PreferenceStore::Open(path);
        if (again->GetInt("IAPlayerDifficulty") != 4) _exit(16);
        if (again->GetString("PlayerTeam_1").size() != 8192) _exit(17);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child died, status " << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot mount a small file system here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PreferenceStoreUnwritable, AReadOnlyFileIsReadNeverMovedAsideAndWrittenOnceItCanBe) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    const int code = AsOrdinaryUser(dir.Path(), [&] {
        PreferenceStore::Open(path)->SetInt("IAPlayerDifficulty", 9);
        // The bytes are taken once the first store has closed, so they are the settled content of
        // the file.
        const std::string before = store_test::ReadFile(path);
        if (chmod(path.c_str(), 0444) != 0) return 77;
        engine::Log::ClearMemory();
        auto store = PreferenceStore::Open(path);
        if (store->Path() != path) return 10;
        if (store->GetInt("IAPlayerDifficulty") != 9) return 11;  // what can be read is read
        // The problem has to be known from the open alone, as no write has been tried yet.
        if (store->Problem().kind != SaveProblem::Kind::ReadOnlyFile) return 12;
        if (!engine::Log::Contains("cannot be written")) return 13;
        if (!NoCorruptCopy(dir)) return 14;
        store->SetInt("IAPlayerDifficulty", 10);
        if (store->GetInt("IAPlayerDifficulty") != 10) return 15;
        store->Retry(true);
        // Compares the whole file, so even a write that left the values alone would be noticed.
        if (store_test::ReadFile(path) != before) return 16;  // never touched

        if (chmod(path.c_str(), 0644) != 0) return 17;
        // The same store object has to pick up the regained write access, without being opened
        // again.
        store->Retry(true);
        if (store->Problem().Any() || store->UnsavedChanges() != 0) {
            fprintf(stderr, "problem %d (%s), %zu unsaved\n", static_cast<int>(store->Problem().kind),
                    store->Problem().detail.c_str(), store->UnsavedChanges());
            return 18;
        }
        store.reset();
        if (InFile(path, "IAPlayerDifficulty") != 10) return 19;
        return 0;
    });
    if (code == 77) GTEST_SKIP() << "no ordinary user to run as (root passes every permission check)";
    EXPECT_EQ(code, 0);
}

TEST(PreferenceStoreUnwritable, AStoreInAReadOnlyFolderIsReadAndNeverMovedAside) {
    store_test::TempDir dir;
    const std::string folder = dir.File("data");
    fs::create_directory(folder);
    const std::string path = folder + "/prefs.db";
    const int code = AsOrdinaryUser(dir.Path(), [&] {
        if (chmod(folder.c_str(), 0755) != 0 && geteuid() != 0) return 77;
        PreferenceStore::Open(path)->SetString("PlayerUnitSlots", "1;2;0");
        // The file keeps its own mode. What the folder now forbids is creating, renaming or
        // deleting names in it, and that includes the side files SQLite puts next to a database.
        if (chmod(folder.c_str(), 0555) != 0) return 77;
        engine::Log::ClearMemory();
        auto store = PreferenceStore::Open(path);
        const bool read = store->GetString("PlayerUnitSlots") == "1;2;0";
        // The kind of problem is left open here; it matters only that one is reported.
        const bool told = store->Problem().Any();
        const bool kept = fs::exists(path) && fs::directory_iterator(folder) != fs::directory_iterator() &&
                          !fs::exists(path + ".corrupt-0");
        store->SetInt("Money", 4);
        const bool inMemory = store->GetInt("Money") == 4;
        store.reset();
        // The results are gathered first and judged only after the folder is writable again, so an
        // early return cannot leave a folder behind whose content cannot be deleted.
        chmod(folder.c_str(), 0755);
        if (!read) return 10;
        if (!told) return 11;
        if (!kept) return 12;
        if (!inMemory) return 13;
        // The store sits one folder below dir, so the folder itself is searched for aside copies.
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) return 14;
        return 0;
    });
    if (code == 77) GTEST_SKIP() << "no ordinary user to run as (root passes every permission check)";
    EXPECT_EQ(code, 0);
}

TEST(PreferenceStoreSchema, ANewerStoreIsOpenedReadOnlyAndNeverWritten) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    PreferenceStore::Open(path)->SetInt("Promotion", 3);
    SetUserVersion(path, PreferenceStore::kSchemaVersion + 5);
    // Taken after the version was raised, so the comparison at the end covers only what the store
    // does.
    const std::string before = store_test::ReadFile(path);

    engine::Log::ClearMemory();
    {
        auto store = PreferenceStore::Open(path);
        EXPECT_EQ(store->Path(), path);
        EXPECT_EQ(store->GetInt("Promotion"), 3);
        EXPECT_EQ(store->Problem().kind, SaveProblem::Kind::NewerVersion);
        EXPECT_TRUE(engine::Log::Contains("never written")) << engine::Log::LastLine();
        store->SetInt("Promotion", 4);
        // Clears the values in memory only: Promotion is gone for this store, while the file still
        // holds 3.
        store->DeleteAll();
        store->SetInt("Money", 1);
        EXPECT_EQ(store->GetInt("Money"), 1);
        EXPECT_FALSE(store->HasKey("Promotion"));
        // Trying again cannot help against a newer schema, so the problem has to stay.
        store->Retry(true);
        EXPECT_EQ(store->Problem().kind, SaveProblem::Kind::NewerVersion);
    }
    // Checked after the block has closed the store, because closing is also a moment when waiting
    // changes are written.
    EXPECT_EQ(store_test::ReadFile(path), before);
    EXPECT_EQ(UserVersion(path), PreferenceStore::kSchemaVersion + 5);
    EXPECT_TRUE(NoCorruptCopy(dir));
    EXPECT_EQ(PreferenceStore::Open(path)->GetInt("Promotion"), 3);
}

TEST(PreferenceStoreSchema, AStoreWithoutAVersionIsBroughtUpAndKeepsItsValues) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        // The layout stores had before they carried a version.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The type column holds 0 for the row read back with GetInt and 2 for the one read with
        // GetString. No user_version is set, so SQLite reports 0.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                               "INSERT INTO prefs VALUES('Money', 0, 12), ('NextReward', 2, 'PICKUP');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_EQ(UserVersion(path), 0);
    engine::Log::ClearMemory();
    auto store = PreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("Money"), 12);
    EXPECT_EQ(store->GetString("NextReward"), "PICKUP");
    EXPECT_FALSE(store->Problem().Any());
    EXPECT_TRUE(engine::Log::Contains("brought up from schema 0"));
    // Closed first, so the version is read from a file that no store holds open.
    store.reset();
    EXPECT_EQ(UserVersion(path), PreferenceStore::kSchemaVersion);

    // A fresh store carries the version from its first byte.
    PreferenceStore::Open(dir.File("fresh.db"))->SetInt("Money", 1);
    EXPECT_EQ(UserVersion(dir.File("fresh.db")), PreferenceStore::kSchemaVersion);
}

TEST(PreferenceStoreFirstCreation, AnEmptyFileIsAStoreCutShortAndOpensEmpty) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    // SQLite takes a file of zero bytes for a new, empty database, unlike a file with wrong
    // content.
    store_test::WriteFile(path, "");
    engine::Log::ClearMemory();
    auto store = PreferenceStore::Open(path);
    EXPECT_EQ(store->Path(), path);
    EXPECT_TRUE(store->All().empty());
    EXPECT_FALSE(store->Problem().Any());
    EXPECT_FALSE(engine::Log::Contains("moved aside"));
    EXPECT_TRUE(NoCorruptCopy(dir));
    store->SetInt("Promotion", 2);
    store.reset();
    EXPECT_EQ(InFile(path, "Promotion"), 2);
}

// The very first creation killed at random moments: what is left is never taken for corrupt.
TEST(PreferenceStoreFirstCreation, KillingTheFirstCreationAtAnyMomentLeavesNoCorruptStore) {
    // The fixed seed repeats the same delays on each run, though the point a child has reached by
    // then still varies with scheduling.
    engine::Random::Seed(1234);
    for (int round = 0; round < 40; ++round) {
        // A new folder for each round makes each child start from no file at all.
        store_test::TempDir dir;
        const std::string path = dir.File("prefs.db");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PreferenceStore::Open(path)->SetInt("Promotion", 1);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(engine::Random::Range(0, 3000)));
        // The child may have finished already. That does no harm: its process id stays taken until
        // waitpid, so the signal cannot reach another process. The status goes unchecked because
        // both endings are fine.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        engine::Log::ClearMemory();
        auto store = PreferenceStore::Open(path);
        EXPECT_EQ(store->Path(), path) << "round " << round;
        EXPECT_FALSE(store->Problem().Any()) << "round " << round;
        EXPECT_TRUE(NoCorruptCopy(dir)) << "round " << round << ": " << engine::Log::LastLine();
        // 0 is the fallback, for a child killed before its write was in the file, and 1 means that
        // the write got there. Another value would be a damaged one.
        const int32_t promotion = store->GetInt("Promotion", 0);
        EXPECT_TRUE(promotion == 0 || promotion == 1);
    }
}

}  // namespace
