#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/store/PreferenceStore.h"
#include "store/StoreTestUtil.h"

using engine::PreferenceStore;

namespace {

constexpr int kMaxWrites = 1000000;  // far more than a child gets through before it is killed
constexpr int kRounds = 6;

std::string Key(int round, int n) { return "r" + std::to_string(round) + "." + std::to_string(n); }
int32_t IntValue(int round, int n) { return n * 7 + round; }
float FloatValue(int n) { return static_cast<float>(n) + 0.25f; }
std::string StringValue(int round, int n) { return "v" + std::to_string(round) + "'" + std::to_string(n); }

// Child: writes value after value and reports each index on the pipe once its Set has returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int reportFd) {
    auto store = PreferenceStore::Open(path);
    if (store->Path() != path) _exit(2);
    for (int n = 0; n < kMaxWrites; ++n) {
        switch (n % 3) {
            case 0: store->SetInt(Key(round, n), IntValue(round, n)); break;
            case 1: store->SetFloat(Key(round, n), FloatValue(n)); break;
            default: store->SetString(Key(round, n), StringValue(round, n)); break;
        }
        // One key rewritten all the time: a lost update shows up as a value behind the last report.
        store->SetInt("r" + std::to_string(round) + ".last", n);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
    _exit(0);
}

bool ReadIndex(int fd, int* index) {
    char* out = reinterpret_cast<char*>(index);
    size_t got = 0;
    while (got < sizeof *index) {
        const ssize_t r = read(fd, out + got, sizeof *index - got);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// SIGKILL lands at a random moment in the middle of a stream of writes; every write whose call had
// returned must be in the store after reopening, and the killed store must not be taken for corrupt.
TEST(PreferenceStoreDurability, EveryWriteThatReturnedSurvivesSigkill) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    engine::Random::Seed(0x5eed);
    engine::Log::ClearMemory();

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(path, round, fds[1]);
        }
        close(fds[1]);

        const int killAfter = engine::Random::Range(1, 4000);
        int last = -1;
        int index = 0;
        while (last + 1 < killAfter && ReadIndex(fds[0], &index)) last = index;
        kill(pid, SIGKILL);
        // Reports already in the pipe were sent after their write returned: they count too.
        while (ReadIndex(fds[0], &index)) last = index;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own (status " << status << ") before the kill, round " << round;
        ASSERT_GE(last, killAfter - 1);

        auto store = PreferenceStore::Open(path);
        ASSERT_EQ(store->Path(), path);
        for (int r = 0; r <= round; ++r) EXPECT_TRUE(store->HasKey(Key(r, 0))) << "round " << r;
        for (int n = 0; n <= last; ++n) {
            const std::string key = Key(round, n);
            switch (n % 3) {
                case 0: ASSERT_EQ(store->GetInt(key, -1), IntValue(round, n)) << key; break;
                case 1: ASSERT_EQ(store->GetFloat(key, -1.0f), FloatValue(n)) << key; break;
                default: ASSERT_EQ(store->GetString(key, "absent"), StringValue(round, n)) << key; break;
            }
        }
        EXPECT_GE(store->GetInt("r" + std::to_string(round) + ".last", -1), last);
        EXPECT_TRUE(dir.Names("prefs.db.corrupt-").empty()) << "a killed store was taken for corrupt";
    }
    EXPECT_FALSE(engine::Log::Contains("moved aside"));
}

}  // namespace
