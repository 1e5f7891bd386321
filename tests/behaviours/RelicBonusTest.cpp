// The relic bonuses each behaviour takes at its start step or in its numbers, riot shield branches included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviours/ShotgunAI.h"
#include "BehaviourFixture.h"
#include "effects/RelicId.h"

using namespace behaviourtest;
using R = Relic::ID;

namespace {
// Units are created with chosen relics held, the battle is started, and the resulting range,
// health and strength are compared with fixed totals. Later tests go further and play turns, to
// see a riot shield's shot land and painkillers heal. The order is the same throughout: relics
// first, then units on the grid and in their team, then StartBattle, and only then the readings.
// Table rows rebuild the world, so no relic carries over from one row to the next.
class RelicBonusTest : public BehaviourFixture {};
}  // namespace

TEST_F(RelicBonusTest, BonusesPerClassAndRelic) {
    struct Case {
        U type;
        std::vector<R> relics;
        // These are final totals, not gains: three relics that suit a machine gun take its health
        // from 5 to 11, while a flak jacket leaves it at 5.
        int range, maxHealth, strength;
        int team = Unit::TEAM_ALLY;
        bool generalUnhurt = false;
    } cases[] = {
        // Catalogue: soldier 3/4/2, commando 3/4/3, machine gun 4/5/2, minigun 5/6/1, shotgun 2/5/3, riot 1/8/1.
        {U::SOLDIER, {}, 3, 4, 2},
        {U::SOLDIER, {R::HOLOSIGHTS}, 4, 4, 2},
        {U::SOLDIER, {R::FLAK_JACKET}, 3, 6, 2},
        {U::SOLDIER, {R::FLAK_JACKET, R::HOLOSIGHTS}, 3, 4, 2, Unit::TEAM_ENEMY},  // only the allies hold relics
        {U::SOLDIER, {R::HIGH_MORALE}, 3, 4, 2, Unit::TEAM_ALLY, true},           // not a soldier's relic
        {U::COMMANDO, {R::HOLOSIGHTS, R::FLAK_JACKET}, 4, 6, 3},
        {U::COMMANDO, {R::HIGH_MORALE}, 3, 6, 4, Unit::TEAM_ALLY, true},
        {U::COMMANDO, {R::HIGH_MORALE}, 3, 4, 3, Unit::TEAM_ALLY, false},  // the general is hurt
        {U::MACHINEGUN, {R::HOLOSIGHTS}, 5, 5, 2},
        {U::MACHINEGUN, {R::BERZERK}, 4, 7, 2},
        {U::MACHINEGUN, {R::BALLISTIC_GLASSES, R::BRAVOURE, R::PIGGY_BANK}, 4, 11, 2},
        {U::MACHINEGUN, {R::FIREPROOF_HELMET}, 4, 7, 2},
        {U::MACHINEGUN, {R::CHAIN_REACTION}, 4, 5, 3},
        {U::MACHINEGUN, {R::HIGH_MORALE}, 4, 7, 3, Unit::TEAM_ALLY, true},
        {U::MACHINEGUN, {R::FLAK_JACKET}, 4, 5, 2},
        {U::MINIGUN, {R::LIGHT_ARMOR_MK2}, 5, 8, 1},
        {U::MINIGUN, {R::HOLOSIGHTS}, 5, 6, 1},
        {U::SHOTGUN, {R::BUCKSHOT_MK2}, 2, 5, 4},
        {U::SHOTGUN, {R::FIREPROOF_HELMET, R::BERZERK}, 2, 9, 3},
        {U::SHOTGUN, {R::BRAVOURE, R::CHAIN_REACTION}, 2, 7, 4},
        {U::SHOTGUN, {R::PLATINUM_ARMOR}, 2, 5, 3},
        {U::RIOTSHIELD, {R::PLATINUM_ARMOR}, 1, 10, 1},
        {U::RIOTSHIELD, {R::PLATINUM_ARMOR, R::FIREPROOF_HELMET}, 1, 12, 1},
        {U::RIOTSHIELD, {R::BUCKSHOT_MK2}, 1, 8, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The counter identifies the failing row, since several rows share a unit type.
        SCOPED_TRACE(testing::Message() << "case " << n++ << " type " << static_cast<int>(c.type));
        TearDown();
        SetUp();
        // Relics must be in hand before StartBattle, where the bonuses and the full heal are
        // expected to have taken effect.
        for (R r : c.relics) Hold(r);
        if (c.generalUnhurt) GeneralUnhurt();
        // The type is known only at run time, so the unit comes from the grid's AddUnit instead of
        // the templated Spawn, and joining the team is a separate step below.
        Unit* u = Grid().AddUnit(c.type, c.team, {c.team == Unit::TEAM_ALLY ? 2 : 12, 3});
        ASSERT_NE(u, nullptr);
        Game().GetPlayerTeamFromId(c.team)->AddUnit(u);
        world->StartBattle();
        EXPECT_EQ(u->GetRange(), c.range);
        EXPECT_EQ(u->GetMaxHealth(), c.maxHealth);
        EXPECT_EQ(u->GetHealth(), c.maxHealth) << "bonuses come with a full heal";
        EXPECT_EQ(u->GetStrength(), c.strength);
        // The popup is expected when the general is unhurt and health rose above the catalogue
        // value: a commando going from 4 to 6 shows one, a soldier staying at 4 shows none. This
        // works because the rows with an unhurt general hold no other relic that raises health.
        bool morale = c.generalUnhurt && c.maxHealth > UnitDescription::GetUnitDescription(c.type).health;
        EXPECT_EQ(PlayedPopups("UI/relics/high-morale"), morale ? 1 : 0);
    }
}

TEST_F(RelicBonusTest, RiotShieldIsAShotgunThatKnowsItsType) {
    // Both units are the same class and differ only in the type passed in, which is what
    // IsRiotShield must tell apart.
    auto* riot = Spawn<ShotgunAI>(U::RIOTSHIELD, Unit::TEAM_ALLY, {3, 3});
    auto* shotgun = Spawn<ShotgunAI>(U::SHOTGUN, Unit::TEAM_ALLY, {1, 7});  // out of reach
    auto* e = Dummy({4, 3}, Unit::TEAM_ENEMY, U::TANK, 10);
    world->StartBattle();
    EXPECT_TRUE(riot->IsRiotShield());
    EXPECT_FALSE(shotgun->IsRiotShield());
    world->ComputeTurn();
    EXPECT_EQ(riot->direction, ShotgunAI::ShootDirection::EAST);
    auto shots = Shots();
    // Stops the test here if nothing was fired, because the next lines index the first shot.
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(TargetUnit(shots[0]), e);
    EXPECT_EQ(shots[0]->GetStrength(), 1);
    ASSERT_TRUE(world->PlayQueue());
    EXPECT_EQ(e->GetHealth(), 9) << "armour 2 against 1: the minimum of 1 still lands";
}

TEST_F(RelicBonusTest, PainkillersHealOnePerTurnWhileHurtEvenWhenStunned) {
    struct Case {
        U type;
        bool stunned;
        int heals;  // over three turns, starting 2 below the maximum
    } cases[] = {{U::MACHINEGUN, false, 2}, {U::MACHINEGUN, true, 2}, {U::SHOTGUN, true, 2},
                 {U::RIOTSHIELD, false, 2}, {U::SOLDIER, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << (c.stunned ? " stunned" : ""));
        TearDown();
        SetUp();
        Hold(Relic::ID::PAINKILLERS);
        Unit* u = Grid().AddUnit(c.type, Unit::TEAM_ALLY, {2, 3});
        ASSERT_NE(u, nullptr);
        Game().alliedTeam->AddUnit(u);
        Dummy({14, 7}, Unit::TEAM_ENEMY);  // keeps the battle going, far out of reach
        world->StartBattle();
        // Attached after the start and long enough, at 99, to outlast the three turns played.
        if (c.stunned)
            u->AttachStatusEffect(std::make_unique<battletest::TestTimedEffect>(StatusEffect::effect::STUN, 99));
        int full = u->GetMaxHealth();
        // Set after StartBattle, which leaves units at full health. From 2 below the maximum,
        // turns one and two heal 1 each and turn three finds nothing to heal, hence 2 events.
        u->health = full - 2;
        world->ClearPlayed();
        for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(world->RunTurn());
        EXPECT_EQ(world->CountPlayed("HealUnitEvent"), c.heals);
        // Checks that each heal event was worth exactly 1 health; the soldier stays 2 below its
        // maximum.
        EXPECT_EQ(u->GetHealth(), full - 2 + c.heals);
    }
}
