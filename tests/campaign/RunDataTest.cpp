/*
 * Covers the values a run keeps in the store: their defaults, the ranges forced on them when read,
 * how they are changed, and what is deleted when the run ends. Most tests write a raw key through
 * PlayerPrefs and read it through PlayerRunData, or the other way round, so the key names and text
 * formats are fixed here too. HeldResultsTest covers a second mode in which battle results are
 * readable at once but reach the store only when settled. That mode is shared state, so it has to
 * be ended after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "campaign/PlayerRunData.h"
#include "meta/AchievementManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using engine::PlayerPrefs;
using Units = UnitDescription::units;

namespace {

class RunDataTest : public support::StoreFixture {};

TEST_F(RunDataTest, EmptyStoreReadsTheDefaults) {
    EXPECT_EQ(PlayerRunData::GetDay(), 1);
    EXPECT_EQ(PlayerRunData::GetMoney(), 0);
    EXPECT_EQ(PlayerRunData::GetHealth(), 0);
    EXPECT_EQ(PlayerRunData::GetLostHealth(), 0);
    // The death counters start at 1, not 0, which also holds for the increments tested further
    // down.
    EXPECT_EQ(PlayerRunData::GetAllyDeaths(), 1);
    EXPECT_EQ(PlayerRunData::GetEnemyDeaths(), 1);
    EXPECT_EQ(PlayerRunData::GetNextReward(), "NEW_UNIT");
    EXPECT_EQ(PlayerRunData::GetActiveScene(), "GameScene");
    EXPECT_EQ(PlayerRunData::GetMapNodeType(), "SOLDIER");
    EXPECT_EQ(PlayerRunData::GetPreviousPaths(), "");
    EXPECT_FLOAT_EQ(PlayerRunData::GetMapY(), 0.0f);
    EXPECT_EQ(PlayerRunData::GetMaxSquadSize(), 5);
    EXPECT_EQ(PlayerRunData::GetMaxHealth(), 7);
    EXPECT_EQ(PlayerRunData::GetBoss(), PlayerRunData::BOSS_MECH_PROTOTYPE);
    EXPECT_EQ(PlayerRunData::GetShopType(), 0);
    EXPECT_EQ(PlayerRunData::GetPromotion(), 0);
    EXPECT_EQ(PlayerRunData::GetSquadSize(), 0);
    EXPECT_EQ(PlayerRunData::GetSquadSizeUpgrades(), 0);
    EXPECT_FALSE(PlayerRunData::HasUnitInSlots(Units::SOLDIER));
}

TEST_F(RunDataTest, InitializeFillsOnlyAbsentHealthAndMoney) {
    PlayerRunData::Initialize();
    EXPECT_EQ(PlayerRunData::GetHealth(), 7);
    // GetMoney gives 0 for a missing key as well, so only the key check shows that Initialize
    // wrote something.
    EXPECT_TRUE(PlayerPrefs::HasKey("Money"));
    EXPECT_EQ(PlayerRunData::GetMoney(), 0);

    PlayerRunData::SetHealth(2);
    PlayerRunData::SetMoney(9);
    // Both keys exist now, so a second call must leave a run in progress alone.
    PlayerRunData::Initialize();
    EXPECT_EQ(PlayerRunData::GetHealth(), 2);
    EXPECT_EQ(PlayerRunData::GetMoney(), 9);
}

// Stored values are outside input: a hand-edited or damaged store must not reach the game out of range.
TEST_F(RunDataTest, OutOfRangeStoredValuesAreBroughtIntoRange) {
    // A raw value for one key, the getter that reads it, and the result expected from that getter.
    struct IntCase {
        const char* key;
        int32_t stored;
        std::function<int32_t()> read;
        int32_t expected;
    };
    // The order of the rows matters, because the store is not emptied between them. The last
    // Promotion row leaves 4 behind, and the Health rows are read under the limit of that
    // promotion.
    const IntCase ints[] = {
        {"Promotion", -3, PlayerRunData::GetPromotion, 0},
        {"Promotion", 9, PlayerRunData::GetPromotion, 5},
        {"Promotion", 4, PlayerRunData::GetPromotion, 4},
        {"IAPlayerDifficulty", 0, PlayerRunData::GetDay, 1},
        {"IAPlayerDifficulty", -12, PlayerRunData::GetDay, 1},
        {"IAPlayerDifficulty", 17, PlayerRunData::GetDay, 17},
        {"Health", -4, PlayerRunData::GetHealth, 0},
        {"Health", 3, PlayerRunData::GetHealth, 3},
        {"Health", 12, PlayerRunData::GetHealth, 5},  // promotion 4 from above: at most 5
        {"LostHealth", -9, PlayerRunData::GetLostHealth, 0},
        {"Money", -50, PlayerRunData::GetMoney, 0},
        {"Money", 42, PlayerRunData::GetMoney, 42},
        {"Boss", 1, PlayerRunData::GetBoss, PlayerRunData::BOSS_SPIDER_MECH},
        {"Boss", 0, PlayerRunData::GetBoss, PlayerRunData::BOSS_MECH_PROTOTYPE},
        {"Boss", 7, PlayerRunData::GetBoss, PlayerRunData::BOSS_SPIDER_MECH},
        {"Boss", -1, PlayerRunData::GetBoss, PlayerRunData::BOSS_SPIDER_MECH},
        {"AllyDeaths", 0, PlayerRunData::GetAllyDeaths, 1},
        {"EnemyDeaths", -2, PlayerRunData::GetEnemyDeaths, 1},
        {"EnemyDeaths", 30, PlayerRunData::GetEnemyDeaths, 30},
    };
    for (const IntCase& c : ints) {
        PlayerPrefs::SetInt(c.key, c.stored);
        // Clearing first makes sure that a matching message comes from this row's read and not
        // from an earlier row.
        engine::Log::ClearMemory();
        EXPECT_EQ(c.read(), c.expected) << c.key << " stored as " << c.stored;
        // A value brought into range is said in the log, naming the key and the stored value.
        if (c.stored != c.expected && std::string(c.key) != "Boss") {
            // For the row that stores 12 as health, the log must contain "Health" = 12, with the
            // quotes around the key. Boss rows are left out of this check.
            EXPECT_TRUE(engine::Log::Contains(std::string("\"") + c.key + "\" = " + std::to_string(c.stored)))
                << c.key << ": " << engine::Log::LastLine();
        }
    }

    // The promotion read through the clamp drives the difficulty too.
    PlayerPrefs::SetInt("Promotion", 40);
    // A stored 40 counts as promotion 5, which allows 5 health and a squad of 4 without upgrades.
    EXPECT_EQ(PlayerRunData::GetMaxHealth(), 5);
    EXPECT_EQ(PlayerRunData::GetMaxSquadSize(), 4);

    struct SceneCase {
        const char* stored;
        const char* expected;
    };
    // Four names are accepted exactly as written. Other text falls back to GameScene, including a
    // known name in the wrong case and an empty string.
    const SceneCase scenes[] = {
        {"MapScene", "MapScene"},   {"ShopScene", "ShopScene"}, {"ChoiceScene", "ChoiceScene"},
        {"GameScene", "GameScene"}, {"Menu", "GameScene"},      {"Victory", "GameScene"},
        {"", "GameScene"},          {"mapscene", "GameScene"},
    };
    for (const SceneCase& c : scenes) {
        PlayerPrefs::SetString("ActiveScene", c.stored);
        EXPECT_EQ(PlayerRunData::GetActiveScene(), c.expected) << "stored \"" << c.stored << "\"";
    }
}

TEST_F(RunDataTest, DayAndCasualtyCountersIncrementFromTheirDefaults) {
    // The key does not exist yet, so the count starts from the default day 1 and stores 2.
    PlayerRunData::IncrementDay();
    EXPECT_EQ(PlayerPrefs::GetInt("IAPlayerDifficulty"), 2);
    PlayerRunData::IncrementAllyDeaths();
    PlayerRunData::IncrementEnemyDeaths();
    PlayerRunData::IncrementEnemyDeaths();
    EXPECT_EQ(PlayerPrefs::GetInt("AllyDeaths"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("EnemyDeaths"), 3);

    // The largest value stays where it is. Wrapping would give a negative day, which would then be
    // read as day 1.
    PlayerPrefs::SetInt("IAPlayerDifficulty", INT32_MAX);
    PlayerRunData::IncrementDay();  // must not wrap to a negative day
    EXPECT_EQ(PlayerRunData::GetDay(), INT32_MAX);
}

TEST_F(RunDataTest, MoneyAboveHundredCompletesThePiggyBank) {
    auto& achievements = AchievementManager::GetInstance();
    // Exactly 100 is not enough and does not count as partial progress either. The limit is passed
    // at 101.
    PlayerRunData::SetMoney(100);
    EXPECT_EQ(achievements.GetAchievement(AchievementManager::ID::PIGGY_BANK)->GetProgress(), 0);
    EXPECT_FALSE(achievements.IsCompleted(AchievementManager::ID::PIGGY_BANK));
    PlayerRunData::SetMoney(101);
    EXPECT_EQ(PlayerRunData::GetMoney(), 101);
    EXPECT_TRUE(achievements.IsCompleted(AchievementManager::ID::PIGGY_BANK));
    EXPECT_TRUE(achievements.HasUnlockedThisSession(AchievementManager::ID::PIGGY_BANK));
}

TEST_F(RunDataTest, HealingStopsAtTheMaximumOfThePromotion) {
    struct Case {
        int32_t promotion, health, heal, expected;
    };
    // In the first case 6 + 3 would be 9 and stops at 7. In the second, 2 + 3 = 5 stays below the
    // maximum. Promotions 2 and 5 stop at 5 instead of 7.
    const Case cases[] = {{0, 6, 3, 7}, {0, 2, 3, 5}, {1, 7, 1, 7}, {2, 5, 3, 5}, {3, 1, 2, 3}, {5, 4, 9, 5}};
    for (const Case& c : cases) {
        // The promotion goes first, because the maximum that healing stops at depends on it.
        PlayerRunData::SetPromotion(c.promotion);
        PlayerRunData::SetHealth(c.health);
        PlayerRunData::HealHealth(c.heal);
        EXPECT_EQ(PlayerRunData::GetHealth(), c.expected) << "promotion " << c.promotion << ", health " << c.health;
    }
}

TEST_F(RunDataTest, SquadCapacityFollowsPromotionAndUpgrades) {
    struct Case {
        int32_t promotion, upgrades, expected;
    };
    // The base is 5 for promotions 0 and 3 and drops to 4 for promotions 4 and 5, with the
    // upgrades added on top: promotion 5 with 3 upgrades gives 4 + 3 = 7.
    const Case cases[] = {{0, 0, 5}, {3, 1, 6}, {4, 0, 4}, {4, 2, 6}, {5, 3, 7}};
    for (const Case& c : cases) {
        // Upgrades add up in the store, so those of the previous case have to go before new ones
        // are added.
        PlayerRunData::DeleteSquadSizeUpgrades();
        PlayerRunData::SetPromotion(c.promotion);
        PlayerRunData::AddSquadSizeUpgrades(c.upgrades);
        EXPECT_EQ(PlayerRunData::GetMaxSquadSize(), c.expected) << "promotion " << c.promotion;
    }
    PlayerRunData::DeleteSquadSizeUpgrades();
    PlayerRunData::AddSquadSizeUpgrades(2);
    PlayerRunData::AddSquadSizeUpgrades(1);
    EXPECT_EQ(PlayerRunData::GetSquadSizeUpgrades(), 3);
}

TEST_F(RunDataTest, PreviousPathsAreJoinedWithBars) {
    // A path has semicolons of its own, which is why paths are joined with a different character.
    // The first one gets no bar in front.
    PlayerRunData::AddPreviousPath("1;0;SOLDIER");
    EXPECT_EQ(PlayerPrefs::GetString("PreviousPaths"), "1;0;SOLDIER");
    PlayerRunData::AddPreviousPath("2;1;EVENT");
    EXPECT_EQ(PlayerPrefs::GetString("PreviousPaths"), "1;0;SOLDIER|2;1;EVENT");
}

TEST_F(RunDataTest, RecruitedUnitsAreAppendedToTheSlotString) {
    PlayerRunData::RecruitUnit(Units::SOLDIER);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots"), "1");
    PlayerPrefs::SetString("PlayerUnitSlots", "1;2;0");
    // The new unit goes to the end even though the string has an empty slot. Loading the bar later
    // skips the zero.
    PlayerRunData::RecruitUnit(Units::SOLDIER);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots"), "1;2;0;1");
}

TEST_F(RunDataTest, SlotStringLookupReadsWholeNumbersOnly) {
    struct Case {
        const char* slots;
        Units type;
        bool expected;
    };
    // Entries are compared as whole numbers: "12;21" holds no 1, and "4x" is not a 4. Unreadable
    // and blank entries do not stop the search, so the 4 in "x;;4" is found. Empty text has no
    // entries at all, so not even VOID is found in it, while "0" does hold one.
    const Case cases[] = {
        {"1;2;0", Units::SHOTGUN, true}, {"1;2;0", Units::TANK, false}, {"12;21", Units::SOLDIER, false},
        {"29;1;1;2", Units::TRENCHSAMURAI, true}, {"x;;4", Units::TANK, true}, {"4x;0", Units::TANK, false},
        {"", Units::VOID, false}, {"0", Units::VOID, true},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("PlayerUnitSlots", c.slots);
        EXPECT_EQ(PlayerRunData::HasUnitInSlots(c.type), c.expected)
            << "\"" << c.slots << "\" type " << static_cast<int>(c.type);
    }
}

TEST_F(RunDataTest, DeleteSaveEndsTheRunAndKeepsWhatOutlivesIt) {
    const char* runInts[] = {"Money", "Health", "LostHealth", "SquadSize", "IAPlayerDifficulty", "SquadSizeUpgrades",
                             "AllyDeaths", "EnemyDeaths"};
    const char* runTexts[] = {"NextReward",   "PreviousPaths", "ActiveScene",        "PlayerTeam_1",
                              "PlayerTeam_-1", "PlayerTeamRelics_1", "PlayerUnitSlots"};
    for (const char* k : runInts) PlayerPrefs::SetInt(k, 3);
    for (const char* k : runTexts) PlayerPrefs::SetString(k, "x");
    PlayerPrefs::SetFloat("MapY", 2.5f);

    // These belong to the player or the device rather than to the run, and must come through with
    // the 1 written here.
    const char* keptInts[] = {"Promotion", "General", "Boss", "ShopType", "tutorial", "MusicEnabled",
                              "SoundsEnabled", "achievement.reach_day_8"};
    for (const char* k : keptInts) PlayerPrefs::SetInt(k, 1);
    PlayerPrefs::SetString("MapNodeType", "TANK");

    PlayerRunData::DeleteSave();

    for (const char* k : runInts) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
    for (const char* k : runTexts) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
    EXPECT_FALSE(PlayerPrefs::HasKey("MapY"));
    // The fallback 0 differs from the stored 1, so a key deleted by mistake fails the check.
    for (const char* k : keptInts) EXPECT_EQ(PlayerPrefs::GetInt(k, 0), 1) << k;
    EXPECT_EQ(PlayerPrefs::GetString("MapNodeType"), "TANK");

    PlayerRunData::DeleteSave();  // deleting what is already gone is harmless
    EXPECT_EQ(PlayerRunData::GetDay(), 1);
}

}  // namespace

namespace {

class HeldResultsTest : public support::StoreFixture {
protected:
    void TearDown() override {
        // A test may end while results are still held. Without this, the next test's writes would
        // be held as well and not reach the store.
        PlayerRunData::DropBattleResults();
        support::StoreFixture::TearDown();
    }
    // What a fought battle changes.
    static void FightABattle() {
        // The new values are worked out from the getters, so they build on what is already held.
        // Starting from 10 money and 7 health this gives 13 and 5, with 2 lost health, both death
        // counters at 2 and one upgrade.
        PlayerRunData::SetMoney(PlayerRunData::GetMoney() + 3);
        PlayerRunData::SetHealth(PlayerRunData::GetHealth() - 2);
        PlayerRunData::SetLostHealth(PlayerRunData::GetLostHealth() + 2);
        PlayerRunData::IncrementAllyDeaths();
        PlayerRunData::IncrementEnemyDeaths();
        PlayerRunData::AddSquadSizeUpgrades(1);
    }
    // The members are filled by position, so their order has to match Read and the literal used in
    // the first test.
    struct Figures {
        int money, health, lost, allies, enemies, upgrades;
        bool operator==(const Figures&) const = default;
    };
    static Figures Read() {
        return {PlayerRunData::GetMoney(),      PlayerRunData::GetHealth(),     PlayerRunData::GetLostHealth(),
                PlayerRunData::GetAllyDeaths(), PlayerRunData::GetEnemyDeaths(), PlayerRunData::GetSquadSizeUpgrades()};
    }
    // Reads the store directly, past PlayerRunData, so held values do not show up here. A missing
    // key appears as -1: after SetUp the result is "10 7 -1 -1 -1 -1 ", with a space at the end.
    static std::string Stored() {
        std::string out;
        for (const char* key : {PlayerRunData::KEY_MONEY, PlayerRunData::KEY_HEALTH, PlayerRunData::KEY_LOST_HEALTH,
                                PlayerRunData::KEY_ALLY_DEATHS, PlayerRunData::KEY_ENEMY_DEATHS,
                                PlayerRunData::KEY_SQUAD_SIZE_UPGRADES})
            out += std::to_string(PlayerPrefs::GetInt(key, -1)) + " ";
        return out;
    }
    void SetUp() override {
        support::StoreFixture::SetUp();
        // Only money and health are written. The other four keys stay absent, so a test can also
        // see whether a battle created them too early.
        PlayerRunData::SetMoney(10);
        PlayerRunData::SetHealth(7);
    }
};

TEST_F(HeldResultsTest, HeldResultsAreReadBackButStoredOnlyWhenSettled) {
    const std::string before = Stored();
    // Holding must begin before the first change, since writes made outside it go straight to the
    // store.
    PlayerRunData::HoldBattleResults();
    FightABattle();
    const Figures fought{13, 5, 2, 2, 2, 1};
    EXPECT_EQ(Read(), fought) << "the counters show the battle as it goes";
    EXPECT_EQ(Stored(), before) << "nothing stored before the outcome";
    // Settling writes the held values and ends the holding, so the next SetMoney is stored
    // directly.
    PlayerRunData::SettleBattleResults();
    EXPECT_EQ(Read(), fought);
    EXPECT_EQ(Stored(), "13 5 2 2 2 1 ");
    PlayerRunData::SetMoney(20);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerRunData::KEY_MONEY), 20) << "after settling, writes are stored at once";
}

TEST_F(HeldResultsTest, ABattleLeftBeforeItsOutcomeLeavesTheRunAsItWas) {
    const std::string before = Stored();
    const Figures start = Read();
    // The plus signs turn both lambdas into plain function pointers, which gives the list a single
    // type. DeleteSave has to come last, because it removes the stored values that the other case
    // compares with.
    for (auto leave : {+[] { PlayerRunData::DropBattleResults(); }, +[] { PlayerRunData::DeleteSave(); }}) {
        PlayerRunData::HoldBattleResults();
        FightABattle();
        leave();
        // A late settle must find nothing to write. Otherwise it would bring back the 13 money of
        // the abandoned battle.
        PlayerRunData::SettleBattleResults();  // nothing is held any more
        // The health key tells the two ways apart: dropping keeps the stored 7, deleting the run
        // removes it.
        if (PlayerPrefs::HasKey(PlayerRunData::KEY_HEALTH)) {
            EXPECT_EQ(Read(), start);
            EXPECT_EQ(Stored(), before);
        } else {
            EXPECT_EQ(PlayerRunData::GetMoney(), 0) << "the deleted run stays deleted";
        }
    }
}

}  // namespace
