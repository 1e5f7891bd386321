/*
 * Pins down the text form in which slot bars, rosters and relic lists are stored: entries parted
 * by ';', and within a roster entry type, column and row parted by '-'. Values are first written
 * and read back, then writers get values that no reader would accept, then parsers get damaged
 * text. A parser skips a bad entry, keeps the rest, and counts and logs what it skipped. The key
 * passed to it is a label for the log, since the text itself comes as an argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/SaveStrings.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/StoreFixture.h"

using Units = UnitDescription::units;
using R = Relic::ID;

namespace {

class SaveStringsTest : public support::StoreFixture {};

// ---- Round trips ----------------------------------------------------------------------------------------

struct SlotCase {
    std::vector<Units> slots;
    std::string text;
};

TEST_F(SaveStringsTest, SlotBarsWriteAndReadBack) {
    // Empty slots are written as 0, trailing ones too, so each unit keeps its position:
    // "0;0;1;0;0;0" is a soldier in the third of six slots.
    const std::vector<SlotCase> cases = {
        {{}, ""},
        {{Units::SOLDIER}, "1"},
        {{Units::SOLDIER, Units::SOLDIER, Units::SHOTGUN, Units::VOID, Units::VOID, Units::VOID, Units::VOID,
          Units::VOID},
         "1;1;2;0;0;0;0;0"},
        {{Units::VOID, Units::VOID, Units::SOLDIER, Units::VOID, Units::VOID, Units::VOID}, "0;0;1;0;0;0"},
        {{Units::TRENCHSAMURAI, Units::SOLDIER, Units::SOLDIER, Units::SHOTGUN}, "29;1;1;2"},
        {{Units::SPIDERMECH, Units::MINIGUN, Units::MACHINEGUN}, "31;20;14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveStrings::WriteSlots(c.slots), c.text);
        // Starts at -1, so a 0 afterwards shows that the parser set the count itself.
        int skipped = -1;
        EXPECT_EQ(SaveStrings::ParseSlots(c.text, "test", &skipped), c.slots);
        EXPECT_EQ(skipped, 0);
    }
}

struct RosterCase {
    std::vector<UnitPosition> roster;
    std::string text;
};

TEST_F(SaveStringsTest, RostersWriteAndReadBackInOrder) {
    const std::vector<RosterCase> cases = {
        {{}, ""},
        {{{Units::SOLDIER, 2, 3}, {Units::SHOTGUN, 1, 5}}, "1-2-3;2-1-5"},
        {{{Units::COMMANDO, 0, 0}}, "11-0-0"},
        {{{Units::SPIDERMECH, 14, 7}, {Units::MACHINEGUN, 10, 0}, {Units::SOLDIER, 13, 4}}, "31-14-7;14-10-0;1-13-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveStrings::WriteRoster(c.roster), c.text);
        int skipped = -1;
        EXPECT_EQ(SaveStrings::ParseRoster(c.text, "test", &skipped), c.roster);
        EXPECT_EQ(skipped, 0);
    }
}

TEST_F(SaveStringsTest, EnemySquadsAreWrittenFromTheAnchorColumn) {
    // Offsets count from column GRID_WIDTH - 1; rows are absolute.
    std::vector<UnitPosition> squad{{Units::SOLDIER, 0, 0}, {Units::MINIGUN, -3, 7}, {Units::SHOTGUN, -14, 2}};
    // With 15 columns the anchor is column 14: offset 0 gives 14, -3 gives 14 - 3 = 11 and -14
    // gives 0, while the rows 0, 7 and 2 pass through.
    EXPECT_EQ(SaveStrings::WriteEnemySquad(squad), "1-14-0;20-11-7;2-0-2");
    EXPECT_EQ(SaveStrings::EnemySquadCell({Units::SOLDIER, -3, 7}), (Vector2Int{11, 7}));
}

struct RelicCase {
    std::vector<R> relics;
    std::string text;
};

TEST_F(SaveStringsTest, RelicListsWriteAndReadBack) {
    const std::vector<RelicCase> cases = {
        {{}, ""},
        {{R::SOCIAL_BOUNDS, R::VENGENCE}, "9;12"},
        {{R::GUERILLA, R::BRAVOURE}, "51;50"},
        {{R::FLAK_JACKET, R::LEADERSHIP, R::PAINKILLERS, R::SHRED_AMMO}, "1;15;17;55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveStrings::WriteRelics(c.relics), c.text);
        int skipped = -1;
        EXPECT_EQ(SaveStrings::ParseRelics(c.text, "test", &skipped), c.relics);
        EXPECT_EQ(skipped, 0);
    }
}

// Writers refuse what readers would reject, so a save never holds an entry that cannot be read back.
TEST_F(SaveStringsTest, WritersLeaveOutWhatCannotBeReadBack) {
    std::vector<UnitPosition> roster{{Units::SOLDIER, 1, 1},
                                     {Units::SHOTGUN, -1, 3},   // "2--1-3" would be unreadable
                                     {Units::VOID, 2, 2},
                                     {static_cast<Units>(99), 2, 2},
                                     {Units::SOLDIER, 15, 0},
                                     {Units::SOLDIER, 3, 8},
                                     {Units::COMMANDO, 3, 7}};
    // Two of seven survive. VOID and 99 are no unit types, and column -1, column 15 and row 8 lie
    // off the board, while 3-7 is still inside, on the last row.
    std::string text = SaveStrings::WriteRoster(roster);
    EXPECT_EQ(text, "1-1-1;11-3-7");
    EXPECT_EQ(SaveStrings::ParseRoster(text, "test").size(), 2u);

    // The second FLAK_JACKET is a repeat, and 16, VOID and 56 are ids that ParseRelics refuses,
    // which leaves 1 and 49.
    EXPECT_EQ(SaveStrings::WriteRelics({R::FLAK_JACKET, static_cast<R>(16), R::VOID, R::FLAK_JACKET,
                                        static_cast<R>(56), R::PILLS}),
              "1;49");
    // A slot bar writes 0 for an unusable type where the other lists leave the entry out, because
    // dropping it would shift the slots after it.
    EXPECT_EQ(SaveStrings::WriteSlots({Units::SOLDIER, static_cast<Units>(-4), static_cast<Units>(32)}), "1;0;0");
}

// ---- Outside input ---------------------------------------------------------------------------------------

struct BadRoster {
    const char* text;
    std::vector<UnitPosition> kept;
    int skipped;
};

TEST_F(SaveStringsTest, BadRosterEntriesAreSkippedAndTheRestLoads) {
    const UnitPosition good{Units::SOLDIER, 2, 3};
    // One bad field costs the whole entry but not its neighbours. As '-' parts the fields, a minus
    // sign cannot belong to a number, and "1--1-1" does not read as column -1. 2147483647 fits
    // into 32 bits and fails only because it is off the board; 2147483648 does not fit at all.
    const std::vector<BadRoster> cases = {
        {"1-2-3;x-1-1", {good}, 1},
        {"1-2-3;1-a-1", {good}, 1},
        {"1-2-3;1-1-", {good}, 1},
        {"1-2-3;1--1-1", {good}, 1},                 // a "negative" column
        {"-1-2-3;1-2-3", {good}, 1},
        {"1-2-3;1-2", {good}, 1},                     // two fields
        {"1-2-3;1-2-3-4", {good}, 1},                 // four fields
        {"1-2-3;-", {good}, 1},
        {"1-2-3;0-1-1", {good}, 1},                   // VOID is no unit
        {"1-2-3;32-1-1", {good}, 1},                  // no such type
        {"1-2-3;99999999999-1-1", {good}, 1},         // beyond 32 bits
        {"1-2-3;1-2147483648-1", {good}, 1},
        {"1-2-3;1-15-0", {good}, 1},                  // off the board
        {"1-2-3;1-0-8", {good}, 1},
        {"1-2-3;1-2147483647-2147483647", {good}, 1},
        {"1-2-3; 1-2-3", {good}, 1},                  // blanks are not digits
        {"1-2-3;+1-2-3", {good}, 1},
        {"1-2-3;1.5-2-3", {good}, 1},
        {"1-2-3;1-2-3\n", {good}, 1},
        {";;1-2-3;;", {good}, 0},                      // empty pieces are no entries
        {"", {}, 0},
        {";", {}, 0},
        {"001-02-3", {good}, 0},                      // leading zeros still read as the number
        {"\xff\xfe-1-1;1-2-3", {good}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int skipped = -1;
        EXPECT_EQ(SaveStrings::ParseRoster(c.text, "PlayerTeam_1", &skipped), c.kept);
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST_F(SaveStringsTest, SoundEntriesOffTheBoardAreReportedByType) {
    // Only entries that are whole apart from their cell: the army must not lose them, nor gain broken ones.
    std::vector<UnitDescription::units> offBoard;
    // The count pointer may be null. The entries of types 2 and 7 are whole, and only their cells
    // are wrong, by column 15 and by row 8. The last three are broken in other ways: a letter for
    // the type, no such type, a missing row.
    auto kept = SaveStrings::ParseRoster("1-2-3;2-15-0;7-0-8;x-20-1;32-20-1;3-99-", "PlayerTeam_1", nullptr, &offBoard);
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(offBoard, (std::vector<UnitDescription::units>{static_cast<UnitDescription::units>(2),
                                                             static_cast<UnitDescription::units>(7)}));
}

TEST_F(SaveStringsTest, ASkippedEntryIsLoggedWithItsKey) {
    SaveStrings::ParseRoster("1-2-3;7-oops-1", "PlayerTeam_1");
    EXPECT_TRUE(engine::Log::Contains("PlayerTeam_1"));
    EXPECT_TRUE(engine::Log::Contains("7-oops-1"));
}

// Holds plain numbers, so that the slot and relic tests can share it.
struct BadList {
    const char* text;
    std::vector<int32_t> kept;
    int skipped;
};

TEST_F(SaveStringsTest, BadSlotEntriesAreSkippedAndTheRestLoads) {
    // A bad entry is left out, not turned into 0, so later slots move up: "1;x;2" gives two slots.
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. A 0 is a valid empty slot.
    const std::vector<BadList> cases = {
        {"1;x;2", {1, 2}, 1},
        {"1;-2;2", {1, 2}, 1},
        {"1;32;2", {1, 2}, 1},
        {"1;4294967297;2", {1, 2}, 1},
        {"1;;2;", {1, 2}, 0},
        {"0;0;1", {0, 0, 1}, 0},
        {"1-2-3", {}, 1},
        {"abc", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int skipped = -1;
        auto slots = SaveStrings::ParseSlots(c.text, "PlayerUnitSlots", &skipped);
        std::vector<int32_t> numbers;
        for (auto t : slots) numbers.push_back(static_cast<int32_t>(t));
        EXPECT_EQ(numbers, c.kept);
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST_F(SaveStringsTest, BadRelicEntriesAreSkippedAndEachRelicCountsOnce) {
    // A repeated relic is dropped without counting as skipped: in "9;x;12;12;12" only x counts.
    // Unlike in a slot bar, 0 is refused here.
    const std::vector<BadList> cases = {
        {"9;;12;9", {9, 12}, 0},
        {"9;16;12", {9, 12}, 1},   // 16 was retired
        {"0;9", {9}, 1},
        {"56;9", {9}, 1},
        {"9;-12", {9}, 1},
        {"9;x;12;12;12", {9, 12}, 1},
        {"99999999999999999999", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int skipped = -1;
        auto relics = SaveStrings::ParseRelics(c.text, "PlayerTeamRelics_1", &skipped);
        std::vector<int32_t> numbers;
        for (auto r : relics) numbers.push_back(static_cast<int32_t>(r));
        EXPECT_EQ(numbers, c.kept);
        EXPECT_EQ(skipped, c.skipped);
    }
}

// A long damaged save loads what it can and keeps the log short.
TEST_F(SaveStringsTest, AVeryLongStringLoadsAndLogsBriefly) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += (i % 2 == 0 ? "1-2-3;" : "garbage-entry;");
    text += std::string(100000, '9');
    int skipped = 0;
    auto roster = SaveStrings::ParseRoster(text, "PlayerTeam_1", &skipped);
    // Half of the 20000 pieces are good. The other 10000 are bad and so is the closing run of
    // digits, which makes 10001. The log sums up 9993 of them, 8 fewer, and its last line stays
    // under 200 characters although the last entry has 100000.
    EXPECT_EQ(roster.size(), 10000u);
    EXPECT_EQ(skipped, 10001);
    EXPECT_TRUE(engine::Log::Contains("9993 more bad entries skipped"));
    EXPECT_LT(engine::Log::LastLine().size(), 200u);

    // Empty pieces are no entries, however many there are, so half a million separators leave one
    // slot.
    std::string slots(500000, ';');
    slots += "1";
    EXPECT_EQ(SaveStrings::ParseSlots(slots, "PlayerUnitSlots").size(), 1u);
}

TEST_F(SaveStringsTest, NumbersAreDigitsWithinThirtyTwoBits) {
    // The largest accepted value is 2^31 - 1; one more gives nullopt instead of wrapping. Empty
    // text is nullopt as well, not 0, so a missing field cannot pass for column 0.
    EXPECT_EQ(SaveStrings::ParseNumber("0"), 0);
    EXPECT_EQ(SaveStrings::ParseNumber("2147483647"), 2147483647);
    EXPECT_EQ(SaveStrings::ParseNumber("2147483648"), std::nullopt);
    EXPECT_EQ(SaveStrings::ParseNumber(""), std::nullopt);
    EXPECT_EQ(SaveStrings::ParseNumber("-1"), std::nullopt);
    EXPECT_EQ(SaveStrings::ParseNumber("1 "), std::nullopt);
    EXPECT_EQ(SaveStrings::ParseNumber("0x10"), std::nullopt);
}

}  // namespace
