// The relic tables: every relic has its place (stat bonus, rule or pending row), and the bonus file is checked
// when it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "effects/relics/RelicBonuses.h"
#include "effects/relics/RelicRules.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "support/StoreFixture.h"

namespace fs = std::filesystem;
using RID = Relic::ID;
using U = UnitDescription::units;

namespace {

// A throw-away --assets style overlay holding its own Config/relic-bonuses.json.
class RelicBonusesTest : public support::StoreFixture {
protected:
    // RelicBonuses is reached through static calls, so a loaded table would carry over into the
    // next test. It is dropped on both sides of each test, here once the base fixture is ready.
    void SetUp() override {
        StoreFixture::SetUp();
        RelicBonuses::Reset();
    }
    // The table goes first and the base fixture last, the reverse of SetUp.
    void TearDown() override {
        RelicBonuses::Reset();
        StoreFixture::TearDown();
    }
    // Has to run before Initialize, which reads the file. A test that does not call it loads the
    // packaged table.
    void Write(const std::string& text) { WriteAsset("Config/relic-bonuses.json", text); }
    // Loads the table and turns a std::runtime_error into its text, so an empty string means
    // success. An exception of another type is not caught here and fails the test.
    static std::string LoadError() {
        try {
            RelicBonuses::Initialize();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

};

}  // namespace

// The relics of the three tables are gathered first, then the whole identifier range is walked. A
// stat row may go together with a rule or with a pending row, but a rule and a pending row exclude
// each other.
TEST_F(RelicBonusesTest, EveryRelicIsAStatRowARuleOrPendingAndNoRelicIsBothRuleAndPending) {
    ASSERT_EQ(LoadError(), "") << "the packaged table loads";
    // A plain set, because one relic may own several stat rows for different unit types.
    std::set<RID> stats;
    for (const auto& row : RelicBonuses::GetRows()) {
        EXPECT_TRUE(Relic::IsValidId(static_cast<int32_t>(row.relic)));
        stats.insert(row.relic);
    }
    // Multisets keep repeats, so that the checks below can tell a relic listed twice from one
    // listed once.
    std::multiset<RID> rules, pending;
    for (const auto& rule : RelicRules::GetRules()) rules.insert(rule->GetId());
    for (const auto& p : RelicRules::GetPending()) {
        pending.insert(p.id);
        EXPECT_FALSE(p.note.empty()) << Relic::GetIdName(p.id);
    }
    for (int32_t i = Relic::MIN_ID; i <= Relic::MAX_ID; ++i) {
        auto id = static_cast<RID>(i);
        const std::string name(Relic::GetIdName(id));
        // An identifier inside the range that is not valid must appear in none of the tables; the
        // checks for real relics are then skipped for it.
        if (!Relic::IsValidId(i)) {
            EXPECT_FALSE(stats.count(id) || rules.count(id) || pending.count(id)) << i;
            continue;
        }
        EXPECT_TRUE(stats.count(id) || rules.count(id) || pending.count(id)) << name << " is forgotten";
        EXPECT_LE(rules.count(id), 1u) << name << " has two rules";
        EXPECT_LE(pending.count(id), 1u) << name << " is pending twice";
        EXPECT_FALSE(rules.count(id) && pending.count(id)) << name << " is both a rule and pending";
        // The lookups have to agree with the lists: Find gives a rule exactly when the list holds
        // one, and IsPending likewise.
        EXPECT_EQ(RelicRules::Find(id) != nullptr, rules.count(id) == 1) << name;
        EXPECT_EQ(RelicRules::IsPending(id), pending.count(id) == 1) << name;
    }
}

// Rows are kept as written. The two FLAK_JACKET rows are not merged, even with another relic
// between them, a stat that is left out reads as 0, and a negative bonus is accepted.
TEST_F(RelicBonusesTest, AFixtureTableLoadsInFileOrder) {
    Write(R"({"bonuses": [
        {"relic": "FLAK_JACKET", "units": ["SOLDIER", "MEDIC"], "health": 3},
        {"relic": "HOLOSIGHTS", "units": ["SOLDIER"], "range": 2, "strength": -1},
        {"relic": "FLAK_JACKET", "units": ["COMMANDO"], "strength": 1}]})");
    ASSERT_EQ(LoadError(), "");
    const auto& rows = RelicBonuses::GetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].relic, RID::FLAK_JACKET);
    EXPECT_EQ(rows[0].units, (std::vector<U>{U::SOLDIER, U::MEDIC}));
    EXPECT_EQ(rows[0].stats.health, 3);
    EXPECT_EQ(rows[0].stats.range, 0);
    EXPECT_EQ(rows[1].stats.range, 2);
    EXPECT_EQ(rows[1].stats.strength, -1);
    EXPECT_EQ(rows[2].units, (std::vector<U>{U::COMMANDO}));
}

// Each case breaks one thing and lists the fragments its message must hold. A valid entry often
// comes first, so the fault sits at entry 1; this shows that entries are counted from 0 and that
// good rows read before the fault are not kept.
TEST_F(RelicBonusesTest, ABadFileIsAPackagingErrorNamingTheFileAndTheEntry) {
    const std::string good = R"({"relic": "FLAK_JACKET", "units": ["SOLDIER"], "health": 2})";
    struct Case {
        const char* name;
        std::string text;
        // Each fragment must occur somewhere in the message; their order and the rest of the
        // wording are free.
        std::vector<std::string> mentions;
    } cases[] = {
        {"not json", "{\"bonuses\": [", {"cannot load"}},
        {"no list", R"({"rows": []})", {"\"bonuses\""}},
        {"not an object", "{\"bonuses\": [" + good + ", 3]}", {"entry 1", "not an object"}},
        {"unknown relic", "{\"bonuses\": [" + good + R"(, {"relic": "FLAK_JAKET", "units": ["SOLDIER"], "health": 2}]})",
         {"entry 1", "unknown relic", "FLAK_JAKET"}},
        {"retired id 16", R"({"bonuses": [{"relic": "UNKNOWN", "units": ["SOLDIER"], "health": 2}]})",
         {"entry 0", "unknown relic"}},
        {"unknown type", "{\"bonuses\": [" + good + R"(, {"relic": "BERZERK", "units": ["SHOTGUN", "SHOTGNU"], "health": 2}]})",
         {"entry 1 (BERZERK)", "unknown unit type", "SHOTGNU"}},
        {"no types", R"({"bonuses": [{"relic": "BERZERK", "units": [], "health": 2}]})", {"entry 0 (BERZERK)", "\"units\""}},
        {"unknown key", R"({"bonuses": [{"relic": "BERZERK", "units": ["SHOTGUN"], "heath": 2}]})",
         {"entry 0 (BERZERK)", "unknown key \"heath\""}},
        {"fraction", R"({"bonuses": [{"relic": "BERZERK", "units": ["SHOTGUN"], "health": 1.5}]})",
         {"entry 0 (BERZERK)", "\"health\""}},
        {"adds nothing", R"({"bonuses": [{"relic": "BERZERK", "units": ["SHOTGUN"], "range": 0}]})",
         {"entry 0 (BERZERK)", "adds no"}},
        {"same relic and type twice", "{\"bonuses\": [" + good + R"(, {"relic": "FLAK_JACKET", "units": ["SOLDIER"], "range": 1}]})",
         {"entry 1 (FLAK_JACKET)", "SOLDIER"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the result of the case before, so that Initialize reads the file written next.
        RelicBonuses::Reset();
        Write(c.text);
        std::string error = LoadError();
        ASSERT_FALSE(error.empty());
        // The path is matched without its extension and is required of all the cases, text that
        // does not parse included.
        EXPECT_NE(error.find("Config/relic-bonuses"), std::string::npos) << error;
        for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
        EXPECT_TRUE(RelicBonuses::GetRows().empty()) << "a broken table gives no bonuses at all";
    }
}
