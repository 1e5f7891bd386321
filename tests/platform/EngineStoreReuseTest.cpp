// An engine started again with an in-memory store it may reuse (battle after battle in one process) starts
// on an empty store either way, and never carries over a store whose writes are failing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

EngineOptions MemoryStoreOptions(bool reuse) {
    EngineOptions o;
    o.noBackend = true;
    o.headless = true;
    o.storePath = ":memory:";
    o.reuseMemoryStore = reuse;
    o.seedGiven = true;
    o.seed = 1;
    o.dataDir = (std::filesystem::temp_directory_path() / "trenchline-tests").string();
    return o;
}

TEST(EngineStoreReuseTest, AStartedAgainEngineHasAnEmptyStoreAndKeepsOnlyASoundOne) {
    struct Case {
        const char* name;
        bool reuse;
        bool failingWrites;  // the last start's store could not write its value
        bool sameStore;
    };
    const Case cases[] = {
        {"reuse allowed, sound store", true, false, true},
        {"reuse allowed, writes failing", true, true, false},
        {"reuse not asked for", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(Engine::Get().Init(MemoryStoreOptions(true), error)) << error;
        if (c.failingWrites) PreferenceStore::InjectWriteFailures(SQLITE_FULL, -1);
        PlayerPrefs::SetInt("Money", 7);
        PreferenceStore::InjectWriteFailures(0, 0);
        const PreferenceStore* before = &PlayerPrefs::Store();

        ASSERT_TRUE(Engine::Get().Init(MemoryStoreOptions(c.reuse), error)) << error;
        EXPECT_EQ(&PlayerPrefs::Store() == before, c.sameStore);
        EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
        EXPECT_TRUE(PlayerPrefs::Store().All().empty());
        EXPECT_EQ(PlayerPrefs::Store().Problem().kind, SaveProblem::Kind::None);
        // The store the engine left works like a new one.
        PlayerPrefs::SetInt("Money", 3);
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), 3);
        Engine::Get().Shutdown();
    }
}

}  // namespace
