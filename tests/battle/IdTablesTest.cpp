// The identifier tables: every id once, in increasing order, with its own name, and the names the catalogues
// hand out come from them.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battle/UnitDescription.h"
#include "battle/UnitType.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "effects/StatusEffect.h"
#include "effects/StatusKind.h"
#include "meta/AchievementId.h"
#include "presentation/SoundId.h"

namespace {

// Checks one id-to-name table row by row in a single pass. The previous value starts at -1, so the
// first id must be 0 or more and each later one strictly larger. Gaps pass: ids 15 then 17 are
// accepted, 15 then 15 are not.
template <class Table>
void ExpectWellFormed(const Table& table, const char* what) {
    // Adds the table's label to each failure, since the same checks run for several tables.
    SCOPED_TRACE(what);
    std::set<std::string_view> names;
    long previous = -1;
    for (const auto& [id, name] : table) {
        const long value = static_cast<long>(id);
        EXPECT_GT(value, previous) << name << " out of order";
        previous = value;
        EXPECT_TRUE(names.insert(name).second) << name << " named twice";
        EXPECT_FALSE(name.empty());
        // UNKNOWN is what a lookup returns for a number with no row, so a row with that name could
        // not be told from a miss.
        EXPECT_NE(name, "UNKNOWN");
    }
}

TEST(IdTablesTest, EveryTableNamesEachIdOnceInOrder) {
    ExpectWellFormed(kUnitTypeNames, "unit types");
    ExpectWellFormed(kRelicIdNames, "relics");
    ExpectWellFormed(kStatusKindNames, "status kinds");
    ExpectWellFormed(kSoundIdNames, "sounds");
    ExpectWellFormed(kAchievementIdNames, "achievements");
    // Gaps pass the order check, so a forgotten row shows up here, as a size that no longer
    // matches the enum's count.
    EXPECT_EQ(kUnitTypeNames.size(), static_cast<size_t>(UnitDescription::UNIT_TYPE_COUNT) + 1);  // VOID too
    EXPECT_EQ(kRelicIdNames.size(), static_cast<size_t>(Relic::RELIC_COUNT) + 1);
    EXPECT_EQ(kStatusKindNames.size(), static_cast<size_t>(StatusEffect::EFFECT_COUNT));
}

TEST(IdTablesTest, NamesComeFromTheTablesAndUnknownNumbersSaySo) {
    EXPECT_EQ(UnitDescription::GetTypeName(UnitType::TRENCHSAMURAI), "TRENCHSAMURAI");
    EXPECT_EQ(Relic::GetIdName(RelicId::VENGENCE), "VENGENCE");
    EXPECT_EQ(StatusEffect::GetName(StatusKind::HOLD), "HOLD");
    EXPECT_EQ(SoundIdName(SoundId::MECHTROOPER), "MECHTROOPER");
    EXPECT_EQ(AchievementIdName(AchievementId::MORALE), "MORALE");
    // The retired relic number and numbers past the ends have no name.
    EXPECT_EQ(Relic::GetIdName(static_cast<RelicId>(16)), "UNKNOWN");
    EXPECT_EQ(UnitDescription::GetTypeName(static_cast<UnitType>(32)), "UNKNOWN");
    // A number below the first id must fall back as well, not just one beyond the last.
    EXPECT_EQ(StatusEffect::GetName(static_cast<StatusKind>(-1)), "UNKNOWN");
}

}  // namespace
