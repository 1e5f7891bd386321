/*
 * Checks how relic records are loaded, looked up and shown. Relic keeps its catalogue in static
 * state and no test calls a loader: after a Reset, the first lookup reads the file. The first
 * tests use the packaged catalogue for identifiers, texts, formations, bar slots and the line of
 * unlocked unit types. The last two write a catalogue of their own before any lookup, then check
 * which records survive and what is logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <unistd.h>

#include "battle/UnitDescription.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "meta/AchievementManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/StoreFixture.h"

namespace fs = std::filesystem;
using RID = Relic::ID;
using Units = UnitDescription::units;

namespace {

class RelicCatalogTest : public support::StoreFixture {
protected:
    // Dropping the catalogue here makes the test's first lookup load it again, so a catalogue
    // written by an earlier test cannot show through.
    void SetUp() override {
        StoreFixture::SetUp();
        Relic::Reset();
    }
    // Resets before the base fixture is torn down, so records loaded from a test's own file do not
    // outlive it.
    void TearDown() override {
        Relic::Reset();
        StoreFixture::TearDown();
    }
};

// Identifiers 1 to 55 without 16 make 54 records. 16 is a gap inside the range, so code that walks
// the identifiers must expect a null there.
TEST_F(RelicCatalogTest, EveryIdentifierFromOneToFiftyFiveButSixteenHasARecord) {
    // Lower-case letters and digits in groups joined by single hyphens. regex_match needs the
    // whole path to fit: UI/relics/shred-ammo passes, while a doubled or trailing hyphen, a
    // capital or a file extension fails.
    const std::regex iconPath("UI/relics/[a-z0-9]+(-[a-z0-9]+)*");
    std::set<std::string> names;
    for (int32_t i = 1; i <= 55; ++i) {
        const Relic* relic = Relic::GetRelic(i);
        if (i == 16) {
            EXPECT_EQ(relic, nullptr);
            continue;
        }
        ASSERT_NE(relic, nullptr) << i;
        EXPECT_EQ(static_cast<int32_t>(relic->id), i);
        EXPECT_FALSE(relic->name.empty()) << i;
        EXPECT_FALSE(relic->description.empty()) << i;
        EXPECT_TRUE(std::regex_match(relic->spritePath, iconPath)) << i << ": " << relic->spritePath;
        ASSERT_NE(relic->sprite, nullptr) << i;
        EXPECT_EQ(relic->sprite->path, relic->spritePath);
        EXPECT_FALSE(relic->units.empty()) << i;
        EXPECT_NE(Relic::GetIdName(relic->id), "UNKNOWN") << i;
        names.insert(relic->name);
    }
    EXPECT_EQ(names.size(), 54u);  // titles are distinct
    EXPECT_EQ(Relic::GetAll().size(), 54u);
    // Zero, the gap, one past the end, a negative and a far value all give null instead of
    // failing.
    for (int32_t bad : {0, 16, 56, -1, 1000}) EXPECT_EQ(Relic::GetRelic(bad), nullptr) << bad;
}

// Titles, identifiers and icon paths are separate data and cannot be derived from one another:
// VENGENCE has the title VENGEANCE, but its icon path follows the identifier. Units are compared
// as a vector, so their order counts too.
TEST_F(RelicCatalogTest, RecordsCarryTheirTextsAndUnitOrder) {
    const Relic* shred = Relic::GetRelic(RID::SHRED_AMMO);
    ASSERT_NE(shred, nullptr);
    EXPECT_EQ(shred->name, "SHREDDING AMMO");
    EXPECT_EQ(shred->description, "+1 DMG to unarmored targets.");
    EXPECT_EQ(shred->spritePath, "UI/relics/shred-ammo");

    const Relic* vengeance = Relic::GetRelic(RID::VENGENCE);
    ASSERT_NE(vengeance, nullptr);
    EXPECT_EQ(vengeance->name, "VENGEANCE");
    EXPECT_EQ(vengeance->spritePath, "UI/relics/vengence");
    EXPECT_EQ(vengeance->units,
              (std::vector<Units>{Units::SOLDIER, Units::COMMANDO, Units::MEDIC, Units::RIOTSHIELD}));

    const Relic* buckshot = Relic::GetRelic(RID::BUCKSHOT_MK2);
    ASSERT_NE(buckshot, nullptr);
    EXPECT_EQ(buckshot->name, "BUCKSHOT Mk. II");
    EXPECT_TRUE(buckshot->IsShownFor(Units::FLAK));
    EXPECT_FALSE(buckshot->IsShownFor(Units::SOLDIER));
}

TEST_F(RelicCatalogTest, FormationsHighlightTheCellsOfTheirEffects) {
    // Formations are compared as vectors, so this order of the four side cells is part of the
    // check.
    const std::vector<Vector2Int> orthogonal{{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    EXPECT_EQ(Relic::GetRelic(RID::REPAIRS)->formation, (std::vector<Vector2Int>{{-1, 0}}));
    EXPECT_EQ(Relic::GetRelic(RID::SOCIAL_BOUNDS)->formation, orthogonal);
    EXPECT_EQ(Relic::GetRelic(RID::GHOST)->formation, orthogonal);
    EXPECT_EQ(Relic::GetRelic(RID::LONE_WOLF)->formation, orthogonal);
    // The eight neighbours in their fixed order, mirrored toward the back.
    EXPECT_EQ(Relic::GetRelic(RID::LEADERSHIP)->formation,
              (std::vector<Vector2Int>{{-1, 0}, {-1, -1}, {-1, 1}, {0, 1}, {0, -1}, {1, 0}, {1, -1}, {1, 1}}));
    // Exactly the five relics named above have a formation; giving one to another relic means
    // changing this count.
    int withFormation = 0;
    for (const Relic* r : Relic::GetAll())
        if (!r->formation.empty()) ++withFormation;
    EXPECT_EQ(withFormation, 5);
}

// The bar has at least twelve slots: held relics come first in the given order and null fills the
// rest.
TEST_F(RelicCatalogTest, BarShowsHeldRelicsInOrderThenEmptySlots) {
    auto slots = Relic::GetBarSlots({RID::GHOST, RID::LONE_WOLF, RID::PILLS});
    ASSERT_EQ(slots.size(), 12u);
    EXPECT_EQ(slots[0]->id, RID::GHOST);
    EXPECT_EQ(slots[1]->id, RID::LONE_WOLF);
    EXPECT_EQ(slots[2]->id, RID::PILLS);
    for (size_t i = 3; i < slots.size(); ++i) EXPECT_EQ(slots[i], nullptr) << i;

    std::vector<RID> thirteen;
    for (int32_t i = 1; i <= 14; ++i)
        if (i != 16) thirteen.push_back(static_cast<RID>(i));
    // Thirteen relics are one more than the twelve slots. The bar has to grow instead of dropping
    // the last one, and then holds no empty slot.
    thirteen.resize(13);
    auto full = Relic::GetBarSlots(thirteen);
    ASSERT_EQ(full.size(), 13u);
    for (const Relic* r : full) EXPECT_NE(r, nullptr);

    // An identifier without a record (an old save) gets no slot.
    auto skipped = Relic::GetBarSlots({static_cast<RID>(16), RID::REAPER});
    // The identifier without a record leaves no hole: REAPER moves up to the first slot.
    EXPECT_EQ(skipped[0]->id, RID::REAPER);
    EXPECT_EQ(skipped[1], nullptr);
}

// Locked unit types stay out of the line until their unlock was announced.
TEST_F(RelicCatalogTest, SubdescriptionNamesTheUnlockedTypesOnly) {
    // The expected line is built from unit descriptions, so without their file there is nothing to
    // compare with.
    if (!engine::Resources::Resolve(UnitDescription::CONFIG_PATH, {".json"})) GTEST_SKIP() << "no unit catalogue yet";
    auto& achievements = AchievementManager::GetInstance();
    achievements.ResetSession();
    const Relic* relic = Relic::GetRelic(RID::SOCIAL_BOUNDS);
    ASSERT_NE(relic, nullptr);

    // Builds the expected line anew on each call, from the achievements as they stand at that
    // moment. Names follow the order of the relic's units, joined by slashes and followed by "
    // upgrade". A type without an achievement is always named; one whose achievement is not
    // unlocked is left out.
    auto expected = [&] {
        std::string text;
        for (Units type : relic->units) {
            const UnitDescription& unit = UnitDescription::GetUnitDescription(type);
            if (unit.achievement && !achievements.IsUnlocked(static_cast<AchievementManager::ID>(*unit.achievement)))
                continue;
            text += (text.empty() ? "" : "/") + unit.name;
        }
        return text + " upgrade";
    };
    const UnitDescription& machinegun = UnitDescription::GetUnitDescription(Units::MACHINEGUN);
    // Must stop the test when there is no achievement, since the next line dereferences it.
    ASSERT_TRUE(machinegun.achievement.has_value()) << "the machine gun is unlocked by an achievement";
    auto unlock = static_cast<AchievementManager::ID>(*machinegun.achievement);

    std::string locked = relic->GetSubdescription();
    EXPECT_EQ(locked, expected());
    EXPECT_EQ(locked.find(machinegun.name), std::string::npos);
    EXPECT_TRUE(locked.ends_with(" upgrade"));

    // Completing the achievement is not enough: the line stays the same until ProcessUnlock has
    // run. This is why the text is compared with the earlier one first and with a new expectation
    // afterwards.
    achievements.SetProgress(unlock, 1000);
    EXPECT_EQ(relic->GetSubdescription(), locked);  // completed, but not announced yet
    achievements.GetAchievement(unlock)->ProcessUnlock();
    std::string open = relic->GetSubdescription();
    EXPECT_EQ(open, expected());
    // The slash in front shows that the machine gun joins at least one other type and comes last
    // in the line.
    EXPECT_TRUE(open.ends_with("/" + machinegun.name + " upgrade"));
}

class RelicCatalogFileTest : public RelicCatalogTest {
protected:
    // Call this before the first lookup: SetUp has dropped the catalogue, and the next lookup
    // reads this text. The log is cleared so that the checks see only lines written from here on.
    void UseCatalog(const std::string& text) {
        WriteAsset("Config/relics.json", text);
        engine::Log::ClearMemory();
    }
};

// The text breaks off inside the first record, so nothing is kept, not even a part. Callers get
// null and empty results instead of an exception, and the bar still has its twelve slots.
TEST_F(RelicCatalogFileTest, BrokenFileLeavesAnEmptyCatalogAndALogLine) {
    UseCatalog("{ \"relics\": [ {\"id\": 1, ");
    // This lookup triggers the load, so it must come before the log is checked.
    EXPECT_EQ(Relic::GetRelic(RID::FLAK_JACKET), nullptr);
    EXPECT_TRUE(Relic::GetAll().empty());
    EXPECT_TRUE(engine::Log::Contains("Relic catalogue unavailable"));
    EXPECT_EQ(Relic::GetBarSlots({RID::FLAK_JACKET}).size(), 12u);
}

// One fault per rejected record is enough to lose it: an identifier without a relic, a key naming
// another relic, an unknown unit, a description that is a number, a formation cell with one
// coordinate, a repeated identifier, an entry that is no object. The key may be left out, as
// record 6 shows.
TEST_F(RelicCatalogFileTest, MalformedRecordsAreSkippedAndTheRestLoads) {
    UseCatalog(R"({"relics": [
        {"id": 1, "key": "FLAK_JACKET", "name": "A", "description": "a", "icon": "UI/relics/flak-jacket", "units": ["SOLDIER"]},
        {"id": 16, "name": "B", "description": "b", "icon": "UI/relics/x", "units": ["SOLDIER"]},
        {"id": 2, "key": "LAST_STAND", "name": "C", "description": "c", "icon": "UI/relics/c", "units": ["SOLDIER"]},
        {"id": 3, "name": "D", "description": "d", "icon": "UI/relics/d", "units": ["NOT_A_UNIT"]},
        {"id": 4, "name": "E", "description": 5, "icon": "UI/relics/e", "units": []},
        {"id": 5, "name": "F", "description": "f", "icon": "UI/relics/f", "units": ["HELICOPTER"], "formation": [[1]]},
        {"id": 1, "name": "G", "description": "g", "icon": "UI/relics/g", "units": ["SOLDIER"]},
        "not a record",
        {"id": 6, "name": "H", "description": "h", "icon": "UI/relics/h", "units": ["MORTAR"], "formation": [[1, -1]]}
    ]})");
    ASSERT_NE(Relic::GetRelic(RID::FLAK_JACKET), nullptr);
    EXPECT_EQ(Relic::GetRelic(RID::FLAK_JACKET)->name, "A");  // the first of two records with one id wins
    EXPECT_EQ(Relic::GetRelic(RID::EXPLOSIVE_SHELLS), nullptr);  // its key names another relic
    EXPECT_EQ(Relic::GetRelic(RID::LAST_STAND), nullptr);
    EXPECT_EQ(Relic::GetRelic(RID::EXPLOSIVE_POWDER), nullptr);
    EXPECT_EQ(Relic::GetRelic(RID::EXTRA_AMMO), nullptr);
    ASSERT_NE(Relic::GetRelic(RID::RANGE_FINDER), nullptr);
    EXPECT_EQ(Relic::GetRelic(RID::RANGE_FINDER)->formation, (std::vector<Vector2Int>{{1, -1}}));
    // Records 1 and 6 are the two that remain.
    EXPECT_EQ(Relic::GetAll().size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("skipped"));
}

}  // namespace
