/*
 * Checks the path from squad JSON to enemy units standing on the board. The shipped files are
 * loaded and measured first; small hand-written files then go through an overlay folder to pin
 * error messages, bounds and truncation; last, an IAPlayer built for a given day picks squads and
 * spawns them relative to the anchor cell. The steps share global state, namely the stored day and
 * boss, the prefab registry and the random seed. So a test stores day and boss before it
 * constructs the builder, and seeds right before it draws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/GridManager.h"
#include "battle/IAPlayer.h"
#include "battle/SquadFile.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerRunData.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "support/BattleFixture.h"
#include "support/StoreFixture.h"
#include "support/TestUnits.h"

namespace fs = std::filesystem;
using Units = UnitDescription::units;

namespace {

// Measures strength as the sum of the units' description costs. A type listed twice counts twice,
// and an empty squad costs 0.
int SquadCost(const EnemySquad& squad) {
    int cost = 0;
    for (const auto& u : squad.units) cost += UnitDescription::GetUnitDescription(u.type).cost;
    return cost;
}

bool Holds(const EnemySquad& squad, Units type) {
    for (const auto& u : squad.units)
        if (u.type == type) return true;
    return false;
}

// ---- The shipped squad files ---------------------------------------------------------------------------

class ShippedSquadsTest : public support::StoreFixture {};

TEST_F(ShippedSquadsTest, OrdinarySquadsCoverTheCampaignWithTheTypesBeingBuilt) {
    auto squads = SquadFile::Load(SquadFile::FULL_SQUADS);
    // Throws when some day has no eligible squad, so silence here means the shipped bounds leave
    // no gap.
    EXPECT_NO_THROW(SquadFile::CheckDayCoverage(squads, SquadFile::FULL_SQUADS));
    const std::set<Units> allowed{Units::SOLDIER, Units::COMMANDO, Units::MACHINEGUN, Units::MINIGUN, Units::SHOTGUN};
    for (size_t i = 0; i < squads.size(); ++i) {
        SCOPED_TRACE("squad " + std::to_string(i));
        EXPECT_FALSE(squads[i].units.empty());
        // count gives 0 for a type outside the set, which fails the expectation and prints the
        // type's name.
        for (const auto& u : squads[i].units) EXPECT_TRUE(allowed.count(u.type)) << UnitDescription::GetTypeName(u.type);
    }
}

// The enemy's strength grows with the day through the squads alone: a week later every squad on offer
// outweighs every squad of the earlier day, and the average never drops.
TEST_F(ShippedSquadsTest, StrengthGrowsWithTheDay) {
    auto squads = SquadFile::Load(SquadFile::FULL_SQUADS);
    std::map<int, std::pair<int, int>> range;  // day -> (weakest, strongest)
    std::map<int, double> average;
    for (int day = 1; day <= 28; ++day) {
        // lo starts at 2^30, far above a squad's cost, and hi at 0, so the first eligible squad
        // replaces both.
        int lo = 1 << 30, hi = 0, sum = 0, n = 0;
        for (const auto& s : squads) {
            if (!s.IsEligible(day)) continue;
            int c = SquadCost(s);
            lo = std::min(lo, c);
            hi = std::max(hi, c);
            sum += c;
            ++n;
        }
        // An assertion rather than an expectation, because the average below divides by n and the
        // range would keep its start values.
        ASSERT_GT(n, 0) << "day " << day;
        range[day] = {lo, hi};
        // The cast comes before the division to keep the fraction: a sum of 7 over 2 squads gives
        // 3.5, not 3. Whole-number averages could hide a small drop from one day to the next.
        average[day] = static_cast<double>(sum) / n;
    }
    for (int day = 2; day <= 28; ++day) EXPECT_GE(average[day], average[day - 1]) << "day " << day;
    // Compares the weakest squad of the later day with the strongest of the earlier one, strictly.
    // The last pair is day 21 against day 28.
    for (int day = 1; day + 7 <= 28; ++day) EXPECT_GT(range[day + 7].first, range[day].second) << "day " << day;
}

// Only the leader's presence is checked, so the escorts in these files can change without touching
// this test.
TEST_F(ShippedSquadsTest, SingleSquadFilesHoldTheirLeaders) {
    EXPECT_TRUE(Holds(SquadFile::LoadFirst(SquadFile::SAMURAI_SQUAD), Units::TRENCHSAMURAI));
    EXPECT_TRUE(Holds(SquadFile::LoadFirst(SquadFile::SPIDER_MECH_SQUAD), Units::SPIDERMECH));
    EXPECT_TRUE(Holds(SquadFile::LoadFirst(SquadFile::MECH_PROTOTYPE_SQUAD), Units::MECH));
}

// ---- Checking squad files --------------------------------------------------------------------------------

// Writes squad files into an overlay folder that shadows the packaged ones.
class SquadOverlayTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        dir = Overlay();
    }
    // Takes the bare file name: "full-squads" is written as "Config/full-squads.json".
    void Write(const std::string& name, const std::string& text) { WriteAsset("Config/" + name + ".json", text); }
    // Constructs the builder and returns the error it reports, or "" when it loads.
    std::string LoadError() {
        try {
            // The constructor itself reads the squad files, so a null team and grid are enough
            // here and nothing gets spawned. Only runtime_error is caught below; an exception of
            // another kind escapes and fails the test.
            IAPlayer ia(nullptr, nullptr, 1, 0);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    fs::path dir;
};

// One soldier squad that satisfies the coverage check alone: the lower bound is exclusive, so 0 to
// 28 covers days 1 to 28.
constexpr const char* COVERING = R"([{"minDifficulty": 0, "maxDifficulty": 28, "units": [{"type": 1, "xOffset": 0, "yOffset": 0}]}])";

// Puts a valid squad that covers the campaign in front of the one under test. An error about the
// second squad must therefore say "squad 1", counted from 0, and a missing day cannot be what is
// reported instead. The argument is the text of one JSON object, without a trailing comma.
std::string TwoSquads(const std::string& second) {
    return std::string(R"([{"minDifficulty": 0, "maxDifficulty": 28, "units": [{"type": 1, "xOffset": 0, "yOffset": 0}]}, )") +
           second + "]";
}

// The text replaces the whole content of the named file while the other three files stay valid, so
// an error has one possible source.
struct BadFile {
    const char* name;
    const char* file;
    std::string text;
    const char* expected;  // part of the message besides the file
};

TEST_F(SquadOverlayTest, ABrokenFileIsAPackagingErrorNamingFileAndSquad) {
    // The anchor is cell (14, 0) on a board of 15 by 8, so x offsets run from -14 to 0 and y
    // offsets from 0 to 7: -15 would land on column -1, and 8 on row 8. Offsets truncate before
    // the duplicate check, so (-2.7, 3.2) becomes (-2, 3) and collides with the first unit. In the
    // coverage case, 0 to 13 gives days 1 to 13 and 14 to 27 gives days 15 to 27, which leaves out
    // 14 and 28.
    const std::vector<BadFile> cases = {
        {"not json", "full-squads", "[{", "full-squads"},
        {"root not an array", "full-squads", R"({"units": []})", "not an array"},
        {"missing units", "full-squads", TwoSquads(R"({"minDifficulty": 0, "maxDifficulty": 1})"), "squad 1: missing \"units\""},
        {"missing bound", "full-squads", TwoSquads(R"({"minDifficulty": 0, "units": []})"), "squad 1: missing \"maxDifficulty\""},
        {"bound not a number", "full-squads", TwoSquads(R"({"minDifficulty": "0", "maxDifficulty": 1, "units": []})"),
         "squad 1: \"minDifficulty\" is not a number"},
        {"huge bound", "full-squads", TwoSquads(R"({"minDifficulty": 1e300, "maxDifficulty": 1, "units": []})"), "out of range"},
        {"missing type", "full-squads",
         TwoSquads(R"({"minDifficulty": 0, "maxDifficulty": 1, "units": [{"xOffset": 0, "yOffset": 0}]})"),
         "squad 1, unit 0: missing \"type\""},
        {"unknown type", "full-squads",
         TwoSquads(R"({"minDifficulty": 0, "maxDifficulty": 1, "units": [{"type": 32, "xOffset": 0, "yOffset": 0}]})"),
         "squad 1, unit 0: no unit type 32"},
        {"void type", "full-squads",
         TwoSquads(R"({"minDifficulty": 0, "maxDifficulty": 1, "units": [{"type": 0, "xOffset": 0, "yOffset": 0}]})"),
         "no unit type 0"},
        {"behind the anchor", "full-squads",
         TwoSquads(R"({"minDifficulty": 0, "maxDifficulty": 1, "units": [{"type": 1, "xOffset": 1, "yOffset": 0}]})"),
         "squad 1, unit 0: offset (1, 0) is off the board"},
        {"above the board", "full-squads",
         TwoSquads(R"({"minDifficulty": 0, "maxDifficulty": 1, "units": [{"type": 1, "xOffset": 0, "yOffset": 8}]})"),
         "off the board"},
        {"past the far edge", "full-squads",
         TwoSquads(R"({"minDifficulty": 0, "maxDifficulty": 1, "units": [{"type": 1, "xOffset": -15, "yOffset": 0}]})"),
         "off the board"},
        {"same cell twice", "full-squads",
         TwoSquads(R"({"minDifficulty": 0, "maxDifficulty": 1, "units": [{"type": 1, "xOffset": -2, "yOffset": 3},
                      {"type": 2, "xOffset": -2.7, "yOffset": 3.2}]})"),
         "squad 1, unit 1: offset (-2, 3) is taken by another unit of the squad"},
        {"a day without a squad", "full-squads",
         R"([{"minDifficulty": 0, "maxDifficulty": 13, "units": []}, {"minDifficulty": 14, "maxDifficulty": 27, "units": []}])",
         "no squad is eligible on day 14, 28"},
        {"empty boss file", "spider-mech-squad", "[]", "holds no squad"},
        {"broken boss squad", "mech-prototype-squad",
         R"([{"minDifficulty": 0, "maxDifficulty": 0, "units": [{"type": 21, "xOffset": 0, "yOffset": -1}]}])",
         "squad 0, unit 0"},
        {"broken samurai squad", "samurai-squad", R"([{"units": []}])", "squad 0: missing \"minDifficulty\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round restores all four files first, so the broken file of the previous case cannot
        // cause this case's error. The broken text has to be written after this loop, or it would
        // be overwritten.
        for (const char* f : {"full-squads", "samurai-squad", "spider-mech-squad", "mech-prototype-squad"})
            Write(f, COVERING);
        Write(c.file, c.text);
        std::string error = LoadError();
        // A file that loads without complaint yields "", in which find returns npos, so a missing
        // error fails here as well.
        EXPECT_NE(error.find(std::string("Config/") + c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(SquadOverlayTest, BoundsAreExclusiveBelowAndInclusiveAboveAndNumbersTruncate) {
    // Numbers are cut toward zero, not rounded or floored: the bounds 3.9 and 5.2 become 3 and 5,
    // which leaves days 4 and 5 eligible. Type 1.7 becomes 1, the soldier, and x offset -3.9
    // becomes -3, where flooring would give -4.
    auto squads = SquadFile::Parse(
        nlohmann::json::parse(R"([{"minDifficulty": 3.9, "maxDifficulty": 5.2, "units": [{"type": 1.7, "xOffset": -3.9, "yOffset": 7.5}]}])"),
        "test");
    ASSERT_EQ(squads.size(), 1u);
    const EnemySquad& s = squads[0];
    EXPECT_FALSE(s.IsEligible(3));
    EXPECT_TRUE(s.IsEligible(4));
    EXPECT_TRUE(s.IsEligible(5));
    EXPECT_FALSE(s.IsEligible(6));
    EXPECT_EQ(s.units[0], (UnitPosition{Units::SOLDIER, -3, 7}));
}

// ---- Choosing and placing ----------------------------------------------------------------------------------

class FormationTest : public battletest::BattleFixture {
protected:
    // Every type gets a test template the board can make.
    void SetUp() override {
        BattleFixture::SetUp();
        for (auto type : UnitDescription::GetKeys()) {
            std::string path = "Tests/Formation/" + std::to_string(static_cast<int>(type));
            // A path that is already registered is left alone. The factory captures the type by
            // value because it runs later, when the loop variable is gone.
            if (!engine::Prefabs::Exists(path))
                engine::Prefabs::Register(path, [type](engine::Transform* parent) {
                    auto* obj = engine::CreateObject("FormationUnit", parent);
                    obj->AddComponent<battletest::TestIdleUnit>()->unitType = static_cast<int>(type);
                    return obj;
                });
            // Points the grid at the test template for this type, so spawning a squad creates idle
            // units instead of the game's own.
            Grid().unitRefs[type] = path;
        }
    }
    // Stores the day and reads it back through the run, so the builder gets its day the way the
    // game would pass it. The boss is read here too, so a test that needs a certain boss must
    // store it before this call. The filter is replaced to admit every type; tests about skipping
    // set their own afterwards.
    IAPlayer MakeBuilder(int day) {
        PlayerRunData::SetDay(day);
        IAPlayer ia(Game().enemyTeam.get(), &Grid(), Game().Run().GetDay(), Game().Run().GetBoss());
        ia.canSpawn = [](Units) { return true; };
        return ia;
    }
    // Lists type and cell in the order of the team's list, so comparing the result also checks the
    // order of spawning.
    std::vector<std::pair<Units, Vector2Int>> Enemies() {
        std::vector<std::pair<Units, Vector2Int>> out;
        for (auto& u : Game().enemyTeam->units) out.emplace_back(u->GetUnitType(), u->GetGridPos());
        return out;
    }
};

TEST_F(FormationTest, TheChoiceIsAnEligibleSquadAndASeedRepeatsIt) {
    IAPlayer ia = MakeBuilder(4);
    // On day 4 the bounds 3 to 5 and 2 to 4 match, since the upper bound is inclusive. 0 to 3 ends
    // too early, and 4 to 9 starts after day 4 because the lower bound is exclusive.
    ia.fullSquads = {EnemySquad({{Units::SOLDIER, 0, 0}}, 3, 5), EnemySquad({{Units::SHOTGUN, 0, 0}}, 0, 3),
                     EnemySquad({{Units::COMMANDO, 0, 0}}, 2, 4), EnemySquad({{Units::MINIGUN, 0, 0}}, 4, 9)};
    // Reseeding at the start of each run makes the sequence repeatable. Sixty draws give both
    // eligible squads ample chance to turn up.
    auto draw = [&](uint64_t seed) {
        engine::Random::Seed(seed);
        std::vector<Units> picks;
        for (int i = 0; i < 60; ++i) picks.push_back(ia.PickEnemySquad().units[0].type);
        return picks;
    };
    auto first = draw(42);
    EXPECT_EQ(first, draw(42));
    std::set<Units> seen(first.begin(), first.end());
    // Set equality works both ways: no ineligible squad was drawn, and each eligible one was drawn
    // at least once.
    EXPECT_EQ(seen, (std::set<Units>{Units::SOLDIER, Units::COMMANDO}));
    EXPECT_TRUE(engine::Log::Contains("Picking squads for difficulty 4..."));
    EXPECT_TRUE(engine::Log::Contains("2 squads!"));

    // An explicit difficulty takes the place of the builder's own 4: 9 is the inclusive end of the
    // last squad. At 10 nothing matches, and the pick throws instead of returning an empty squad.
    EXPECT_EQ(ia.PickEnemySquad(9).units[0].type, Units::MINIGUN);
    EXPECT_THROW(ia.PickEnemySquad(10), std::runtime_error);
}

TEST_F(FormationTest, EveryDayOfTheShippedFilesGivesASquad) {
    IAPlayer ia = MakeBuilder(1);
    // The day passed in decides, not the day the builder was made for; its own difficulty stays 1
    // throughout.
    for (int day = 1; day <= 28; ++day) EXPECT_FALSE(ia.GetEligibleSquads(day).empty()) << "day " << day;
    EXPECT_EQ(ia.difficulty, 1);
    EXPECT_EQ(MakeBuilder(17).difficulty, 17);
}

TEST_F(FormationTest, TheFinalBossFollowsTheStoredBoss) {
    // Stored 0 selects the mech squad. The other values tried, including 7 and the negative -3,
    // select the spider mech, so an odd stored number still yields a boss.
    const std::vector<std::pair<int, Units>> cases = {{0, Units::MECH}, {1, Units::SPIDERMECH}, {7, Units::SPIDERMECH},
                                                      {-3, Units::SPIDERMECH}};
    for (auto [stored, leader] : cases) {
        SCOPED_TRACE(stored);
        PlayerRunData::SetBoss(stored);
        IAPlayer ia = MakeBuilder(28);
        EXPECT_TRUE(Holds(ia.GetFinalBossSquad(), leader));
    }
    EXPECT_TRUE(Holds(MakeBuilder(28).GetSamuraiSquad(), Units::TRENCHSAMURAI));
}

TEST_F(FormationTest, SquadsArePlacedFromTheAnchorSkippingTakenCells) {
    IAPlayer ia = MakeBuilder(5);
    // Occupies the cell the commando is headed for: 14 - 1 = 13 and 0 + 1 = 1. These sandbags
    // belong to team 1, so they do not show up in the enemy list.
    world->Add<battletest::TestIdleUnit>(Units::SANDBAGS, 1, {13, 1});
    // Five entries, three placed. The minigun lands on 14 - 3 = 11, row 7, and the machine gun on
    // 14 - 14 = 0, row 4. The shotgun finds the soldier already on (14, 0), and the commando finds
    // the sandbags. A taken cell drops that unit only, and the later ones are still placed.
    EnemySquad squad({{Units::SOLDIER, 0, 0}, {Units::MINIGUN, -3, 7}, {Units::SHOTGUN, 0, 0}, {Units::COMMANDO, -1, 1},
                      {Units::MACHINEGUN, -14, 4}},
                     0, 28);
    ia.SpawnSquad(squad, SquadFile::Anchor());
    EXPECT_EQ(Enemies(), (std::vector<std::pair<Units, Vector2Int>>{
                             {Units::SOLDIER, {14, 0}}, {Units::MINIGUN, {11, 7}}, {Units::MACHINEGUN, {0, 4}}}));
    for (auto& u : Game().enemyTeam->units) EXPECT_EQ(u->GetTeam(), -1);
}

TEST_F(FormationTest, TypesWithoutABehaviourAreSkippedWithALogLine) {
    IAPlayer ia = MakeBuilder(5);
    ia.canSpawn = [](Units t) { return t != Units::SPIDERMECH; };
    ia.SpawnSquad(ia.spiderMechSquad, SquadFile::Anchor());
    // Exactly one unit is missing: the refused leader is left out, and the rest of the squad still
    // spawns.
    EXPECT_EQ(Game().enemyTeam->units.size(), ia.spiderMechSquad.units.size() - 1);
    EXPECT_TRUE(engine::Log::Contains("Enemy SPIDERMECH skipped"));
}

TEST_F(FormationTest, TheFallbackFormationIsTheDaysSquadOnTheBoard) {
    IAPlayer ia = MakeBuilder(12);
    engine::Random::Seed(7);
    EnemySquad expected = ia.PickEnemySquad();
    // Rewinds the generator so the spawn below draws the same squad as the pick above. This holds
    // as long as spawning uses no random number before it picks.
    engine::Random::Seed(7);
    ia.SpawnEnemyFormation();
    // Guards the loop below, which indexes the team's list by the squad's size.
    ASSERT_EQ(Game().enemyTeam->units.size(), expected.units.size());
    for (size_t i = 0; i < expected.units.size(); ++i) {
        const auto& u = expected.units[i];
        EXPECT_EQ(Game().enemyTeam->units[i]->GetGridPos(), (Vector2Int{14 + u.xOffset, u.yOffset}));
        EXPECT_EQ(Game().enemyTeam->units[i]->GetUnitType(), u.type);
    }
}

// With the game's own templates: the boss squad takes the field without the types not built yet.
using RealFormationTest = battletest::BattleFixture;

TEST_F(RealFormationTest, OnlyTypesWithABehaviourTakeTheField) {
    // The templates are registered before the grid loads its references to them. The builder below
    // keeps its default filter, which is what this test is about.
    RegisterUnitTemplates();
    Grid().LoadUnitRefs();
    IAPlayer ia(Game().enemyTeam.get(), &Grid(), Game().Run().GetDay(), Game().Run().GetBoss());
    size_t fielded = 0;
    for (const auto& u : ia.spiderMechSquad.units) fielded += HasBehaviour(u.type) ? 1 : 0;
    // The squad must mix types with and without a behaviour. With none or all of them fielded, the
    // count below would not show that the filter does anything.
    ASSERT_GT(fielded, 0u);
    ASSERT_LT(fielded, ia.spiderMechSquad.units.size());

    ia.SpawnSquad(ia.spiderMechSquad, SquadFile::Anchor());
    EXPECT_EQ(Game().enemyTeam->units.size(), fielded);
    for (auto& u : Game().enemyTeam->units) EXPECT_TRUE(HasBehaviour(u->GetUnitType()));
    EXPECT_TRUE(engine::Log::Contains("Enemy SPIDERMECH skipped"));
}

}  // namespace
