/*
 * Follows the save warning through a failing and a recovering store. Write failures are injected
 * into a store on a real file, and the banner is updated by hand after each step to see whether
 * its panel shows and with which text. A second test goes through the kinds of problem and their
 * texts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/hud/SaveProblemBanner.h"
#include "store/StoreTestUtil.h"
#include "support/StoreFixture.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;
using engine::SaveProblem;

namespace {

class SaveProblemBannerTest : public support::StoreFixture {
protected:
    // Injected failures are set on the class and not on one store, so they would outlast a test
    // that stops early. They are cleared before the base fixture tears down.
    void TearDown() override {
        PreferenceStore::InjectWriteFailures(0, 0);
        support::StoreFixture::TearDown();
    }
};

TEST_F(SaveProblemBannerTest, ShowsWhySavingFailsAndGoesWhenSavingWorksAgain) {
    store_test::TempDir dir;
    PlayerPrefs::Use(PreferenceStore::Open(dir.File("prefs.db")));
    SaveProblemBanner* banner = SaveProblemBanner::Create();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(SaveProblemBanner::Create(), banner) << "one banner for the process";
    EXPECT_TRUE(banner->gameObject()->IsPersistent());
    banner->Update();
    EXPECT_FALSE(banner->panel->activeSelf()) << "nothing to say while saving works";

    PreferenceStore::InjectWriteFailures(SQLITE_FULL, -1);
    PlayerPrefs::SetInt("IAPlayerDifficulty", 3);
    banner->Update();
    EXPECT_TRUE(banner->panel->activeSelf());
    EXPECT_EQ(banner->text->text, SaveProblemBanner::TextFor(SaveProblem::Kind::DiskFull));
    EXPECT_NE(banner->text->text.find("disk is full"), std::string::npos) << banner->text->text;
    EXPECT_GE(banner->text->fontSize, 32.0f);
    EXPECT_FALSE(banner->panel->GetComponent<engine::UIImage>()->raycastTarget) << "never in the way of a tap";

    PreferenceStore::InjectWriteFailures(0, 0);
    // The retry comes before the update because the banner reflects the state of the store: it can
    // go only once the pending write has succeeded.
    PlayerPrefs::Store().Retry(true);
    banner->Update();
    EXPECT_FALSE(banner->panel->activeSelf());
    // Opening the file a second time shows that the 3 set during the failure reached the disk and
    // was not just kept in memory.
    EXPECT_EQ(PreferenceStore::Open(dir.File("prefs.db"))->GetInt("IAPlayerDifficulty"), 3);
}

TEST_F(SaveProblemBannerTest, EveryProblemHasItsOwnText) {
    using K = SaveProblem::Kind;
    // Gathers the texts so far. The search fails the test for a repeated text, for one contained
    // in an earlier text, and for an empty one, since an empty string is found in any string.
    std::string seen;
    for (K kind : {K::DiskFull, K::ReadOnlyFile, K::ReadOnlyFolder, K::IoError, K::CannotOpen, K::InUse,
                   K::NewerVersion, K::FileMoved}) {
        const std::string text = SaveProblemBanner::TextFor(kind);
        EXPECT_EQ(text.find("save-problem."), std::string::npos) << "a key shows instead of its text: " << text;
        EXPECT_EQ(seen.find(text), std::string::npos) << text;
        seen += text + "\n";
    }
    EXPECT_TRUE(SaveProblemBanner::TextFor(K::None).empty());
}

}  // namespace
