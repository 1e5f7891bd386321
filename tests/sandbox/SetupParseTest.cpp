// Reading a sandbox setup: defaults, names and numbers, and one clear message naming the field for every
// kind of malformed setup.
#include <string>

#include <gtest/gtest.h>

#include "app/sandbox/SandboxSetup.h"
#include "behaviours/UnitTemplates.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"

namespace {

using U = UnitDescription::units;

// Feeds setup texts straight to SandboxSetup::Parse, without running a battle, and checks either
// the values it returns or the error it leaves in the caller's string. Accepted setups are
// compared field by field. Most refusals go through one parameterised test, whose table pairs a
// text with the field to be blamed and a phrase of the message. Rows about a single top-level key
// wrap it with WithArmies, so that the armies are valid and the refusal can only come from that
// key.
const char* kArmies = R"("allies": [{"type": "SOLDIER", "x": 2, "y": 3}], "enemies": [{"type": 1, "x": 9, "y": 3}])";

// `extra` is bare key and value pairs, with no braces and no comma at the end. "day": 0 becomes
// {"day": 0, "allies": [...], "enemies": [...]}, while an empty `extra` must add no comma, since a
// leading one would make every such text invalid JSON.
std::string WithArmies(const std::string& extra) {
    return "{" + extra + (extra.empty() ? "" : ", ") + kArmies + "}";
}

TEST(SandboxSetupTest, OnlyTheArmiesAreRequiredEverythingElseHasItsDefault) {
    std::string error;
    auto s = SandboxSetup::Parse(WithArmies(""), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->day, 1);
    EXPECT_EQ(s->promotion, 0);
    EXPECT_EQ(s->seed, 1u);
    // Left unset rather than filled with a number, so that whoever uses the setup can tell "not
    // given" from a given value. A unit's health works the same way.
    EXPECT_FALSE(s->generalHealth.has_value());
    EXPECT_EQ(s->money, 0);
    EXPECT_EQ(s->squadSizeUpgrades, 0);
    EXPECT_TRUE(s->relics.empty());
    EXPECT_EQ(s->mapNodeType, "SOLDIER");
    EXPECT_EQ(s->maxTurns, 300);
    ASSERT_EQ(s->allies.size(), 1u);
    ASSERT_EQ(s->enemies.size(), 1u);
    EXPECT_EQ(s->allies[0].type, U::SOLDIER);
    EXPECT_EQ(s->enemies[0].type, U::SOLDIER);  // by number
    EXPECT_EQ(s->enemies[0].cell, (Vector2Int{9, 3}));
    EXPECT_FALSE(s->enemies[0].health.has_value());
}

TEST(SandboxSetupTest, ReadsEveryKeyTheIssueExampleUses) {
    std::string error;
    // The seed is the largest unsigned 64-bit value, 2^64 - 1, which would be changed by a trip
    // through a signed integer or a double. The relic list has four entries but must come down to
    // two: HOLOSIGHTS is repeated by name, and one of the numbers repeats a relic already held.
    auto s = SandboxSetup::Parse(R"({"day": 14, "promotion": 2, "seed": 18446744073709551615, "generalHealth": 3,
        "money": 12, "squadSizeUpgrades": 2, "relics": ["HOLOSIGHTS", 7, "HOLOSIGHTS", 18], "mapNodeType": "SAMURAI",
        "allies": [{"type": "SHOTGUN", "x": 0, "y": 0}, {"type": 11, "x": 14, "y": 7}],
        "enemies": [{"type": "MACHINEGUN", "x": 9, "y": 3, "health": 2}], "maxTurns": 12})",
                                    error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->day, 14);
    EXPECT_EQ(s->promotion, 2);
    EXPECT_EQ(s->seed, 18446744073709551615u);
    EXPECT_EQ(s->generalHealth, 3);
    EXPECT_EQ(s->money, 12);
    EXPECT_EQ(s->squadSizeUpgrades, 2);
    // Names and numbers name the same relics; a side holds each once, in first-named order.
    EXPECT_EQ(s->relics, (std::vector<Relic::ID>{Relic::ID::HOLOSIGHTS, Relic::ID::ELECTRIC_BULLET}));
    EXPECT_EQ(s->mapNodeType, "SAMURAI");
    EXPECT_EQ(s->maxTurns, 12);
    ASSERT_EQ(s->allies.size(), 2u);
    // Unit types go by number as well as by name: 11 is COMMANDO here, as 1 is SOLDIER in kArmies.
    // Column 14 is the last one on the board, since the table below has 15 refused.
    EXPECT_EQ(s->allies[1].type, U::COMMANDO);
    EXPECT_EQ(s->allies[1].cell, (Vector2Int{14, 7}));  // any cell of the board, not only the placement columns
    EXPECT_EQ(s->enemies[0].health, 2);
}

// One row of the refusal table. `what` only labels a failure. `mention` is a piece of the message,
// not the whole, so the wording around it can change without touching the row.
struct Malformed {
    const char* what;
    // Owns its characters, because many rows build their text with WithArmies or by joining
    // strings, and a plain pointer to such a temporary would dangle.
    std::string text;
    const char* field;    // the error starts with "<field>: "
    const char* mention;  // and says this
};

// Each row becomes a test of its own, so one failing row does not hide the others.
class SandboxSetupErrorTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(SandboxSetupErrorTest, RefusesWithOneMessageNamingTheField) {
    const Malformed& m = GetParam();
    std::string error;
    auto s = SandboxSetup::Parse(m.text, error);
    EXPECT_FALSE(s.has_value()) << m.what;
    // rfind with position 0 can only match at the very start, so this is a "starts with" check.
    // The added ": " makes the path complete: a row that expects "allies" would not accept a
    // message that begins with "allies[0]: ".
    EXPECT_EQ(error.rfind(std::string(m.field) + ": ", 0), 0u) << m.what << ": " << error;
    EXPECT_NE(error.find(m.mention), std::string::npos) << m.what << ": " << error;
    // The command's test counts exactly one newline on stderr for a refused setup, so the message
    // must not bring one of its own.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
}

// Half of a setup, without braces, for rows that leave the enemies out, put one on the ally's cell
// (2, 3) or name the allies twice.
const char* kOneAlly = R"("allies": [{"type": "SOLDIER", "x": 2, "y": 3}])";

// Some rows pin down finer rules. On a shared cell the later unit is blamed and the earlier one
// named, with allies counted before enemies. A key holding punctuation or a newline is shown
// quoted and escaped, so the message stays on one line and the field can still be told from the
// text after it. Whole numbers beyond 64 bits, and 1e300, must be called too large or too small,
// not fractions. A key given twice is refused, even when both values would be valid, instead of
// letting one of them win.
INSTANTIATE_TEST_SUITE_P(
    Cases, SandboxSetupErrorTest,
    ::testing::Values(
        Malformed{"not JSON", "{\"allies\": [", "setup", "not valid JSON at line 1"},
        Malformed{"JSON error on a later line", "{\n  \"allies\": [],\n  \"enemies\": [}\n}", "setup", "line 3"},
        Malformed{"not an object", "[1, 2]", "setup", "must be a JSON object"},
        Malformed{"a misspelt key", WithArmies("\"maxturns\": 3"), "maxturns", "unknown key"},
        Malformed{"a key that is not a name", WithArmies("\": [day\\n\": 3"), "\": [day\\n\"", "unknown key"},
        Malformed{"no allies", R"({"enemies": []})", "allies", "is missing"},
        Malformed{"no enemies", std::string("{") + kOneAlly + "}", "enemies", "is missing"},
        Malformed{"allies not a list", R"({"allies": {"type": 1}, "enemies": []})", "allies", "must be a list"},
        Malformed{"a unit that is not an object", R"({"allies": [1], "enemies": []})", "allies[0]", "must be a unit"},
        Malformed{"an unknown type name", R"({"allies": [{"type": "SOLDEIR", "x": 2, "y": 3}], "enemies": []})",
                  "allies[0].type", "unknown unit type \"SOLDEIR\""},
        Malformed{"a type number out of range", R"({"allies": [], "enemies": [{"type": 32, "x": 9, "y": 3}]})",
                  "enemies[0].type", "unknown unit type 32"},
        Malformed{"type VOID", R"({"allies": [], "enemies": [{"type": 0, "x": 9, "y": 3}]})", "enemies[0].type",
                  "unknown unit type 0"},
        Malformed{"a type of the wrong kind", R"({"allies": [{"type": true, "x": 2, "y": 3}], "enemies": []})",
                  "allies[0].type", "must be a unit type name or number"},
        Malformed{"a missing cell", R"({"allies": [{"type": "SOLDIER", "y": 3}], "enemies": []})", "allies[0].x",
                  "is missing"},
        Malformed{"a column as text", R"({"allies": [], "enemies": [{"type": 1, "x": "9", "y": 3}]})", "enemies[0].x",
                  "must be a whole number, got text"},
        Malformed{"a fractional row", R"({"allies": [{"type": 1, "x": 2, "y": 2.5}], "enemies": []})", "allies[0].y",
                  "must be a whole number, got a fraction"},
        Malformed{"a column off the board", R"({"allies": [{"type": 1, "x": 15, "y": 3}], "enemies": []})",
                  "allies[0].x", "15 is off the board"},
        Malformed{"a row off the board", R"({"allies": [], "enemies": [{"type": 1, "x": 9, "y": -1}]})",
                  "enemies[0].y", "-1 is off the board"},
        Malformed{"a huge column", R"({"allies": [{"type": 1, "x": 99999999999, "y": 3}], "enemies": []})",
                  "allies[0].x", "too large"},
        Malformed{"two units on one cell", std::string("{") + kOneAlly + R"(, "enemies": [{"type": 1, "x": 2, "y": 3}]})",
                  "enemies[0]", "cell (2, 3) is already taken by allies[0]"},
        Malformed{"two allies on one cell",
                  R"({"allies": [{"type": 1, "x": 2, "y": 3}, {"type": 2, "x": 2, "y": 3}], "enemies": []})",
                  "allies[1]", "already taken by allies[0]"},
        Malformed{"a unit key misspelt", R"({"allies": [{"type": 1, "x": 2, "y": 3, "hp": 2}], "enemies": []})",
                  "allies[0].hp", "unknown key"},
        Malformed{"a unit health of 0", R"({"allies": [{"type": 1, "x": 2, "y": 3, "health": 0}], "enemies": []})",
                  "allies[0].health", "too small"},
        Malformed{"an unknown relic name", WithArmies(R"("relics": ["HOLOSITES"])"), "relics[0]", "unknown relic"},
        Malformed{"the retired relic 16", WithArmies(R"("relics": [18, 16])"), "relics[1]", "unknown relic 16"},
        Malformed{"relics not a list", WithArmies(R"("relics": "HOLOSIGHTS")"), "relics", "must be a list"},
        Malformed{"a relic of the wrong kind", WithArmies(R"("relics": [null])"), "relics[0]", "relic name or number"},
        Malformed{"day 0", WithArmies(R"("day": 0)"), "day", "too small"},
        Malformed{"promotion 6", WithArmies(R"("promotion": 6)"), "promotion", "too large"},
        Malformed{"a negative seed", WithArmies(R"("seed": -1)"), "seed", "negative"},
        Malformed{"general health as text", WithArmies(R"("generalHealth": "7")"), "generalHealth",
                  "must be a whole number, got text"},
        Malformed{"negative money", WithArmies(R"("money": -3)"), "money", "too small"},
        Malformed{"an unknown node type", WithArmies(R"("mapNodeType": "SHOP")"), "mapNodeType",
                  "unknown battle node type"},
        Malformed{"a node type of the wrong kind", WithArmies(R"("mapNodeType": 1)"), "mapNodeType", "must be text"},
        Malformed{"no turns allowed", WithArmies(R"("maxTurns": 0)"), "maxTurns", "too small"},
        Malformed{"a top key given twice", WithArmies(R"("day": 3, "day": 4)"), "day", "given twice"},
        Malformed{"a unit key given twice", R"({"allies": [{"type": 1, "x": 2, "y": 3}, {"type": 1, "x": 4, "x": 5, "y": 3}], "enemies": []})",
                  "allies[1].x", "given twice"},
        Malformed{"the armies given twice", std::string("{") + kOneAlly + R"(, "enemies": [], "allies": []})", "allies",
                  "given twice"},
        Malformed{"a whole number beyond 64 bits", WithArmies(R"("day": 123456789012345678901234567890)"), "day",
                  "too large"},
        Malformed{"a whole number far below", WithArmies(R"("money": -99999999999999999999999)"), "money", "too small"},
        Malformed{"a huge column in exponent form", R"({"allies": [{"type": 1, "x": 1e300, "y": 3}], "enemies": []})",
                  "allies[0].x", "too large"}));

TEST(SandboxSetupTest, BytesThatAreNotUtf8AreNeverEchoedRaw) {
    // The bad bytes sit in four different places: in a value, in a key, outside any string, and in
    // a key that starts like a real one. 0xff never occurs in UTF-8, 0xc3 needs a continuation
    // byte that 0x28 is not, and 0xe2 0x82 is a three-byte character cut short by the closing
    // quote.
    const std::string texts[] = {
        "{\"allies\": [], \"enemies\": [], \"mapNodeType\": \"\xff\xfe\"}",
        "{\"allies\": [], \"enemies\": [], \"\xc3\x28\": 1}",
        "{\"allies\": [], \"enemies\": [], \"day\": \xff}",
        "{\"allies\": [], \"enemies\": [], \"day\": 1, \"day\xe2\x82\": 2}",
    };
    for (const std::string& text : texts) {
        std::string error;
        EXPECT_FALSE(SandboxSetup::Parse(text, error)) << text;
        // Without this an empty message would pass, as the loop below would have nothing to check.
        EXPECT_FALSE(error.empty());
        // The range also shuts out newlines and other control characters below 0x20. The byte is
        // read as unsigned so that a failure prints 255 for 0xff, not -1.
        for (unsigned char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x80) << "raw byte " << int(c) << " in " << error;
    }
}

TEST(SandboxSetupTest, RefusesAUnitTypeThatCannotFightInThisBuild) {
    // A type the catalogue knows but no behaviour drives would stand on the board doing nothing.
    for (int32_t i = 1; i <= UnitDescription::UNIT_TYPE_COUNT; ++i) {
        auto type = static_cast<U>(i);
        // The type is searched for instead of being fixed, so the test keeps working when a type
        // gains a behaviour. The search starts at 1 because 0 is refused earlier, as an unknown
        // type.
        if (HasBehaviour(type)) continue;
        std::string name(UnitDescription::GetTypeName(type));
        std::string error;
        auto s = SandboxSetup::Parse(R"({"allies": [{"type": ")" + name + R"(", "x": 2, "y": 3}], "enemies": []})", error);
        EXPECT_FALSE(s);
        EXPECT_EQ(error.rfind("allies[0].type: " + name + " cannot fight yet", 0), 0u) << error;
        EXPECT_NE(error.find("SOLDIER"), std::string::npos) << "names the types that can: " << error;
        // The first type without a behaviour is enough; the rest are not tried.
        return;
    }
    // Reached only when the loop found no such type. The test then reports itself as skipped,
    // since a pass would claim a check that never took place.
    GTEST_SKIP() << "every unit type has a behaviour";
}

TEST(SandboxSetupTest, EmptyArmiesAreASetupTheBattleEndsAtOnce) {
    std::string error;
    // An empty list is accepted where a missing one is refused: the table has {"enemies": []} fail
    // with "is missing" for the allies.
    auto s = SandboxSetup::Parse(R"({"allies": [], "enemies": []})", error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->allies.empty());
    EXPECT_TRUE(s->enemies.empty());
}

TEST(SandboxSetupTest, AHugeFileIsRefusedBeforeParsing) {
    std::string text = WithArmies("");
    // Adds 2 x 2^20 = 2,097,152 spaces. Blanks after the closing brace are legal JSON and the
    // armies are valid, so nothing but the length can cause the refusal.
    text.append(2u << 20, ' ');
    std::string error;
    EXPECT_FALSE(SandboxSetup::Parse(text, error));
    EXPECT_EQ(error.rfind("setup: larger than", 0), 0u) << error;
}

}  // namespace
