// A sandbox setup is a file from outside. Whatever its bytes: reading it never crashes; a refusal is one line
// naming a field; an accepted setup holds only what a battle can run and reads back the same when written
// out again; and a short battle played from it ends with a log that accounts for every unit it placed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/sandbox/BattleSandbox.h"
#include "app/sandbox/SandboxSetup.h"
#include "effects/Relic.h"
#include "battle/GridManager.h"
#include "behaviours/UnitTemplates.h"
#include "platform/Log.h"

namespace {

using nlohmann::json;

// Battles are slow next to parsing: only small ones, a few turns each.
constexpr size_t MAX_PLAYED_UNITS = 12;
// Typed like the setup's own turn limit, because std::min in PlayShort takes two values of one
// type.
constexpr int32_t MAX_PLAYED_TURNS = 3;

// Aborts instead of throwing, so no catch can swallow a broken rule and the fuzzer keeps the input
// as a crash. It also works in builds where assert is compiled out.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Builds the text that CheckAccepted feeds back to Parse, so its keys must be the ones Parse
// reads. A field added to the setup has to be added here and to the comparison in CheckAccepted,
// or its loss in the round trip goes unnoticed.
json Written(const SandboxSetup& s) {
    json out = {{"day", s.day},         {"promotion", s.promotion}, {"seed", s.seed},
                {"money", s.money},     {"squadSizeUpgrades", s.squadSizeUpgrades},
                {"mapNodeType", s.mapNodeType}, {"maxTurns", s.maxTurns}};
    // Written only when set: an absent health must stay absent, since the round trip tells "not
    // given" from 0.
    if (s.generalHealth) out["generalHealth"] = *s.generalHealth;
    out["relics"] = json::array();
    for (auto r : s.relics) out["relics"].push_back(static_cast<int32_t>(r));
    for (const char* side : {"allies", "enemies"}) {
        json army = json::array();
        // The first letter picks the army: "allies" starts with 'a', "enemies" does not. The same
        // string is the key the army is stored under.
        for (const auto& u : side[0] == 'a' ? s.allies : s.enemies) {
            json j = {{"type", std::string(UnitDescription::GetTypeName(u.type))}, {"x", u.cell.x}, {"y", u.cell.y}};
            if (u.health) j["health"] = *u.health;
            army.push_back(j);
        }
        out[side] = army;
    }
    return out;
}

// Compares entry by entry, so the same units in another order count as different. Order matters
// because PlayShort expects ids in placement order. An unset health differs from every set one.
bool SameUnits(const std::vector<SandboxUnit>& a, const std::vector<SandboxUnit>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || !(a[i].cell == b[i].cell) || a[i].health != b[i].health) return false;
    return true;
}

// Tests the rules a battle relies on first, then the round trip, so a value out of range is
// reported by its own rule and not as a difference in the written text.
void CheckAccepted(const SandboxSetup& s) {
    Check(s.day >= 1, "day from 1");
    Check(s.promotion >= 0 && s.promotion <= 5, "promotion 0 to 5");
    Check(s.maxTurns >= 1 && s.maxTurns <= SandboxSetup::MAX_TURNS_LIMIT, "turn limit in range");
    Check(s.money >= 0 && s.squadSizeUpgrades >= 0, "no negative run figures");
    Check(!s.generalHealth || *s.generalHealth >= 0, "general health not negative");
    Check(SandboxSetup::IsMapNodeType(s.mapNodeType), "a battle node type");
    std::set<int32_t> relics;
    for (auto r : s.relics) {
        Check(Relic::IsValidId(static_cast<int32_t>(r)), "relic id valid");
        // insert().second is false when the id is already in the set, so a relic listed twice
        // stops here.
        Check(relics.insert(static_cast<int32_t>(r)).second, "each relic once");
    }
    // One set for both armies: an ally on (2, 3) and an enemy on (2, 3) break the rule just as two
    // allies there would.
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const auto* army : {&s.allies, &s.enemies})
        for (const auto& u : *army) {
            Check(HasBehaviour(u.type), "only types that can fight");
            Check(GridManager::InGrid(u.cell), "cells on the board");
            Check(cells.insert({u.cell.x, u.cell.y}).second, "one unit per cell");
            Check(!u.health || *u.health >= 1, "a unit's health from 1");
        }

    std::string error;
    auto again = SandboxSetup::Parse(Written(s).dump(), error);
    // Has to come before the comparison below, which dereferences the result.
    Check(again.has_value(), "what was accepted, written out, is accepted again");
    Check(again->day == s.day && again->promotion == s.promotion && again->seed == s.seed &&
              again->generalHealth == s.generalHealth && again->money == s.money &&
              again->squadSizeUpgrades == s.squadSizeUpgrades && again->relics == s.relics &&
              again->mapNodeType == s.mapNodeType && again->maxTurns == s.maxTurns &&
              SameUnits(again->allies, s.allies) && SameUnits(again->enemies, s.enemies),
          "round trip keeps the setup");
}

// Takes the setup by value because it lowers the turn limit for itself. Twelve units in both
// armies together are still played; thirteen are skipped without a check.
void PlayShort(SandboxSetup s) {
    if (s.allies.size() + s.enemies.size() > MAX_PLAYED_UNITS) return;
    // Only ever lowers the limit: 50 becomes 3, while 2 stays 2. The checks on the turns below use
    // this lowered figure.
    s.maxTurns = std::min(s.maxTurns, MAX_PLAYED_TURNS);
    SandboxOptions options;
    options.quiet = true;
    SandboxFailure failure;
    auto doc = BattleSandbox::Run(s, options, failure);
    if (!doc) {
        // Parse has already accepted the setup, so one reason to refuse is left. rfind from
        // position 0 tests for a prefix: the message must begin with the field's name, not just
        // contain it.
        Check(failure.kind == SandboxFailure::Kind::Setup && failure.message.rfind("generalHealth: ", 0) == 0,
              "a battle refused only for its general's health");
        return;
    }
    const json& start = (*doc)["start"]["units"];
    Check(start.size() == s.allies.size() + s.enemies.size(), "every placed unit is on the starting board");
    // Ids count from 1 while the array counts from 0: the unit at index 0 has id 1. The allies and
    // enemies share this single numbering.
    for (size_t i = 0; i < start.size(); ++i) Check(start[i]["id"] == i + 1, "units numbered in placement order");
    const json& turns = (*doc)["turns"];
    Check(turns.size() <= static_cast<size_t>(s.maxTurns), "no more turns than allowed");
    const json& r = (*doc)["result"];
    // The conversion throws if the outcome is not a string. Nothing here catches it, so that also
    // ends as a crash.
    std::string outcome = r["outcome"];
    Check(outcome == "won" || outcome == "lost" || outcome == "unfinished", "a known outcome");
    // A battle may be won or lost after any number of turns. An unfinished one must have used them
    // all, 3 of 3 for example, or have recorded no turn.
    Check(outcome != "unfinished" || turns.size() == static_cast<size_t>(s.maxTurns) || turns.empty(),
          "unfinished only at the turn limit");
    Check(r["generalHealth"].get<int>() >= 0, "general health not negative");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

// Empty input is not skipped: it goes to Parse like any other text and must be refused with a
// proper message or pass every check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto setup = SandboxSetup::Parse(text, error);
    if (!setup) {
        Check(!error.empty(), "a refusal says why");
        Check(error.find('\n') == std::string::npos, "a refusal is one line");
        size_t colon = error.find(": ");
        // Both halves are needed: npos is itself greater than 0, and a message starting with ": "
        // has a separator but no field before it. "day: ..." passes with the colon at 3.
        Check(colon != std::string::npos && colon > 0, "a refusal names its field");
        return 0;
    }
    // Before the battle, so that a bad value is reported as the rule it breaks and not as a crash
    // somewhere inside the run.
    CheckAccepted(*setup);
    PlayShort(*setup);
    return 0;
}
