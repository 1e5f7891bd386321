// Attaching, merging, ticking, expiring and dropping status effects.
#include <gtest/gtest.h>

#include "effects/StatusEffect.h"
#include "platform/Log.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;
using E = StatusEffect::effect;

namespace {
class StatusEffectTest : public BattleFixture {
protected:
    // The unit joins the world and its start step runs before a test touches it. The tests keep a
    // plain pointer and never delete the unit.
    void SetUp() override {
        BattleFixture::SetUp();
        unit = world->Add<TestWalkerUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
        world->RunStarts();
    }
    TestWalkerUnit* unit = nullptr;
};
}  // namespace

// Kinds run from 0 to 23, so 24 is both the count and the first value without a name. An effect
// made with the kind alone is permanent: Tick leaves its lifetime at 0, and that 0 does not count
// as expired.
TEST(StatusEffectBaseTest, NamesAndDefaults) {
    EXPECT_EQ(StatusEffect::EFFECT_COUNT, 24);
    EXPECT_EQ(StatusEffect::GetName(E::VOID), "VOID");
    EXPECT_EQ(StatusEffect::GetName(E::SOCIAL_BOUNDS), "SOCIAL_BOUNDS");
    EXPECT_EQ(StatusEffect::GetName(E::HOLD), "HOLD");
    EXPECT_EQ(static_cast<int>(E::HOLD), 23);
    EXPECT_EQ(StatusEffect::GetName(static_cast<E>(24)), "UNKNOWN");
    StatusEffect plain(E::DODGE);
    EXPECT_FALSE(plain.HasExpired()) << "permanent until something removes it";
    plain.Tick();
    EXPECT_EQ(plain.lifetime, 0) << "no countdown without expiration";
    EXPECT_TRUE(plain.IsCompatibleWithUnitPlacement());
    EXPECT_EQ(plain.GetDescription(), "");
    plain.ForceExpire();
    EXPECT_TRUE(plain.HasExpired());
    // With expiration on, a lifetime of 2 goes to 1 on the first tick, still active, and to 0 on
    // the second, expired.
    StatusEffect timed(E::STUN, true, 2);
    timed.Tick();
    EXPECT_FALSE(timed.HasExpired());
    timed.Tick();
    EXPECT_TRUE(timed.HasExpired());
}

// Attaching hands over ownership. When the unit already has an effect of that kind, the newcomer
// is not added; the attached one gets a Refresh call and decides what to take over.
TEST_F(StatusEffectTest, ASecondEffectOfAKindMergesThroughRefresh) {
    auto first = std::make_unique<TestTimedEffect>(E::STUN, 1);
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. It
    // stays usable as long as the unit holds the effect.
    auto* kept = first.get();
    unit->AttachStatusEffect(std::move(first));
    EXPECT_EQ(kept->attached, 1);
    EXPECT_EQ(kept->unit, unit);
    engine::Log::ClearMemory();
    unit->AttachStatusEffect(std::make_unique<TestTimedEffect>(E::STUN, 5));
    EXPECT_TRUE(engine::Log::Contains("UNit refresh status effect of type STUN"));
    EXPECT_EQ(kept->refreshed, 1);
    EXPECT_EQ(kept->lifetime, 1) << "the stun is not lengthened: its Refresh ignores the newcomer";
    ASSERT_EQ(unit->statusEffects.size(), 1u);
    EXPECT_EQ(unit->GetStatus(E::STUN), kept);
}

// The second bonus of 2 is merged and not added, so the maximum is base + 2 and not base + 4.
// Current health rises together with the maximum.
TEST_F(StatusEffectTest, BonusesNeverStack) {
    int base = unit->GetMaxHealth();
    unit->AttachStatusEffect(std::make_unique<TestBonusEffect>(E::PROTECTED, 2));
    unit->AttachStatusEffect(std::make_unique<TestBonusEffect>(E::PROTECTED, 2));
    EXPECT_EQ(unit->GetMaxHealth(), base + 2);
    EXPECT_EQ(unit->GetHealth(), base + 2);
}

// Unlike the stun, burn takes values from the newcomer: damage 1 and 2 give 2, lifetimes 1 and 3
// give 3, and one effect remains.
TEST_F(StatusEffectTest, BurnMergeKeepsTheLargerDamageAndLifetime) {
    unit->AttachStatusEffect(std::make_unique<TestBurnEffect>(1, 1));
    unit->AttachStatusEffect(std::make_unique<TestBurnEffect>(2, 3));
    auto* burn = unit->GetStatusAs<TestBurnEffect>(E::BURN);
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->damage, 2);
    EXPECT_EQ(burn->lifetime, 3);
    EXPECT_EQ(unit->statusEffects.size(), 1u);
}

// The first tick takes SNAIL from 2 to 1 and STUN from 1 to 0, which removes the one in the middle
// while the other two keep their order. The second tick ends SNAIL, and the permanent BERZERK
// stays.
TEST_F(StatusEffectTest, TickingCountsDownDetachesAndRemovesInOrder) {
    auto a = std::make_unique<TestTimedEffect>(E::SNAIL, 2);
    auto b = std::make_unique<TestTimedEffect>(E::STUN, 1);
    auto c = std::make_unique<TestBonusEffect>(E::BERZERK, 1);
    auto* pa = a.get();
    // The count lives outside the effect because the effect is gone once it has run down.
    int stunDetached = 0;
    b->detachCount = &stunDetached;
    unit->AttachStatusEffect(std::move(a));
    unit->AttachStatusEffect(std::move(b));
    unit->AttachStatusEffect(std::move(c));
    unit->TickStatusEffects();
    EXPECT_EQ(stunDetached, 1) << "run down: detached before it goes";
    EXPECT_EQ(pa->lifetime, 1);
    ASSERT_EQ(unit->statusEffects.size(), 2u);
    EXPECT_EQ(unit->statusEffects[0]->type, E::SNAIL);
    EXPECT_EQ(unit->statusEffects[1]->type, E::BERZERK);
    EXPECT_EQ(pa->detached, 0);
    // This tick removes the SNAIL effect, so its pointer must not be read from here on.
    unit->TickStatusEffects();
    ASSERT_EQ(unit->statusEffects.size(), 1u);
    EXPECT_EQ(unit->statusEffects[0]->type, E::BERZERK) << "permanent effects stay";
}

// OnAttack marks ghost and ambush as expired but leaves them attached; removal waits for the next
// tick. HasStatus therefore still answers true for an expired effect, and code that needs the
// difference has to ask HasExpired.
TEST_F(StatusEffectTest, AForceExpiredEffectCountsUntilTheNextTick) {
    unit->AttachStatusEffect(std::make_unique<TestBonusEffect>(E::GHOST, 0));
    unit->AttachStatusEffect(std::make_unique<TestBonusEffect>(E::AMBUSH, 0));
    unit->AttachStatusEffect(std::make_unique<TestBonusEffect>(E::DODGE, 0));
    unit->OnAttack();
    EXPECT_TRUE(unit->GetStatus(E::GHOST)->HasExpired());
    EXPECT_TRUE(unit->HasStatus(E::GHOST)) << "a ghost that attacks stays untargetable for the rest of the turn";
    EXPECT_TRUE(unit->HasStatus(E::AMBUSH));
    unit->TickStatusEffects();
    EXPECT_FALSE(unit->HasStatus(E::GHOST));
    EXPECT_FALSE(unit->HasStatus(E::AMBUSH));
    EXPECT_TRUE(unit->HasStatus(E::DODGE)) << "only ghost and ambush end on attack";
}

// The bonuses add up to 2 + 4 + 1 = 7. Dropping the one of 4 has to detach it first, so that its
// share is taken back and 3 remain.
TEST_F(StatusEffectTest, PlacementChangeDropsOnlyIncompatibleEffects) {
    int base = unit->GetMaxHealth();
    auto a = std::make_unique<TestBonusEffect>(E::SOCIAL_BOUNDS, 2, "Social");
    auto b = std::make_unique<TestBonusEffect>(E::LONE_WOLF, 4, "Lone");
    auto c = std::make_unique<TestBonusEffect>(E::PROTECTED, 1, "Shield");
    auto *pa = a.get(), *pb = b.get();
    int loneDetached = 0;
    b->detachCount = &loneDetached;
    unit->AttachStatusEffect(std::move(a));
    unit->AttachStatusEffect(std::move(b));
    unit->AttachStatusEffect(std::move(c));
    EXPECT_EQ(unit->GetMaxHealth(), base + 7);
    // The flag alone changes nothing; the effect is dropped when the unit is told of the placement
    // change. After that call this pointer must not be used.
    pb->compatible = false;
    unit->OnUnitPlacementChanged();
    EXPECT_EQ(loneDetached, 1) << "the bonus is undone";
    EXPECT_EQ(pa->detached, 0);
    EXPECT_EQ(unit->GetMaxHealth(), base + 3);
    EXPECT_EQ(unit->GetStatusDescriptions(), "Social; Shield") << "order kept";
}

// An effect with an empty description still takes its place in the list, so the text begins with
// the separator. A unit without effects gives an empty string.
TEST_F(StatusEffectTest, DescriptionsJoinEveryEffectIncludingEmptyOnes) {
    EXPECT_EQ(unit->GetStatusDescriptions(), "");
    unit->AttachStatusEffect(std::make_unique<TestBonusEffect>(E::DODGE, 0));
    unit->AttachStatusEffect(std::make_unique<TestBonusEffect>(E::SOCIAL_BOUNDS, 0, "+2 health, +1 strength"));
    EXPECT_EQ(unit->GetStatusDescriptions(), "; +2 health, +1 strength");
}

TEST_F(StatusEffectTest, HitsReachEveryEffectInOrder) {
    auto a = std::make_unique<TestTimedEffect>(E::BURN, 3);
    auto b = std::make_unique<TestTimedEffect>(E::SNAIL, 3);
    auto *pa = a.get(), *pb = b.get();
    unit->AttachStatusEffect(std::move(a));
    unit->AttachStatusEffect(std::move(b));
    // One hit is passed on to both effects, whatever their kind, and each counts it once.
    unit->Damage(1);
    EXPECT_EQ(pa->hits, 1);
    EXPECT_EQ(pb->hits, 1);
}

TEST_F(StatusEffectTest, CanActOnlyWithoutStun) {
    EXPECT_TRUE(unit->CanAct());
    unit->AttachStatusEffect(std::make_unique<TestTimedEffect>(E::STUN, 1));
    EXPECT_FALSE(unit->CanAct());
}

// An effect put on between turns (by playback) first ticks at the end of the next turn: a stun of one turn
// takes away exactly the unit's next turn.
TEST_F(StatusEffectTest, AStunOfOneTurnTakesExactlyTheNextTurn) {
    world->StartBattle();
    // Attached after the battle has started but outside a turn, so the lifetime of 1 is still
    // whole when the next turn begins. That turn is lost, and its closing tick removes the stun
    // before the following one.
    unit->AttachStatusEffect(std::make_unique<TestTimedEffect>(E::STUN, 1));
    ASSERT_TRUE(world->RunTurn());
    EXPECT_EQ(unit->moves, 0);
    EXPECT_FALSE(unit->HasStatus(E::STUN));
    ASSERT_TRUE(world->RunTurn());
    EXPECT_EQ(unit->moves, 1);
}

namespace {
// Attaches a one-turn effect to itself during its own turn (like a hazard stepped on).
class SelfStunningUnit : public Unit {
public:
    // The base turn runs first and the effect is attached after it, still inside the unit's own
    // turn and before the effects are ticked.
    void ProcessTurn() override {
        Unit::ProcessTurn();
        AttachStatusEffect(std::make_unique<TestTimedEffect>(E::SNAIL, 1));
    }
    bool WillMove() override { return false; }
};
}  // namespace

// Ticking comes after the units' turns, so the lifetime of 1 drops to 0 in the same turn. An
// effect attached this way needs one more turn of lifetime than one attached between turns to last
// as long.
TEST_F(StatusEffectTest, AnEffectAttachedDuringTheModelStepTicksThatSameTurn) {
    auto* u = world->Add<SelfStunningUnit>(U::SOLDIER, Unit::TEAM_ALLY, {5, 5});
    world->StartBattle();
    world->ComputeTurn();
    EXPECT_FALSE(u->HasStatus(E::SNAIL)) << "attached and run down within the turn";
}
