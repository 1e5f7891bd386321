/*
 * Exercises the preference store through its public calls: typed setters and getters with
 * defaults, key checks, deletion and listing. The fixture opens a store on a file in a temporary
 * folder and a test writes to it; most tests then call Reopen() before their final checks, so the
 * values read must come from the file and not from the object that wrote them. A parameterised
 * suite runs one check over pairs of value types, and the last test uses in-memory stores without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/store/PreferenceStore.h"
#include "store/StoreTestUtil.h"

using engine::PreferenceStore;
using Type = PreferenceStore::Entry::Type;
using namespace std::string_literals;

namespace {

// Each test runs against a file store, so every value also makes the trip through SQLite's file format.
class PreferenceStoreValues : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a store
    // that reports another path than the one asked for.
    void SetUp() override {
        path_ = dir_.File("prefs.db");
        store_ = PreferenceStore::Open(path_);
        ASSERT_EQ(store_->Path(), path_);
    }
    // Closes and reopens the file: what the next launch of the game would see.
    void Reopen() {
        // The old store must be destroyed first. Assigning the new one directly would run Open()
        // while the previous object still existed, so two stores would be on the same file for a
        // moment.
        store_.reset();
        store_ = PreferenceStore::Open(path_);
        ASSERT_EQ(store_->Path(), path_);
    }

    // Members are destroyed in reverse order of declaration, so the store goes away before the
    // folder that holds its file is removed.
    store_test::TempDir dir_;
    std::string path_;
    std::unique_ptr<PreferenceStore> store_;
};

TEST_F(PreferenceStoreValues, AbsentKeysReadAsTheCallersDefault) {
    EXPECT_FALSE(store_->HasKey("Money"));
    EXPECT_EQ(store_->GetInt("Money"), 0);
    EXPECT_EQ(store_->GetInt("IAPlayerDifficulty", 1), 1);
    EXPECT_EQ(store_->GetFloat("MapY"), 0.0f);
    EXPECT_EQ(store_->GetFloat("MapY", -2.5f), -2.5f);
    EXPECT_EQ(store_->GetString("NextReward"), "");
    EXPECT_EQ(store_->GetString("NextReward", "NEW_UNIT"), "NEW_UNIT");
    // The reads above passed defaults for missing keys; none of those may have been written as an
    // entry.
    EXPECT_TRUE(store_->All().empty());
}

TEST_F(PreferenceStoreValues, IntsAndFloatsSurviveAReopenBitForBit) {
    const std::vector<int32_t> ints = {0, 1, -1, 7, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    const std::vector<float> floats = {0.0f, -0.0f, 0.1f, -3.75f, 1e-30f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (size_t n = 0; n < ints.size(); ++n) store_->SetInt("i" + std::to_string(n), ints[n]);
    for (size_t n = 0; n < floats.size(); ++n) store_->SetFloat("f" + std::to_string(n), floats[n]);
    // NaN is kept out of the list because it compares unequal even to itself, so the equality
    // check below could not accept it.
    store_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    // The default 42 is not among the stored values, so a lost key cannot pass for a stored 0.
    for (size_t n = 0; n < ints.size(); ++n) EXPECT_EQ(store_->GetInt("i" + std::to_string(n), 42), ints[n]) << n;
    for (size_t n = 0; n < floats.size(); ++n) {
        const float got = store_->GetFloat("f" + std::to_string(n), 42.0f);
        EXPECT_EQ(got, floats[n]) << n;
        // -0.0f == 0.0f holds, so equality alone would miss a lost minus sign; the sign bit is
        // compared as well.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[n])) << n;
    }
    EXPECT_TRUE(std::isnan(store_->GetFloat("nan", 1.0f)));
}

TEST_F(PreferenceStoreValues, OverwritingKeepsOnlyTheLastValue) {
    store_->SetInt("Money", 3);
    store_->SetInt("Money", 104);
    store_->SetString("PreviousPaths", "1;0;SOLDIER");
    store_->SetString("PreviousPaths", "1;0;SOLDIER|2;1;EVENT");
    Reopen();
    EXPECT_EQ(store_->GetInt("Money"), 104);
    EXPECT_EQ(store_->GetString("PreviousPaths"), "1;0;SOLDIER|2;1;EVENT");
    // Four writes went to two keys, so a count of 2 shows that overwriting replaced entries and
    // did not add any.
    EXPECT_EQ(store_->All().size(), 2u);
}

// A key holds one value of one type: setting another type replaces it, and reading it as any other type
// gives the default, never a converted value.
struct Replacement {
    Type first;
    Type second;
};

class PreferenceStoreTypeReplacement : public PreferenceStoreValues,
                                       public ::testing::WithParamInterface<Replacement> {
protected:
    // The three values resemble each other on purpose: a store that converted would give 12 for
    // the text "12" or for 12.5f read as an int, and the test would see that instead of its
    // default.
    void Set(Type type) {
        switch (type) {
            case Type::Int: store_->SetInt("k", 12); break;
            case Type::Float: store_->SetFloat("k", 12.5f); break;
            case Type::String: store_->SetString("k", "12"); break;
        }
    }
};

// For the pair Float, Int the key first holds 12.5f, then 12. After the reopen GetInt gives 12,
// GetFloat gives -1.0f, GetString gives "none", and the listing has a single entry of type Int.
TEST_P(PreferenceStoreTypeReplacement, LastTypeWinsAndOtherTypesReadAsDefault) {
    const Replacement r = GetParam();
    Set(r.first);
    Set(r.second);
    Reopen();
    ASSERT_TRUE(store_->HasKey("k"));
    EXPECT_EQ(store_->GetInt("k", -1), r.second == Type::Int ? 12 : -1);
    EXPECT_EQ(store_->GetFloat("k", -1.0f), r.second == Type::Float ? 12.5f : -1.0f);
    EXPECT_EQ(store_->GetString("k", "none"), r.second == Type::String ? "12" : "none");
    const auto all = store_->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].type, r.second);
}

// Three types give nine ordered pairs: six that change the type, and three that write the same
// type twice.
INSTANTIATE_TEST_SUITE_P(AllPairs, PreferenceStoreTypeReplacement,
                         ::testing::Values(Replacement{Type::Int, Type::Float}, Replacement{Type::Int, Type::String},
                                           Replacement{Type::Float, Type::Int}, Replacement{Type::Float, Type::String},
                                           Replacement{Type::String, Type::Int}, Replacement{Type::String, Type::Float},
                                           Replacement{Type::Int, Type::Int}, Replacement{Type::Float, Type::Float},
                                           Replacement{Type::String, Type::String}));

TEST_F(PreferenceStoreValues, DeleteKeyRemovesOnlyThatKey) {
    store_->SetInt("PlayerTeam_1", 1);
    store_->SetString("PlayerTeam_-1", "x");
    store_->SetFloat("MapY", 2.0f);
    store_->DeleteKey("PlayerTeam_-1");
    store_->DeleteKey("never-written");  // absent: nothing happens
    Reopen();
    EXPECT_TRUE(store_->HasKey("PlayerTeam_1"));
    EXPECT_FALSE(store_->HasKey("PlayerTeam_-1"));
    EXPECT_EQ(store_->GetString("PlayerTeam_-1", "gone"), "gone");
    EXPECT_EQ(store_->GetFloat("MapY"), 2.0f);
}

TEST_F(PreferenceStoreValues, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    for (int n = 0; n < 20; ++n) store_->SetInt("achievement." + std::to_string(n), n);
    // Deletion is checked twice: at once on the open store, and after the reopen, where only the
    // entry written later may be left of the 21 that were set.
    store_->DeleteAll();
    EXPECT_TRUE(store_->All().empty());
    EXPECT_FALSE(store_->HasKey("achievement.3"));
    store_->SetString("ActiveScene", "MapScene");
    Reopen();
    ASSERT_EQ(store_->All().size(), 1u);
    EXPECT_EQ(store_->GetString("ActiveScene"), "MapScene");
}

TEST_F(PreferenceStoreValues, AllListsEveryEntrySortedByKeyBytes) {
    store_->SetString("b", "bee");
    store_->SetInt("ab", -4);
    // The s suffix keeps the whole literal, NUL included. As a plain C string it would end at the
    // NUL and become the key "a", which is used below for another entry.
    store_->SetFloat("a\0b"s, 0.5f);
    store_->SetInt("a", 1);
    store_->SetString("A", "");
    const auto all = store_->All();
    ASSERT_EQ(all.size(), 5u);
    // 'A' (0x41) sorts before 'a' (0x61), a prefix sorts before the longer key, and the NUL in
    // "a\0b" is less than the 'b' in "ab". Neither insertion order nor letter case handling would
    // give this sequence.
    const std::vector<std::string> keys = {"A", "a", "a\0b"s, "ab", "b"};
    for (size_t n = 0; n < keys.size(); ++n) EXPECT_EQ(all[n].key, keys[n]) << n;
    EXPECT_EQ(all[0].type, Type::String);
    EXPECT_EQ(all[0].s, "");
    EXPECT_EQ(all[1].type, Type::Int);
    EXPECT_EQ(all[1].i, 1);
    EXPECT_EQ(all[2].type, Type::Float);
    EXPECT_EQ(all[2].f, 0.5f);
    EXPECT_EQ(all[3].i, -4);
    EXPECT_EQ(all[4].s, "bee");
}

// Keys and values go in as parameters, never as SQL: text that is SQL is stored as it is and runs nothing.
TEST_F(PreferenceStoreValues, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "'",
        "\"",
        "''; --",
        "a'b\"c",
        "x; DROP TABLE prefs; --",
        "k'); DELETE FROM prefs; --",
        "\" OR 1=1 --",
        "?1",
        ":key",
        "%_*\\",
        "PlayerTeam_1;PlayerTeamRelics_1",
        "",
    };
    store_->SetString("sentinel", "still here");
    // Each text serves as a key, as part of a value, and as part of a second key with an int, so
    // it passes through both setters.
    for (const auto& t : texts) {
        store_->SetString(t, t + "|value");
        store_->SetInt(t + " int", 5);
    }
    Reopen();
    EXPECT_EQ(store_->GetString("sentinel"), "still here");
    for (const auto& t : texts) {
        EXPECT_TRUE(store_->HasKey(t)) << t;
        EXPECT_EQ(store_->GetString(t), t + "|value") << t;
        EXPECT_EQ(store_->GetInt(t + " int"), 5) << t;
    }
    // Twelve texts with two entries each, plus the sentinel, make 25; the deletion below must take
    // away exactly one and leave 24.
    EXPECT_EQ(store_->All().size(), 2 * texts.size() + 1);
    store_->DeleteKey("x; DROP TABLE prefs; --");
    EXPECT_FALSE(store_->HasKey("x; DROP TABLE prefs; --"));
    EXPECT_EQ(store_->All().size(), 2 * texts.size());
}

TEST_F(PreferenceStoreValues, BinaryKeysAndValuesRoundTripExactly) {
    // A fixed seed makes the random keys and values the same on each run, so a failure can be
    // repeated.
    engine::Random::Seed(7331);
    std::map<std::string, std::string> expected;
    // Keys that differ only after a NUL byte must stay distinct.
    for (const std::string& k : {"a"s, "a\0"s, "a\0b"s, "\0"s, "\xff\xfe"s, "\xc3\x28"s})
        expected[k] = "value of " + k;
    // The loop runs until the map has 200 entries and not for a fixed number of draws, because a
    // repeated random key overwrites its entry and leaves the size unchanged.
    while (expected.size() < 200)
        expected[store_test::RandomBytes(static_cast<size_t>(engine::Random::Range(1, 64)))] =
            store_test::RandomBytes(static_cast<size_t>(engine::Random::Range(0, 300)));
    for (const auto& [k, v] : expected) store_->SetString(k, v);
    Reopen();
    for (const auto& [k, v] : expected) EXPECT_EQ(store_->GetString(k, "absent"), v);
    const auto all = store_->All();
    // This has to be fatal: the loop below advances a second iterator in step with the listing,
    // and with more entries than expected it would run past the end of the map.
    ASSERT_EQ(all.size(), expected.size());
    auto it = expected.begin();  // std::map orders std::string by bytes too
    for (const auto& e : all) {
        EXPECT_EQ(e.key, it->first);
        EXPECT_EQ(e.s, it->second);
        ++it;
    }
}

TEST_F(PreferenceStoreValues, VeryLongKeysAndValuesRoundTrip) {
    // The key is 1,048,580 bytes: 1 MiB of 'k', a NUL and "end". If it were cut at the NUL it
    // would equal the int's key below, and the two entries would collide.
    const std::string longKey = std::string(1 << 20, 'k') + "\0end"s;
    const std::string longValue(4 << 20, 'v');
    store_->SetString(longKey, longValue);
    store_->SetInt(std::string(1 << 20, 'k'), 9);  // a prefix of the long key is another key
    Reopen();
    EXPECT_EQ(store_->GetString(longKey), longValue);
    EXPECT_EQ(store_->GetInt(std::string(1 << 20, 'k')), 9);
    EXPECT_EQ(store_->All().size(), 2u);
}

TEST(PreferenceStoreMemory, MemoryStoreWorksAndKeepsNothingOnDisk) {
    auto store = PreferenceStore::Open(":memory:");
    EXPECT_EQ(store->Path(), ":memory:");
    store->SetInt("Promotion", 3);
    store->SetString("General", "x");
    EXPECT_EQ(store->GetInt("Promotion"), 3);
    EXPECT_EQ(store->All().size(), 2u);
    // The first store is still open here, so the missing key shows that two in-memory stores share
    // no data, not merely that closing one discards it.
    auto other = PreferenceStore::Open(":memory:");
    EXPECT_FALSE(other->HasKey("Promotion"));
}

}  // namespace
