// The general table, its unlocks, the writes of a new run under each general, and the promotion levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/PlayerRunData.h"
#include "campaign/generals/General.h"
#include "campaign/generals/NewRun.h"
#include "campaign/generals/Promotion.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using engine::PlayerPrefs;
using A = AchievementManager::ID;

namespace {

// Checks the general table loaded from Config/generals.json, what starting a run writes to the
// stored preferences, and how promotion levels open and act. The fixture drops the loaded table
// around each test, and Complete finishes an achievement so that a test can unlock a general or a
// promotion level. Tests that start a run with a locked general must complete its achievement
// first, because NewRun::Start refuses otherwise. One expected-values table drives the unlock and
// new-run tests, while a second holds broken JSON with the error text each fault must give.
class GeneralTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // After a reset the next access loads the table again, so the test sees the file as it is
        // now.
        General::Reset();
    }
    void TearDown() override {
        // The table is static state that outlives the fixture, so it is dropped here too and
        // cannot reach a later test.
        General::Reset();
        StoreFixture::TearDown();
    }
    // Raises the progress to the achievement's own target, so the tests need not know the number.
    // A failed assertion here returns only from this helper; the calling test runs on.
    static void Complete(A key) {
        auto* a = AchievementManager::GetInstance().GetAchievement(key);
        ASSERT_NE(a, nullptr);
        a->SetProgress(a->target);
    }
};

// Slots and relics are compared with the raw stored text, so the order and the repeated entries
// count: "1;1;2" is not equal to "1;2;1".
struct StartCase {
    int index;
    const char* name;
    A unlockedBy;
    const char* slots;
    const char* relics;
    int squadSizeUpgrades;
};

// Rows stand in index order. VOID means that no achievement is needed, which holds for index 0
// alone.
const StartCase kStarts[] = {
    {0, "Bob", A::VOID, "1;1;2", "9;12", 2},
    {1, "Gwen", A::REACH_DAY_8, "1;1;2", "13;10", 2},
    {2, "Kazy", A::KILL_150_SOLDIERS, "1;2;4", "27;54", 1},
    {3, "Rando", A::SPEND_RANDO_CREDITS, "20;20;1", "46;47", 1},
    {4, "Naomi", A::DEFEAT_SAMURAI_SQUAD, "29;1;1;2", "51;50", 3},
};

TEST_F(GeneralTest, TableHoldsFiveGeneralsInIndexOrderWithTheirUnlocks) {
    ASSERT_EQ(General::GetAll().size(), std::size(kStarts));
    for (const StartCase& c : kStarts) {
        const General* g = General::GetGeneral(c.index);
        ASSERT_NE(g, nullptr) << c.name;
        EXPECT_EQ(g->name, c.name);
        EXPECT_EQ(g->index, c.index);
        EXPECT_EQ(g->achivement, c.unlockedBy) << c.name;
        // The expected path is derived from the name: "Bob" gives "UI/generals/general-bob". The
        // cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        EXPECT_EQ(g->spritePath, "UI/generals/general-" + [&] {
            std::string lower = c.name;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return lower;
        }());
    }
    // The indices just outside the table on either side, 5 and -1, give null rather than a
    // neighbouring general.
    EXPECT_EQ(General::GetGeneral(5), nullptr);
    EXPECT_EQ(General::GetGeneral(-1), nullptr);
}

TEST_F(GeneralTest, OnlyBobIsUnlockedUntilEachAchievementIsCompleted) {
    for (const StartCase& c : kStarts) EXPECT_EQ(General::GetGeneral(c.index)->IsUnlocked(), c.index == 0) << c.name;
    for (const StartCase& c : kStarts) {
        if (c.unlockedBy == A::VOID) continue;
        auto* a = AchievementManager::GetInstance().GetAchievement(c.unlockedBy);
        // One below the target is the last value that must still leave the general locked;
        // Complete then adds the missing step.
        a->SetProgress(a->target - 1);
        EXPECT_FALSE(General::GetGeneral(c.index)->IsUnlocked()) << c.name << " one short of the target";
        Complete(c.unlockedBy);
        EXPECT_TRUE(General::GetGeneral(c.index)->IsUnlocked()) << c.name;
        EXPECT_EQ(General::GetGeneral(c.index)->GetAchievement(), a);
    }
}

TEST_F(GeneralTest, ANewRunWritesEachGeneralsStartAndDeletesTheOldRun) {
    for (const StartCase& c : kStarts) {
        // Without this, Start would refuse each general but the first and the old run would stay.
        if (c.unlockedBy != A::VOID) Complete(c.unlockedBy);
        // Traces of an older run. Day 9 must become 1, "TANK" must become "SOLDIER", and the
        // stored health and roster must be gone, so a value that survives shows up below.
        PlayerRunData::SetDay(9);
        PlayerRunData::SetHealth(2);
        PlayerRunData::SetMoney(40);
        PlayerRunData::SetMapNodeType("TANK");
        PlayerPrefs::SetString(PlayerRunData::KEY_ALLY_ROSTER, "1:3:4");

        ASSERT_TRUE(NewRun::Start(c.index)) << c.name;
        // The default of -1 keeps an absent key apart from a stored 0, which is Bob's index.
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerRunData::KEY_GENERAL, -1), c.index);
        EXPECT_EQ(PlayerPrefs::GetString(PlayerRunData::KEY_PLAYER_UNIT_SLOTS), c.slots) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString(PlayerRunData::KEY_ALLY_RELICS), c.relics) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerRunData::KEY_SQUAD_SIZE_UPGRADES, -1), c.squadSizeUpgrades) << c.name;
        EXPECT_EQ(PlayerRunData::GetMoney(), General::STARTING_MONEY);
        EXPECT_EQ(PlayerRunData::GetMapNodeType(), "SOLDIER");
        EXPECT_TRUE(PlayerPrefs::HasKey(PlayerRunData::KEY_BOSS));
        EXPECT_EQ(PlayerRunData::GetDay(), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey(PlayerRunData::KEY_HEALTH)) << "set when the battle starts";
        EXPECT_FALSE(PlayerPrefs::HasKey(PlayerRunData::KEY_ALLY_ROSTER));
        EXPECT_EQ(General::GetSelectedGeneral(), General::GetGeneral(c.index));
    }
}

TEST_F(GeneralTest, NaomiAtPromotionZeroFieldsEightCapacity) {
    Complete(A::DEFEAT_SAMURAI_SQUAD);
    ASSERT_TRUE(NewRun::Start(4));
    // Naomi starts with 3 squad size upgrades and gets 8; Bob starts with 2 and gets 7 at
    // promotion 0 in the last test. Both fit a base of 5 plus 1 per upgrade.
    EXPECT_EQ(PlayerRunData::GetMaxSquadSize(), 8);
}

TEST_F(GeneralTest, ALockedOrUnknownGeneralStartsNothing) {
    // Day 6 stands for a run in progress. Indices 1 and 4 are in the table but locked, while 5 and
    // -3 are not in it; all must fail before anything is written.
    PlayerRunData::SetDay(6);
    for (int index : {1, 4, 5, -3}) {
        EXPECT_FALSE(NewRun::Start(index)) << index;
        EXPECT_EQ(PlayerRunData::GetDay(), 6) << "the stored run stays";
        EXPECT_FALSE(PlayerPrefs::HasKey(PlayerRunData::KEY_GENERAL));
    }
}

TEST_F(GeneralTest, TheBossIsDrawnFromTheRulesRandomSource) {
    int spider = 0, prototype = 0;
    // With an even chance, 60 starts would give about 30 of each boss, so asking for more than 10
    // leaves wide room for chance and still catches a constant draw. The conditional below selects
    // the counter itself, so each pass raises exactly one.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(NewRun::Start(0));
        (PlayerRunData::GetBoss() == PlayerRunData::BOSS_SPIDER_MECH ? spider : prototype)++;
    }
    EXPECT_GT(spider, 10);
    EXPECT_GT(prototype, 10);
}

TEST_F(GeneralTest, StoredGeneralOutsideTheTableReadsAsGeneralZero) {
    EXPECT_EQ(General::GetSelectedIndex(), 0) << "absent";
    // 5 is the first index past the end of the table, -1 the last one before it, and INT32_MIN the
    // extreme a stored int can hold.
    for (int stored : {5, 99, -1, INT32_MIN}) {
        PlayerPrefs::SetInt(PlayerRunData::KEY_GENERAL, stored);
        // Cleared on each pass, so the warning found below must come from this value and not from
        // the one before.
        engine::Log::ClearMemory();
        EXPECT_EQ(General::GetSelectedIndex(), 0) << stored;
        EXPECT_EQ(General::GetSelectedGeneral(), General::GetGeneral(0));
        EXPECT_TRUE(engine::Log::Contains("not in the table")) << stored;
    }
    // A valid index must come back unchanged, which rules out a reader that answers 0 for
    // everything.
    PlayerPrefs::SetInt(PlayerRunData::KEY_GENERAL, 3);
    EXPECT_EQ(General::GetSelectedIndex(), 3);
}

TEST_F(GeneralTest, SelectingNoGeneralWritesNothing) {
    // Null must be accepted without a crash and must not leave a half-written run behind, so both
    // the general and the money key stay absent.
    General::SetSelectedGeneral(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerRunData::KEY_GENERAL));
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayerRunData::KEY_MONEY));
}

// The expected text is searched for inside the error message, so the wording around it may change
// without breaking the test.
struct BrokenTable {
    const char* what;
    const char* json;
    const char* expected;  // part of the error: the file and the entry
};

// Each row breaks one rule, so the error can be tied to it. Entries count from 0, and the name
// follows in brackets once it could be read, which is why the row without a name expects "entry
// 0:". The unknown achievement sits in a second entry because the first general must need none.
const BrokenTable kBroken[] = {
    {"not an object", "[1]", "Config/generals: must be an object"},
    {"empty list", R"({"generals": []})", "Config/generals: must be an object"},
    {"unknown unit", R"({"generals": [{"name":"A","portrait":"p","description":"d","startingSquad":["ROBOT"],
       "startingRelics":[],"squadSize":1}]})", "entry 0 (A): unknown unit type \"ROBOT\""},
    {"unknown relic", R"({"generals": [{"name":"A","portrait":"p","description":"d","startingSquad":["SOLDIER"],
       "startingRelics":["LUCK"],"squadSize":1}]})", "entry 0 (A): unknown relic \"LUCK\""},
    {"fractional capacity", R"({"generals": [{"name":"A","portrait":"p","description":"d","startingSquad":["SOLDIER"],
       "startingRelics":[],"squadSize":1.5}]})", "entry 0 (A): \"squadSize\""},
    {"missing name", R"({"generals": [{"portrait":"p","description":"d","startingSquad":["SOLDIER"],
       "startingRelics":[],"squadSize":1}]})", "entry 0: \"name\""},
    {"unknown achievement", R"({"generals": [{"name":"A","portrait":"p","description":"d","startingSquad":["SOLDIER"],
       "startingRelics":[],"squadSize":1},{"name":"B","portrait":"p","description":"d","startingSquad":["SOLDIER"],
       "startingRelics":[],"squadSize":1,"achievement":"WIN"}]})", "entry 1 (B): unknown achievement \"WIN\""},
    {"locked first general", R"({"generals": [{"name":"A","portrait":"p","description":"d","startingSquad":["SOLDIER"],
       "startingRelics":[],"squadSize":1,"achievement":"REACH_DAY_8"}]})", "entry 0 (A): must need no achievement"},
    {"unknown key", R"({"generals": [{"name":"A","portrait":"p","description":"d","startingSquad":["SOLDIER"],
       "startingRelics":[],"squadSize":1,"health":3}]})", "entry 0 (A): unknown key \"health\""},
};

TEST_F(GeneralTest, ABrokenTableNamesTheFileAndEntryAndStartsNoRun) {
    for (const BrokenTable& c : kBroken) {
        WriteAsset("Config/generals.json", c.json);
        // The reset has to come after the file is written; otherwise Initialize could keep a table
        // that was loaded earlier.
        General::Reset();
        try {
            General::Initialize();
            // Reached only when Initialize did not throw, so a broken table that loads is reported
            // with its label and the loop goes on.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
        // The second half starts again from an unloaded table. Here GetAll meets the same broken
        // file, but it logs the error and returns an empty list instead of throwing, so the
        // callers after it get null or false.
        General::Reset();
        engine::Log::ClearMemory();
        EXPECT_TRUE(General::GetAll().empty()) << c.what;
        EXPECT_TRUE(engine::Log::Contains("General table unavailable")) << c.what;
        EXPECT_EQ(General::GetSelectedGeneral(), nullptr);
        EXPECT_FALSE(NewRun::Start(0)) << c.what;
    }
}

// ---- promotion levels ----

TEST_F(GeneralTest, EachPromotionLevelIsOpenedByItsAchievement) {
    // Level 0 needs no achievement and is the answer when nothing has been earned.
    EXPECT_EQ(Promotion::HighestUnlocked(), 0);
    EXPECT_TRUE(Promotion::IsUnlocked(0));
    // Level n is opened by keys[n - 1], since level 0 has no key.
    const A keys[] = {A::PROMOTION_1, A::PROMOTION_2, A::PROMOTION_3, A::PROMOTION_4, A::PROMOTION_5};
    // The levels are completed in rising order and each is checked as locked first, so this also
    // shows that completing one level does not open the next.
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(Promotion::UnlockingAchievement(level), keys[level - 1]);
        EXPECT_FALSE(Promotion::IsUnlocked(level)) << level;
        Complete(keys[level - 1]);
        EXPECT_TRUE(Promotion::IsUnlocked(level)) << level;
        EXPECT_EQ(Promotion::HighestUnlocked(), level);
    }
    EXPECT_FALSE(Promotion::IsUnlocked(6));
    EXPECT_FALSE(Promotion::IsUnlocked(-1));
}

TEST_F(GeneralTest, BadgesComeFromTheClampedLevel) {
    // The two paths differ only at level 0, where the portrait shows the void icon instead of a
    // badge. Stored values clamp to 0 through 5: 9 reads as 5 and -4 reads as 0.
    struct Case {
        int stored;
        const char* badge;
        const char* portraitBadge;
    } cases[] = {
        {0, "UI/promotions/promotion-0", "UI/void-icon"},
        {3, "UI/promotions/promotion-3", "UI/promotions/promotion-3"},
        {5, "UI/promotions/promotion-5", "UI/promotions/promotion-5"},
        {9, "UI/promotions/promotion-5", "UI/promotions/promotion-5"},
        {-4, "UI/promotions/promotion-0", "UI/void-icon"},
        {INT32_MAX, "UI/promotions/promotion-5", "UI/promotions/promotion-5"},
    };
    for (const Case& c : cases) {
        engine::Log::ClearMemory();
        EXPECT_EQ(Promotion::BadgePath(c.stored), c.badge) << c.stored;
        EXPECT_EQ(Promotion::PortraitBadgePath(c.stored), c.portraitBadge) << c.stored;
        bool outside = c.stored < 0 || c.stored > 5;
        // Compared with the flag and not just expected, so a warning for a valid level fails as
        // much as a missing one for 9 or -4.
        EXPECT_EQ(engine::Log::Contains("Promotion " + std::to_string(c.stored) + " read as"), outside) << c.stored;
        // The same value now goes through the stored preferences, so the result must hold for what
        // a run reads back as well as for a direct argument.
        PlayerPrefs::SetInt(PlayerRunData::KEY_PROMOTION, c.stored);
        EXPECT_EQ(Promotion::BadgePath(PlayerRunData::GetPromotion()), c.badge) << "stored " << c.stored;
    }
}

TEST_F(GeneralTest, ARunIsNotPlayedAtAPromotionNotYetEarned) {
    Complete(A::PROMOTION_1);
    Complete(A::PROMOTION_2);
    // Level 4 is stored while only 1 and 2 are earned, so Start must lower it to the highest
    // unlocked level, 2.
    PlayerRunData::SetPromotion(4);
    ASSERT_TRUE(NewRun::Start(0));
    EXPECT_EQ(PlayerRunData::GetPromotion(), 2);
    PlayerRunData::SetPromotion(1);
    ASSERT_TRUE(NewRun::Start(0));
    EXPECT_EQ(PlayerRunData::GetPromotion(), 1) << "an earned lower level stays";
}

// The effects that act where the code exists: health and squad capacity; the others wait for their scenes
// (shop prices, reward cards) or are checked with the battle (enemy health).
TEST_F(GeneralTest, PromotionSetsHealthAndCapacityOfANewRun) {
    // Effects add up with the level: the maximum health drops from 7 to 5 at promotion 2 and stays
    // there, and Bob's capacity drops from 7 to 6 at promotion 4.
    struct Case {
        int promotion, maxHealth, bobCapacity;
    } cases[] = {{0, 7, 7}, {1, 7, 7}, {2, 5, 7}, {3, 5, 7}, {4, 5, 6}, {5, 5, 6}};
    const A keys[] = {A::PROMOTION_1, A::PROMOTION_2, A::PROMOTION_3, A::PROMOTION_4, A::PROMOTION_5};
    // Every level is earned first; otherwise Start would lower the stored promotion and the rows
    // would test the wrong level.
    for (A key : keys) Complete(key);
    for (const Case& c : cases) {
        PlayerRunData::SetPromotion(c.promotion);
        // Start leaves no stored health, so the health can be compared only after Initialize has
        // set it for this promotion.
        ASSERT_TRUE(NewRun::Start(0));
        PlayerRunData::Initialize();  // what the first battle scene does
        EXPECT_EQ(PlayerRunData::GetHealth(), c.maxHealth) << c.promotion;
        EXPECT_EQ(PlayerRunData::GetMaxSquadSize(), c.bobCapacity) << c.promotion;
    }
}

}  // namespace
