// Save strings come back from the preference store, i.e. from outside: whatever the bytes, parsing must not
// crash, everything kept must be valid, and what is written from it must read back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battle/GridManager.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/SaveStrings.h"
#include "effects/Relic.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace {

// Prints the broken rule and aborts, which the fuzzer records as a crash together with the input
// that caused it.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Arbitrary text may lose entries in the first parse, so the round trip starts from what was kept,
// not from the text itself.
void Slots(std::string_view text) {
    auto slots = SaveStrings::ParseSlots(text, "fuzz");
    for (auto t : slots) {
        auto n = static_cast<int32_t>(t);
        // 0 is accepted beside the unit types here, while a roster entry must name a real type.
        Check(n == 0 || SaveStrings::IsUnitType(n), "slot type in range");
    }
    std::string written = SaveStrings::WriteSlots(slots);
    // Starts at -1 so that the test for 0 also proves the parser set it. Text the writer produced
    // must be read without skipping an entry.
    int skipped = -1;
    Check(SaveStrings::ParseSlots(written, "fuzz", &skipped) == slots && skipped == 0, "slots round trip");
}

// The cell is checked as well as the type, since the split below works on the roster as parsed.
void Roster(std::string_view text) {
    auto roster = SaveStrings::ParseRoster(text, "fuzz");
    for (const auto& p : roster) {
        Check(SaveStrings::IsUnitType(static_cast<int32_t>(p.type)), "roster type in range");
        Check(GridManager::InGrid({p.xOffset, p.yOffset}), "roster cell on the board");
    }
    std::string written = SaveStrings::WriteRoster(roster);
    int skipped = -1;
    Check(SaveStrings::ParseRoster(written, "fuzz", &skipped) == roster && skipped == 0, "roster round trip");
    // Every ally that cannot stand goes back to the bar; nothing vanishes.
    PlacementSplit split = PlacementRestore::Split(roster, 1, 4, {});
    // With five entries, three placeable and two sent to the slots add up; a unit lost or listed
    // twice changes the sum.
    Check(split.placeable.size() + split.toSlots.size() == roster.size() && split.dropped == 0, "restore keeps the army");
}

void Relics(std::string_view text) {
    auto relics = SaveStrings::ParseRelics(text, "fuzz");
    for (auto id : relics) Check(Relic::IsValidId(static_cast<int32_t>(id)), "relic id valid");
    std::string written = SaveStrings::WriteRelics(relics);
    int skipped = -1;
    Check(SaveStrings::ParseRelics(written, "fuzz", &skipped) == relics && skipped == 0, "relics round trip");
}

// The store path: the roster questions and the upgrade read the same string.
void Stored(std::string_view text) {
    // Overwrites the same key on each call, so what an earlier input stored or upgraded does not
    // carry over.
    engine::PlayerPrefs::SetString("PlayerTeam_1", std::string(text));
    auto roster = PlayerTeamSave::LoadFromFile(1);
    auto recap = PlayerTeamSave::GetArmyRecap(1);
    size_t counted = 0;
    // The recap holds a count for each type: two soldiers and one medic add up to 3, the size of
    // the roster.
    for (auto& [type, n] : recap) counted += static_cast<size_t>(n);
    Check(counted == roster.size(), "recap counts the roster");
    // Asked before the upgrade, which rewrites the stored roster: turning the only soldier into a
    // commando would change the answer.
    bool hadSoldier = PlayerTeamSave::HasUnitTypeInArmy(1, UnitDescription::units::SOLDIER);
    Check(PlayerTeamSave::TryUpgradeUnit(1, UnitDescription::units::SOLDIER, UnitDescription::units::COMMANDO) ==
              hadSoldier,
          "upgrade finds the soldier");
    Check(PlayerTeamSave::LoadFromFile(1).size() == roster.size(), "upgrade keeps every entry");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

// The first byte picks the parser and the rest is its text: a first byte of 5 gives 5 % 4 = 1, the
// roster. A single byte tests that parser on empty text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: Slots(text); break;
        case 1: Roster(text); break;
        case 2: Relics(text); break;
        default: Stored(text); break;
    }
    return 0;
}
