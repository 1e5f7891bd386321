// Relics through their two homes: the stat bonus table, counted once where the numbers are read, and the rule
// table, each rule acting at its hook point for its own unit types only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "BehaviourFixture.h"
#include "battle/GameManager.h"
#include "effects/RelicId.h"
#include "effects/relics/RelicBonuses.h"
#include "effects/relics/RelicRules.h"
#include "platform/Resources.h"

using namespace behaviourtest;
using R = Relic::ID;
namespace fs = std::filesystem;

namespace {
// Two paths are tested: stat bonuses read from a JSON table and seen through a unit's getters, and
// RelicRules hooks called directly with a unit or the game. A test can swap in its own bonus
// table, written to a temporary folder that is laid over the packaged resources and removed again
// at teardown. The hook tests skip the fight that would normally lead to a kill or a death, so
// what they measure comes from the hook alone. Some effects show at once and others only as queued
// events, which is why PlayQueue stands between certain checks.
class RelicRulesTest : public BehaviourFixture {
protected:
    // The world goes first, while the table it may use is still in place. The bonus table is then
    // reset and the packaged root restored before the folder is deleted, so a later test does not
    // work from this test's numbers or look for files in a folder that is gone.
    void TearDown() override {
        BehaviourFixture::TearDown();
        RelicBonuses::Reset();
        // An empty path means that no table was swapped in, so there are no roots to restore and
        // no folder to delete.
        if (!overlay.empty()) {
            engine::Resources::SetRoots({engine::Resources::PackagedRoot()});
            fs::remove_all(overlay);
        }
    }
    // Shadows the packaged bonus table with this one.
    void UseBonusTable(const std::string& text) {
        // The process id keeps test processes running side by side from writing to the same
        // folder.
        overlay = fs::temp_directory_path() / ("trenchline-relic-rules-" + std::to_string(::getpid()));
        fs::create_directories(overlay / "Config");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can read it.
        std::ofstream(overlay / "Config" / "relic-bonuses.json") << text;
        engine::Resources::SetOverlay(overlay);
        // Comes after the overlay is set, so that a table loaded earlier does not stay in use.
        RelicBonuses::Reset();
    }
    // Puts the unit on the grid and in its side's team, as both are needed for it to take part. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value; on failure the
    // caller gets null.
    Unit* Add(U type, Vector2Int cell, int team = Unit::TEAM_ALLY) {
        Unit* u = Grid().AddUnit(type, team, cell);
        EXPECT_NE(u, nullptr);
        if (u) Game().GetPlayerTeamFromId(team)->AddUnit(u);
        return u;
    }
    // Empty unless UseBonusTable ran, which is how TearDown knows whether there is something to
    // undo.
    fs::path overlay;
};
}  // namespace

TEST_F(RelicRulesTest, AStatRowCountsOnceForItsTypesAndNotForOthers) {
    // The numbers differ from the packaged ones on purpose: there a flak jacket gives a soldier 2
    // health and also helps a commando, here it gives 3 and leaves the commando out.
    UseBonusTable(R"({"bonuses": [
        {"relic": "FLAK_JACKET", "units": ["SOLDIER", "MACHINEGUN"], "health": 3, "range": 1, "strength": 2}]})");
    Hold(R::FLAK_JACKET);
    struct Case {
        // A soldier goes from 4 health to 4 + 3 = 7. Counting the row twice would give 10, so the
        // exact totals prove a single count.
        U type;
        int maxHealth, range, strength;  // catalogue: soldier 4/3/2, machine gun 5/4/2, commando 4/3/3
    } cases[] = {{U::SOLDIER, 7, 4, 4}, {U::MACHINEGUN, 8, 5, 4}, {U::COMMANDO, 4, 3, 3}};
    std::vector<Unit*> units;
    int y = 1;
    // Units go in one per row in table order, so the index used below matches a unit with its
    // expected numbers.
    for (const auto& c : cases) units.push_back(Add(c.type, {1, y++}));
    Unit* enemy = Add(U::SOLDIER, {13, 1}, Unit::TEAM_ENEMY);
    world->StartBattle();
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(UnitDescription::GetTypeName(cases[i].type));
        EXPECT_EQ(units[i]->GetMaxHealth(), cases[i].maxHealth);
        EXPECT_EQ(units[i]->GetHealth(), cases[i].maxHealth) << "starts full";
        EXPECT_EQ(units[i]->GetRange(), cases[i].range);
        EXPECT_EQ(units[i]->GetStrength(), cases[i].strength);
    }
    EXPECT_EQ(enemy->GetMaxHealth(), 4) << "the enemy side holds no relics";
}

TEST_F(RelicRulesTest, NumberHooksChangeOnlyTheirOwnTypesNumbers) {
    struct Case {
        const char* what;
        R relic;  // VOID: none held
        U type;
        // Each row wraps one hook call with the base number passed in, so rows for different hooks
        // share one loop. Only the shot strength rows look at the target.
        std::function<int(Unit&, Unit& target)> hook;
        // The number after the hook: fast magazines turn 1 attack into 2, and a relic of another
        // type hands the base back unchanged.
        int expected;
    } cases[] = {
        {"fast magazines: soldier", R::FAST_MAGAZINES, U::SOLDIER, [](Unit& u, Unit&) { return RelicRules::AttacksPerTurn(u, 1); }, 2},
        {"fast magazines: commando", R::FAST_MAGAZINES, U::COMMANDO, [](Unit& u, Unit&) { return RelicRules::AttacksPerTurn(u, 1); }, 2},
        {"fast magazines: not a machine gun's", R::FAST_MAGAZINES, U::MACHINEGUN, [](Unit& u, Unit&) { return RelicRules::AttacksPerTurn(u, 3); }, 3},
        {"extra ammo: machine gun", R::EXTRA_AMMO, U::MACHINEGUN, [](Unit& u, Unit&) { return RelicRules::AttacksPerTurn(u, 3); }, 4},
        {"extra ammo: minigun", R::EXTRA_AMMO, U::MINIGUN, [](Unit& u, Unit&) { return RelicRules::AttacksPerTurn(u, 3); }, 4},
        {"extra ammo: not a soldier's", R::EXTRA_AMMO, U::SOLDIER, [](Unit& u, Unit&) { return RelicRules::AttacksPerTurn(u, 1); }, 1},
        {"no relic", R::VOID, U::MACHINEGUN, [](Unit& u, Unit&) { return RelicRules::AttacksPerTurn(u, 3); }, 3},
        {"buckshot: shotgun", R::BUCKSHOT_MK2, U::SHOTGUN, [](Unit& u, Unit&) { return RelicRules::SpreadReach(u, 0); }, 1},
        {"buckshot: riot shield", R::BUCKSHOT_MK2, U::RIOTSHIELD, [](Unit& u, Unit&) { return RelicRules::SpreadReach(u, 0); }, 1},
        {"buckshot: no spread for a machine gun", R::BUCKSHOT_MK2, U::MACHINEGUN, [](Unit& u, Unit&) { return RelicRules::SpreadReach(u, 0); }, 0},
        {"shred: machine gun, unarmoured", R::SHRED_AMMO, U::MACHINEGUN, [](Unit& u, Unit& t) { return RelicRules::ShotStrength(u, t, 2); }, 3},
        {"shred: not a shotgun's", R::SHRED_AMMO, U::SHOTGUN, [](Unit& u, Unit& t) { return RelicRules::ShotStrength(u, t, 2); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.relic != R::VOID) Hold(c.relic);
        Unit* u = Add(c.type, {2, 3});
        // A soldier has no armour, which the shredding ammo row needs to get from 2 to 3.
        Unit* target = Dummy({12, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 4);
        world->StartBattle();
        EXPECT_EQ(c.hook(*u, *target), c.expected);
    }
}

TEST_F(RelicRulesTest, ShreddingAmmoLeavesArmouredTargetsAlone) {
    Hold(R::SHRED_AMMO);
    Unit* gun = Add(U::MACHINEGUN, {2, 3});
    Unit* tank = Dummy({12, 3}, Unit::TEAM_ENEMY, U::TANK, 10);
    world->StartBattle();
    // Without this check the test could pass for the wrong reason if the tank had no armour.
    ASSERT_GT(tank->GetArmor(), 0);
    EXPECT_EQ(RelicRules::ShotStrength(*gun, *tank, 1), 1);
}

TEST_F(RelicRulesTest, KillHooksActForTheirOwnTypesOnly) {
    struct Case {
        U type;
        std::vector<R> relics;
        // The last field does double duty: it is the popup count and, when 1, says that the unit
        // must have gained dodge.
        int strengthGain, heals, dodgePopups;
    } cases[] = {
        {U::COMMANDO, {R::REAPER}, 1, 1, 0},
        {U::COMMANDO, {R::REAPER, R::IN_THE_ZONE}, 1, 1, 1},
        {U::MACHINEGUN, {R::REAPER, R::IN_THE_ZONE}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(UnitDescription::GetTypeName(c.type));
        TearDown();
        SetUp();
        for (R r : c.relics) Hold(r);
        Unit* u = Add(c.type, {2, 3});
        Unit* victim = Dummy({12, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 4);
        world->StartBattle();
        // A unit may already have dodge from the start of battle, which would hide whether the
        // kill granted it. ForceExpire marks it and the tick below removes it; the assertion then
        // confirms a clean start.
        if (StatusEffect* dodge = u->GetStatus(StatusEffect::effect::DODGE)) dodge->ForceExpire();
        u->TickStatusEffects();
        ASSERT_FALSE(u->HasStatus(StatusEffect::effect::DODGE));
        // Taken just before the hook, so the check below measures the gain and not the unit's
        // total.
        const int strength = u->GetStrength();
        world->ClearPlayed();
        // The victim is passed in but never actually killed, so no events from a real death mix
        // with the hook's own.
        RelicRules::OnKill(*u, victim);
        EXPECT_EQ(u->GetStrength() - strength, c.strengthGain) << "at once, before any event plays";
        EXPECT_EQ(u->HasStatus(StatusEffect::effect::DODGE), c.dodgePopups == 1);
        // The strength gain is immediate, but the heal is an event and is counted only once the
        // queue has played.
        ASSERT_TRUE(world->PlayQueue());
        EXPECT_EQ(world->CountPlayed("HealUnitEvent"), c.heals);
        EXPECT_EQ(PlayedPopups("UI/relics/in-the-zone"), c.dodgePopups);
    }
}

TEST_F(RelicRulesTest, LastWishHealsOnlyForADyingMedicOrRiotShield) {
    struct Case {
        U dying;
        int heals;
    } cases[] = {{U::RIOTSHIELD, 1}, {U::MEDIC, 1}, {U::SOLDIER, 0}, {U::SHOTGUN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(UnitDescription::GetTypeName(c.dying));
        TearDown();
        SetUp();
        Hold(R::LAST_WISH);
        // The unit does not really die; OnDeath is called on it below. One ally stands in the next
        // cell, so a working hook makes exactly one heal event.
        Unit* dying = Dummy({3, 3}, Unit::TEAM_ALLY, c.dying, 4);
        Dummy({3, 4}, Unit::TEAM_ALLY, U::SHOTGUN, 5);  // a neighbour, not an infantry type
        Dummy({12, 4}, Unit::TEAM_ENEMY, U::SOLDIER, 4);
        world->StartBattle();
        world->ClearPlayed();
        RelicRules::OnDeath(*dying);
        ASSERT_TRUE(world->PlayQueue());
        EXPECT_EQ(world->CountPlayed("HealUnitEvent"), c.heals);
    }
}

TEST_F(RelicRulesTest, SideHooksAskTheAlliedSide) {
    struct Case {
        const char* what;
        R relic;
        // The first flag means the battle was lost, the second that the general was hit.
        BattleOutcome outcome;
        int generalHealthBelowMax;  // before the end of battle
        // Healing and money are gains, while width is the full result for a base of 4.
        int healed, money, width;
    } cases[] = {
        {"nothing held", R::VOID, {false, false}, 1, 0, 0, 4},
        {"pills after a clean win", R::PILLS, {false, false}, 1, 1, 0, 4},
        {"pills: the general was hit", R::PILLS, {false, true}, 1, 0, 0, 4},
        {"pills: lost", R::PILLS, {true, false}, 1, 0, 0, 4},
        {"pills: already at the maximum", R::PILLS, {false, false}, 0, 0, 0, 4},
        {"piggy bank", R::PIGGY_BANK, {false, false}, 1, 0, 2, 4},
        {"planning", R::PLANNING, {false, false}, 1, 0, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.relic != R::VOID) Hold(c.relic);
        // PlayerRunData is reached through static calls, so health and money are set again for
        // each row; otherwise the piggy bank's 2 could leak into the next one. One point below the
        // maximum leaves room for the pills to show.
        PlayerRunData::SetHealth(PlayerRunData::GetMaxHealth() - c.generalHealthBelowMax);
        PlayerRunData::SetMoney(5);
        const int health = PlayerRunData::GetHealth();
        // The hooks take the game and not a unit, so no units are placed and no battle is started.
        RelicRules::OnBattleEnd(Game(), c.outcome);
        EXPECT_EQ(PlayerRunData::GetHealth() - health, c.healed);
        RelicRules::OnNextBattle(Game());
        EXPECT_EQ(PlayerRunData::GetMoney(), 5 + c.money);
        EXPECT_EQ(RelicRules::PlacementWidth(Game(), 4), c.width);
    }
}
