// Damage, dodge, healing, the damage buffer and the start step of a battle unit.
#include <gtest/gtest.h>

#include "battle/Unit.h"
#include "campaign/PlayerRunData.h"
#include "effects/DodgeEffect.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;

namespace {

// Shares the world that BattleFixture builds and adds nothing of its own. A unit's health is 0
// until its start step has run, so a test that reads or sets health first calls RunStarts,
// StartBattle or Step.
class UnitCombatTest : public BattleFixture {};

// The game's dodge, counting the times it leaves.
class CountingDodgeEffect : public DodgeEffect {
public:
    // Points at a counter in the test body, because the unit owns the effect once it is attached
    // and the test can't rely on it afterwards. Null turns counting off.
    int* detachCount = nullptr;  // survives the effect
    void Dettach() override {
        // The game's own detach still runs, so the unit behaves as it would with a plain dodge and
        // the override only adds the count.
        DodgeEffect::Dettach();
        if (detachCount) ++*detachCount;
    }
};

struct HitCase {
    U type;
    // Raw damage before armour. Zero and negative values are allowed and must still cost one
    // health.
    int damage;
};

// WithParamInterface adds the parameter to a fixture that is already a gtest Test. TestWithParam
// would bring in a second Test base.
class UnitHitTest : public BattleFixture, public ::testing::WithParamInterface<HitCase> {};

}  // namespace

// Armour is read from the unit rather than written in the table, so the cases stay valid if the
// catalogue changes. The expected loss is the larger of 1 and damage minus armour.
TEST_P(UnitHitTest, EveryHitCostsAtLeastOneWhateverTheArmour) {
    auto [type, damage] = GetParam();
    auto* u = world->Add<TestIdleUnit>(type, Unit::TEAM_ENEMY, {8, 3});
    world->RunStarts();
    int armor = u->GetArmor();
    int before = u->GetHealth();
    ASSERT_GT(before, 0);
    u->Damage(damage);
    // With armour 3, a hit of 5 costs 2, a hit of 1 costs 1, and a hit of -4 gives max(1, -7),
    // which is also 1, so a negative hit never heals.
    EXPECT_EQ(before - u->GetHealth(), std::max(1, damage - armor)) << "armour " << armor << ", damage " << damage;
}

// Soldier, tank and mega tank are each hit with small values around their armour, where the result
// switches between the floor of 1 and the plain difference.
INSTANTIATE_TEST_SUITE_P(ArmourTable, UnitHitTest,
                         ::testing::Values(HitCase{U::SOLDIER, 0}, HitCase{U::SOLDIER, 1}, HitCase{U::SOLDIER, 3},
                                           HitCase{U::TANK, 1}, HitCase{U::TANK, 2}, HitCase{U::TANK, 3},
                                           HitCase{U::TANK, 5}, HitCase{U::MEGATANK, 0}, HitCase{U::MEGATANK, 1},
                                           HitCase{U::MEGATANK, 5}, HitCase{U::MEGATANK, -4}));

TEST_F(UnitCombatTest, ArmourThreeAgainstOneAndFive) {
    auto* u = world->Add<TestIdleUnit>(U::MEGATANK, Unit::TEAM_ALLY, {2, 2});
    world->RunStarts();
    // The fixed numbers below hold only for armour 3, so a changed catalogue stops the test here
    // instead of failing on the arithmetic.
    ASSERT_EQ(u->GetArmor(), 3) << "the catalogue's mega tank is the armour-3 reference";
    int h = u->GetHealth();
    u->Damage(1);
    EXPECT_EQ(u->GetHealth(), h - 1);
    u->Damage(5);
    // The first hit cost the minimum of 1 and the second costs 5 - 3 = 2, which makes 3 in total.
    EXPECT_EQ(u->GetHealth(), h - 3);
}

TEST_F(UnitCombatTest, DodgeCancelsExactlyOneHit) {
    auto* u = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 2});
    world->RunStarts();
    auto dodge = std::make_unique<CountingDodgeEffect>();
    int detached = 0;
    dodge->detachCount = &detached;
    // Ownership moves to the unit here, so from now on the test can follow the effect only through
    // the unit's status and the counter.
    u->AttachStatusEffect(std::move(dodge));
    int h = u->GetHealth();

    // The damage is far beyond a soldier's health, so an unchanged value can only come from the
    // dodge.
    u->Damage(1000);
    EXPECT_EQ(u->GetHealth(), h) << "the dodged hit costs nothing, whatever its strength";
    EXPECT_FALSE(u->HasStatus(StatusEffect::effect::DODGE));
    EXPECT_EQ(detached, 1) << "the dodge leaves through Dettach";

    u->Damage(2);
    // The full 2 points are lost, which also relies on the soldier having no armour.
    EXPECT_EQ(u->GetHealth(), h - 2) << "the next hit lands";
}

TEST_F(UnitCombatTest, LethalHitReportsTheDeathToTheController) {
    auto* ally = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 2});
    auto* enemy = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 2});
    world->RunStarts();
    // Earlier log lines are dropped, so the message found below must come from this hit.
    engine::Log::ClearMemory();
    enemy->Damage(100);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_TRUE(engine::Log::Contains("On Unit destroyed!"));
    // The counter belongs to the allied side, so the enemy's death must leave it alone.
    EXPECT_EQ(Game().destroyedAlliedUnits, 0);
    ally->Damage(100);
    EXPECT_EQ(Game().destroyedAlliedUnits, 1);
    ally->Damage(3);
    EXPECT_EQ(Game().destroyedAlliedUnits, 1) << "a second hit on a fallen ally does not count it twice";
    // The test puts a single unit on the allied side, so its death leaves the team with nobody and
    // the battle is lost.
    EXPECT_EQ(Game().GetPlayerTeamFromId(Unit::TEAM_ALLY)->HasLost(), true);
}

TEST_F(UnitCombatTest, HealingStopsAtTheMaximumAndModifiersRefill) {
    auto* u = world->Add<TestIdleUnit>(U::TANK, Unit::TEAM_ALLY, {2, 2});
    world->RunStarts();
    int max = u->GetMaxHealth();
    u->Damage(5);
    u->Heal(100);
    EXPECT_EQ(u->GetHealth(), max);
    u->Damage(5);
    // A modifier does two things: it raises the maximum and then fills health up to it. Zero
    // isolates the second effect, since the maximum stays the same while the 5 lost points return.
    u->AddHealthModifier(0);
    EXPECT_EQ(u->GetHealth(), max) << "a zero modifier still heals to full";
    u->AddHealthModifier(3);
    EXPECT_EQ(u->GetMaxHealth(), max + 3);
    EXPECT_EQ(u->GetHealth(), max + 3);
    // SetHealth is clamped to the raised maximum, so the 3 points of the modifier count and the
    // rest of the 1000 is dropped.
    u->SetHealth(1000);
    EXPECT_EQ(u->GetHealth(), max + 3);
}

TEST_F(UnitCombatTest, HealthIsZeroUntilTheStartStepRuns) {
    auto* u = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 2});
    EXPECT_EQ(u->GetHealth(), 0);
    // A unit that has been added but not started already counts as dead, so code that filters on
    // IsDead will skip it until its start step has run.
    EXPECT_TRUE(u->IsDead());
    world->RunStarts();
    EXPECT_EQ(u->GetHealth(), u->GetMaxHealth());
    EXPECT_GT(u->GetHealth(), 0);
}

TEST_F(UnitCombatTest, UnitsAddedDuringPlaybackStartBeforeTheNextFixedStep) {
    // Leaves the planning phase, as during playback. RunStarts is deliberately not called: the
    // single Step has to start the new unit by itself.
    Game().planningPhaseActive = false;
    auto* u = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 2});
    world->Step();
    EXPECT_EQ(u->GetHealth(), u->GetMaxHealth());
}

TEST_F(UnitCombatTest, PromotionThreeToughensOnlyUnarmouredEnemies) {
    // Must come before RunStarts, because health is filled in the start step and a later promotion
    // would miss it.
    PlayerRunData::SetPromotion(3);
    auto* enemySoldier = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 1});
    auto* enemyTank = world->Add<TestIdleUnit>(U::TANK, Unit::TEAM_ENEMY, {9, 3});
    auto* allySoldier = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 1});
    world->RunStarts();
    const int soldierBase = UnitDescription::GetUnitDescription(U::SOLDIER).health;
    const int tankBase = UnitDescription::GetUnitDescription(U::TANK).health;
    EXPECT_EQ(enemySoldier->GetHealth(), soldierBase + 2);
    // The bonus is kept as a health modifier, not only as extra current health, so it can be told
    // apart from the catalogue value.
    EXPECT_EQ(enemySoldier->healthModifier, 2);
    EXPECT_EQ(enemyTank->GetHealth(), tankBase);
    EXPECT_EQ(allySoldier->GetHealth(), soldierBase);
}

// Together with the previous test this pins the threshold: promotion 2 gives an enemy soldier
// nothing, promotion 3 gives it 2 health.
TEST_F(UnitCombatTest, PromotionTwoAddsNothing) {
    PlayerRunData::SetPromotion(2);
    auto* enemySoldier = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 1});
    world->RunStarts();
    EXPECT_EQ(enemySoldier->GetHealth(), UnitDescription::GetUnitDescription(U::SOLDIER).health);
}

// No start step is run, so the mirroring, the enemy material and the grid link must already be in
// place when Add returns.
TEST_F(UnitCombatTest, EnemiesAreMirroredAndMarked) {
    auto* enemy = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {9, 1});
    auto* ally = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 1});
    auto* esr = enemy->GetSpriteRenderer();
    auto* asr = ally->GetSpriteRenderer();
    ASSERT_TRUE(esr && asr);
    EXPECT_TRUE(esr->flipX);
    // An assertion rather than an expectation, because the next lines index the first material.
    ASSERT_EQ(esr->extraMaterials.size(), 1u);
    ASSERT_TRUE(esr->extraMaterials[0].def);
    EXPECT_EQ(esr->extraMaterials[0].def->path, "Shaders/Enemy_Mat");
    EXPECT_FALSE(asr->flipX);
    EXPECT_TRUE(asr->extraMaterials.empty());
    EXPECT_EQ(enemy->grid, &Grid());
}

TEST_F(UnitCombatTest, OutlineWidthOneThenZero) {
    auto* u = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 1});
    u->SetOutline();
    EXPECT_FLOAT_EQ(u->GetSpriteRenderer()->material.GetFloat("_OutlineWidth"), 1.0f);
    u->ResetOutline();
    EXPECT_FLOAT_EQ(u->GetSpriteRenderer()->material.GetFloat("_OutlineWidth"), 0.0f);
}

// ---- The damage buffer ------------------------------------------------------------------------------

TEST_F(UnitCombatTest, BufferResetsToTheBurnDamageEveryTurn) {
    auto* burning = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {12, 1});
    auto* plain = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {12, 5});
    world->StartBattle();
    // The 3 is the burn's damage, the value that must reappear in the buffer below.
    burning->AttachStatusEffect(std::make_unique<TestBurnEffect>(3, 5));
    // This 7 stands for a leftover from before the turn. The turn must replace it with the burn,
    // so 3 is expected and not 10, and 0 for the unit without a burn.
    burning->AddDamageBuffer(7);
    plain->AddDamageBuffer(7);
    world->RunTurn();
    EXPECT_EQ(burning->GetDamageBuffer(), 3);
    EXPECT_EQ(plain->GetDamageBuffer(), 0);
    world->RunTurn();
    EXPECT_EQ(burning->GetDamageBuffer(), 3) << "still burning: the burn is in the buffer again";
}

TEST_F(UnitCombatTest, DoomedMeansBufferAtLeastHealth) {
    auto* u = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {12, 1});
    world->RunStarts();
    // Fixes the health so that the boundary is exact: a buffer of 2 is below 3, and one more point
    // reaches it.
    u->SetHealth(3);
    u->AddDamageBuffer(2);
    EXPECT_FALSE(u->IsDyingFromDamageBuffer());
    u->AddDamageBuffer(1);
    EXPECT_TRUE(u->IsDyingFromDamageBuffer()) << "3 >= 3";
}

// Two shooters cover a target of health 3 with strength 2 each; the third shooter, deciding later in the same
// turn, must rank it as doomed and choose the other target although the first target's health is still 3.
TEST_F(UnitCombatTest, LaterDecidersOfTheTurnRankDoomedTargetsLast) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {7, 3});
    auto* b = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {7, 4});
    auto* s1 = world->Add<TestShooterAI>(U::SNIPER, Unit::TEAM_ALLY, {4, 1});
    auto* s2 = world->Add<TestShooterAI>(U::SNIPER, Unit::TEAM_ALLY, {4, 6});
    auto* s3 = world->Add<TestShooterAI>(U::SNIPER, Unit::TEAM_ALLY, {1, 3});
    world->StartBattle();
    // Set after StartBattle, because the start step would overwrite it. The lower health makes the
    // first target the preferred one until it is doomed.
    a->SetHealth(3);
    b->SetHealth(4);
    // The modifier is added to the catalogue strength, so subtracting that strength here leaves
    // exactly 2 for each shooter, whatever the sniper's record says.
    for (auto* s : {s1, s2, s3}) s->strengthModifier = 2 - s->GetDescription().strength;
    for (auto* s : {s1, s2, s3}) {
        // Without both targets in view, the third shooter's choice would prove nothing about
        // ranking.
        auto seen = Grid().GetLinedUpUnitsInRange(s, static_cast<float>(s->GetRange()), false);
        ASSERT_EQ(seen.size(), 2u) << "every shooter sees both targets";
    }

    // Only decides and queues. After the first shooter the buffer is 2, below health 3, so the
    // second picks the same target. That makes it 4, and the third shooter turns to the other one.
    world->ComputeTurn();
    ASSERT_EQ(s1->shots, 1);
    ASSERT_EQ(s2->shots, 1);
    ASSERT_EQ(s3->shots, 1);
    EXPECT_EQ(s1->shotTargets[0].Get(), a);
    EXPECT_EQ(s2->shotTargets[0].Get(), a);
    EXPECT_EQ(a->GetDamageBuffer(), 4) << "raw strength, counted when the attacks were created";
    EXPECT_EQ(a->GetHealth(), 3) << "health changes only when the events play";
    EXPECT_TRUE(a->IsDyingFromDamageBuffer());
    EXPECT_EQ(s3->shotTargets[0].Get(), b) << "the doomed target is ranked last";

    // Taken before playback, since the unit dies in it and the raw pointer must not be used
    // afterwards.
    engine::Ref<Unit> aRef(a);
    ASSERT_TRUE(world->PlayQueue());
    EXPECT_FALSE(Unit::IsAlive(aRef)) << "two hits of 2 kill a unit of health 3";
    EXPECT_EQ(b->GetHealth(), 4 - std::max(1, 2 - b->GetArmor()));
}

TEST_F(UnitCombatTest, DoomedUnitsSkipTheirPostTurn) {
    auto* doomed = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {12, 1});
    auto* fine = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {12, 5});
    world->StartBattle();
    doomed->AttachStatusEffect(std::make_unique<TestBurnEffect>(100, 5));  // the burn alone covers its health
    // Being doomed costs a unit only its post-turn: its turn is still counted once, while the unit
    // without a burn gets its post-turn as well.
    world->RunTurn();
    EXPECT_EQ(doomed->turns, 1);
    EXPECT_EQ(doomed->postTurns, 0);
    EXPECT_EQ(fine->postTurns, 1);
}
