// Writes made in one batch reach the file together: another reader sees none of them until the batch ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"
#include "store/StoreTestUtil.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

TEST(PreferenceStoreBatch, WritesOfABatchAreSeenByOthersOnlyWhenTheOutermostBatchEnds) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = PreferenceStore::Open(path);
    store->SetInt("before", 1);
    store->BeginBatch();
    store->SetInt("a", 2);
    store->BeginBatch();  // nested: only the outer end commits
    store->SetString("b", "three");
    store->DeleteKey("before");
    store->EndBatch();
    EXPECT_EQ(store->GetInt("a", -1), 2) << "the writer reads its own writes at once";
    {
        auto reader = PreferenceStore::Open(path);
        EXPECT_FALSE(reader->HasKey("a"));
        EXPECT_FALSE(reader->HasKey("b"));
        EXPECT_TRUE(reader->HasKey("before"));
    }
    store->EndBatch();
    store->EndBatch();  // one end too many does nothing
    auto reader = PreferenceStore::Open(path);
    EXPECT_EQ(reader->GetInt("a", -1), 2);
    EXPECT_EQ(reader->GetString("b", ""), "three");
    EXPECT_FALSE(reader->HasKey("before"));
    store->SetInt("after", 4);  // back to a transaction per write
    EXPECT_EQ(PreferenceStore::Open(path)->GetInt("after", -1), 4);
}

TEST(PreferenceStoreBatch, PlayerPrefsBatchCommitsWhenItGoesOutOfScope) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    PlayerPrefs::Use(PreferenceStore::Open(path));
    {
        PlayerPrefs::Batch together;
        PlayerPrefs::SetInt("x", 5);
        EXPECT_FALSE(PreferenceStore::Open(path)->HasKey("x"));
    }
    EXPECT_EQ(PreferenceStore::Open(path)->GetInt("x", -1), 5);
    PlayerPrefs::Use(nullptr);
}

}  // namespace
