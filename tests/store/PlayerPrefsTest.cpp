/*
 * Checks that the static PlayerPrefs calls act on whichever store was last handed to Use, and on a
 * memory store when that was nullptr. The installed store is shared by the whole process, so each
 * test starts by choosing one and the fixture clears it afterwards. The file-backed test writes
 * through the facade, then opens the same path directly to see what reached the disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/PlayerPrefs.h"
#include "store/StoreTestUtil.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

class PlayerPrefsFacade : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so no installed store carries over into the next test.
    void TearDown() override { PlayerPrefs::Use(nullptr); }
};

TEST_F(PlayerPrefsFacade, WithoutAStoreSetItUsesAFreshMemoryStore) {
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(PlayerPrefs::Store().Path(), ":memory:");
    EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
    PlayerPrefs::SetInt("Money", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 3);
    // Dropping the store drops its contents with it.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("Money"));
}

TEST_F(PlayerPrefsFacade, EveryOperationReachesTheInstalledStore) {
    store_test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    PlayerPrefs::Use(PreferenceStore::Open(path));
    ASSERT_EQ(PlayerPrefs::Store().Path(), path);

    PlayerPrefs::SetInt("IAPlayerDifficulty", 8);
    PlayerPrefs::SetFloat("MapY", 3.5f);
    PlayerPrefs::SetString("ActiveScene", "ShopScene");
    PlayerPrefs::SetInt("Boss", 1);
    PlayerPrefs::DeleteKey("Boss");
    EXPECT_EQ(PlayerPrefs::GetInt("IAPlayerDifficulty", 1), 8);
    EXPECT_EQ(PlayerPrefs::GetFloat("MapY"), 3.5f);
    EXPECT_EQ(PlayerPrefs::GetString("ActiveScene", "GameScene"), "ShopScene");
    EXPECT_EQ(PlayerPrefs::GetInt("Boss", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("NextReward", "NEW_UNIT"), "NEW_UNIT");
    EXPECT_EQ(PlayerPrefs::GetFloat("Nothing", 1.5f), 1.5f);
    EXPECT_TRUE(PlayerPrefs::HasKey("MapY"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Boss"));

    // The writes went to the file, not to some other store.
    PlayerPrefs::Use(nullptr);
    {
        auto reopened = PreferenceStore::Open(path);
        EXPECT_EQ(reopened->GetInt("IAPlayerDifficulty"), 8);
        EXPECT_EQ(reopened->GetFloat("MapY"), 3.5f);
        EXPECT_EQ(reopened->GetString("ActiveScene"), "ShopScene");
        // Four keys were set and Boss was deleted, which leaves three.
        EXPECT_EQ(reopened->All().size(), 3u);
        // Hands the reopened store over, so DeleteAll below starts from three stored keys.
        PlayerPrefs::Use(std::move(reopened));
    }
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Store().All().empty());
}

}  // namespace
