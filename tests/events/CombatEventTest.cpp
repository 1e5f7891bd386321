// Attacks, melee, direct damage, healing, spawns, deaths and the general's damage, played headless.
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "battle/Unit.h"
#include "campaign/PlayerRunData.h"
#include "effects/ToughenUpEffect.h"
#include "events/AttackEvent.h"
#include "events/DamageGeneralEvent.h"
#include "events/DamageUnitEvent.h"
#include "events/DeathEvent.h"
#include "events/HealUnitEvent.h"
#include "events/MeleeAttackEvent.h"
#include "events/MovementEvent.h"
#include "events/SpawnUnitEvent.h"
#include "events/TurnEndEvent.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "support/TestUnits.h"
#include "EventTestUtil.h"

using namespace battletest;
using eventtest::StepsUntilEmpty;
using U = UnitDescription::units;
using Effect = StatusEffect::effect;

namespace {

constexpr const char* BULLET = "Prefabs/Entities/Bullet";

// Counts the kills credited to it.
class KillCounterUnit : public TestIdleUnit {
public:
    // Every credit is appended, so a victim credited twice would show up as a second entry.
    std::vector<Unit*> kills;
    void OnKill(Unit* victim) override { kills.push_back(victim); }
};

// Counts its deaths.
class DeathCounterUnit : public TestIdleUnit {
public:
    int deaths = 0;
    // Only counts: the base version is not called, so none of its own death handling runs for this
    // unit.
    void OnDeath() override { ++deaths; }
};

class CombatEventTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
    }
    void TearDown() override {
        BattleFixture::TearDown();
    }
    EventQueueManager& Queue() { return *EventQueueManager::GetInstance(); }
    engine::Vector3 At(Unit* u) { return u->transform().position(); }
    // Creating the shot already has effects, even if it is never queued: the constructor reserves
    // the strength in the target's damage buffer and turns the shooter. Tests that check either
    // rely on this.
    std::unique_ptr<AttackEvent> Shot(Unit* from, int strength, Unit* to) {
        return std::make_unique<AttackEvent>(from, strength, At(from), to->gameObject(), BULLET);
    }
};

}  // namespace

TEST_F(CombatEventTest, ThreeShotsOnOneTargetAreCountedBeforeTheyPlay) {
    auto* shooter = world->Add<KillCounterUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* target = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {5, 3});
    world->RunStarts();
    ASSERT_EQ(target->GetHealth(), 5);
    ASSERT_EQ(target->GetArmor(), 0);

    // The buffer grows as each shot is created, 2 then 4 then 6, while health stays at 5. The
    // target counts as doomed once the buffer reaches its health, here with the third shot.
    Queue().QueueEvent(Shot(shooter, 2, target));
    Queue().QueueEvent(Shot(shooter, 2, target));
    EXPECT_EQ(target->GetDamageBuffer(), 4);
    EXPECT_FALSE(target->IsDyingFromDamageBuffer()) << "4 promised against 5 health: not doomed yet";
    Queue().QueueEvent(Shot(shooter, 2, target));
    EXPECT_EQ(target->GetDamageBuffer(), 6);
    EXPECT_TRUE(target->IsDyingFromDamageBuffer());
    EXPECT_EQ(target->GetHealth(), 5) << "health only changes when the shots play";

    // A step is 0.02 s, so 0.35 s is 17.5 steps and the hit lands on the 18th: this one plus the
    // 17 below. Three shots take 54 steps, which leaves 36.
    world->Step();
    for (int i = 0; i < 17; ++i) world->Step();  // the first shot lands at 0.35 s
    EXPECT_EQ(target->GetHealth(), 3);
    EXPECT_EQ(StepsUntilEmpty(*world), 36);
    EXPECT_TRUE(target->IsDead()) << "the third hit kills";
    // Health goes 5, 3, 1, -1. Only the hit that takes it past zero is credited, so there is one
    // kill for three hits.
    ASSERT_EQ(shooter->kills.size(), 1u);
    EXPECT_EQ(shooter->kills[0], target);
}

TEST_F(CombatEventTest, EveryDamagingEventReservesRawStrengthAtCreationAndHealingNone) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* t = world->Add<TestIdleUnit>(U::TANK, Unit::TEAM_ENEMY, {3, 3});
    world->RunStarts();
    ASSERT_GT(t->GetArmor(), 0) << "the buffer counts strength before armour";
    // None of these events is queued; the reservation is made in their constructors. It runs 3,
    // then 3 + 4 = 7, then 7 + 2 = 9, whatever the tank's armour will take off later.
    auto shot = Shot(a, 3, t);
    EXPECT_EQ(t->GetDamageBuffer(), 3);
    MeleeAttackEvent melee(a, 4, t->gameObject());
    EXPECT_EQ(t->GetDamageBuffer(), 7);
    DamageUnitEvent splash(2, t->gameObject());
    EXPECT_EQ(t->GetDamageBuffer(), 9);
    HealUnitEvent heal(5, t->gameObject());
    // The reservation was taken from the strength given at creation, so raising it afterwards
    // leaves 3 in the buffer for this shot.
    shot->SetStrength(10);
    EXPECT_EQ(t->GetDamageBuffer(), 9) << "healing and SetStrength leave the buffer alone";
}

TEST_F(CombatEventTest, ShotAtATileReservesNothingAndHurtsNobody) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* bystander = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    // A plain object on the bystander's own cell. It carries no unit, so the shot has nobody to
    // reserve damage on or hurt, although a soldier stands on that very spot.
    auto* ground = engine::CreateObject("Ground");
    ground->transform().SetPosition({6, 3, 0});
    Queue().QueueEvent(std::make_unique<AttackEvent>(a, 3, At(a), ground, BULLET));
    // Hitting nothing doesn't shorten the shot; it still takes its 18 steps.
    EXPECT_EQ(StepsUntilEmpty(*world), 18);
    EXPECT_EQ(bystander->GetHealth(), bystander->GetMaxHealth());
    EXPECT_EQ(bystander->GetDamageBuffer(), 0);
}

TEST_F(CombatEventTest, PetroleumDoublesOnBurningTargetsOnly) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* burning = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {4, 3});
    auto* dry = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {4, 4});
    world->RunStarts();
    for (auto* u : {burning, dry}) u->AddHealthModifier(5);  // 10 health: nobody dies
    burning->AttachStatusEffect(std::make_unique<TestBurnEffect>(1, 3));
    for (auto* u : {burning, dry}) {
        auto shot = Shot(a, 3, u);
        // Set before queueing, because the move hands the event over to the queue and leaves the
        // local pointer empty.
        shot->SetPetroleum(true);
        Queue().QueueEvent(std::move(shot));
    }
    StepsUntilEmpty(*world);
    // Both shots have strength 3 and a shotgun has no armour: the burning unit loses 3 * 2 = 6,
    // the dry one just 3. With 10 health each, neither death can blur the numbers.
    EXPECT_EQ(burning->GetMaxHealth() - burning->GetHealth(), 6);
    EXPECT_EQ(dry->GetMaxHealth() - dry->GetHealth(), 3);
}

struct ToughCase {
    // The shooter's cell. The target always stands at {6, 3}, so this sets the distance.
    Vector2Int from;
    int strength;
    int expectedLoss;
    // Whether the effect shows its pop-up. That is kept apart from the loss because a shot of
    // strength 1 triggers it and still costs 1.
    bool triggers;
};
class ToughTest : public CombatEventTest, public ::testing::WithParamInterface<ToughCase> {};

TEST_P(ToughTest, LongShotsAreSoftenedByOne) {
    const auto& c = GetParam();
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, c.from);
    auto* t = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    t->AddHealthModifier(5);
    t->AttachStatusEffect(std::make_unique<ToughenUpEffect>());
    // Drops the descriptions gathered so far, so that only what the shot sets off is counted
    // below.
    world->ClearPlayed();
    Queue().QueueEvent(Shot(a, c.strength, t));
    StepsUntilEmpty(*world);
    EXPECT_EQ(t->GetMaxHealth() - t->GetHealth(), c.expectedLoss);
    // The pop-up is the TOUGH effect's, over the target.
    int triggered = 0;
    for (auto& d : world->playedDescriptions) {
        // value() with a default copes with descriptions that lack the key, where a plain lookup
        // would not.
        if (d.value("event", "") != "StatusFXEvent") continue;
        EXPECT_EQ(d.value("sprite", ""), ToughenUpEffect::SPRITE);
        EXPECT_EQ(d["target"], GameEvent::DescribeUnit(t));
        ++triggered;
    }
    EXPECT_EQ(triggered, c.triggers ? 1 : 0);
}

// The limit lies between 3.6 and 4 cells and is measured in a straight line: {3, 1} to {6, 3} is 3
// across and 2 up, the root of 13. In the last case 1 - 1 would be 0, so the loss is held at 1.
INSTANTIATE_TEST_SUITE_P(Distances, ToughTest,
                         ::testing::Values(ToughCase{{2, 3}, 3, 2, true},    // 4 cells
                                           ToughCase{{3, 3}, 3, 3, false},   // 3 cells
                                           ToughCase{{3, 1}, 3, 3, false},   // about 3.6
                                           ToughCase{{1, 3}, 1, 1, true}));  // never below 1

TEST_F(CombatEventTest, ReflectAnswersPlainShotsAndMeleeButNeverACounterShot) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {4, 3});
    auto* shield = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    // Raises the shield from 5 to 15 health, far more than the four hits of 1 below, so it stays
    // alive for every one of them.
    shield->AddHealthModifier(10);
    std::vector<engine::GameObject*> answered;
    shield->AttachStatusEffect(std::make_unique<TestAnsweringEffect>(Effect::REFLECT, &answered));

    Queue().QueueEvent(Shot(a, 1, shield));
    auto counter = Shot(a, 1, shield);
    // The counter flag is what keeps this shot from being answered. If counters were answered too,
    // two reflecting units could trade shots without end.
    counter->SetCounterAttack(true);
    Queue().QueueEvent(std::move(counter));
    Queue().QueueEvent(std::make_unique<MeleeAttackEvent>(a, 1, shield->gameObject()));
    // Direct damage is built from a strength and a target alone. It knows no attacker, so REFLECT
    // has nobody to answer.
    Queue().QueueEvent(std::make_unique<DamageUnitEvent>(1, shield->gameObject()));
    StepsUntilEmpty(*world);
    ASSERT_EQ(answered.size(), 2u) << "the plain shot and the melee strike";
    EXPECT_EQ(answered[0], a->gameObject());
    EXPECT_EQ(answered[1], a->gameObject());
}

TEST_F(CombatEventTest, CarriedEffectsAreAttachedAfterTheHitEvenOnAKill) {
    auto* a = world->Add<KillCounterUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* t = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {5, 3});
    world->RunStarts();
    auto shot = Shot(a, 10, t);
    // A second call adds to the first instead of replacing it: both effects are found on the
    // target afterwards, although the hit of 10 has already killed it.
    shot->SetStatusEffect(std::make_unique<TestTimedEffect>(Effect::STUN, 2));
    shot->SetStatusEffect(std::make_unique<TestTimedEffect>(Effect::SNAIL, 2));
    Queue().QueueEvent(std::move(shot));
    StepsUntilEmpty(*world);
    EXPECT_TRUE(t->IsDead());
    EXPECT_TRUE(t->HasStatus(Effect::STUN));
    EXPECT_TRUE(t->HasStatus(Effect::SNAIL));
    EXPECT_EQ(a->kills.size(), 1u);
}

TEST_F(CombatEventTest, HittingTheDeadAgainIsNoNewKill) {
    auto* a = world->Add<KillCounterUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* t = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {5, 3});
    world->RunStarts();
    Queue().QueueEvent(Shot(a, 10, t));
    Queue().QueueEvent(Shot(a, 2, t));
    Queue().QueueEvent(std::make_unique<MeleeAttackEvent>(a, 2, t->gameObject()));
    StepsUntilEmpty(*world);
    // 10 + 2 + 2 = 14 comes off, so health runs well below zero. Code that reads it must not take
    // zero as the lowest value.
    EXPECT_EQ(t->GetHealth(), t->GetMaxHealth() - 14) << "the dead still lose health";
    EXPECT_EQ(a->kills.size(), 1u);
}

TEST_F(CombatEventTest, ShotFromADestroyedShooterStillLandsButCreditsNobody) {
    auto* a = world->Add<KillCounterUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* t = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {5, 3});
    world->RunStarts();
    Queue().QueueEvent(Shot(a, 10, t));
    // The shot was built and queued while the shooter existed, and must now play without it. The
    // kill counter goes with the shooter, so the test must not touch it from here on and checks
    // only the target.
    engine::Destroy(a->gameObject());
    EXPECT_EQ(StepsUntilEmpty(*world), 18);
    EXPECT_TRUE(t->IsDead());
}

// Each event on an object destroyed before it plays: nothing happens, it still ends on time.
struct GoneCase {
    // Doubles as the suffix of the test's name, so it has to be unique and made of letters, digits
    // or underscores, as GoogleTest demands.
    const char* name;
    // The event's full length in steps of 0.02 s, rounded up. Losing the target must not change
    // it, or whatever is queued behind would come early.
    int steps;
    // Called while the target still exists, since the constructors need a live object to take hold
    // of.
    std::function<std::unique_ptr<GameEvent>(Unit* source, engine::GameObject* gone)> make;
};
class GoneTargetTest : public CombatEventTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneTargetTest, EndsOnTimeWithoutEffect) {
    auto* a = world->Add<KillCounterUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* t = world->Add<DeathCounterUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {5, 3});
    world->RunStarts();
    a->OnBattleStart();
    // A Ref turns false once its object is gone, which a raw pointer couldn't tell. The check
    // after the step relies on that.
    engine::Ref<engine::GameObject> gone(t->gameObject());
    auto evt = GetParam().make(a, gone.Get());
    // Destroy only marks the object; the step after it does the removal. The event is queued after
    // that, so it finds its target missing from its very first update.
    engine::Destroy(gone.Get());
    world->Step();
    ASSERT_FALSE(gone);
    // Counted after the target has really left the world, so that its own removal can't hide an
    // object left behind by the event.
    size_t objects = engine::World::Get().ObjectCount();
    Queue().QueueEvent(std::move(evt));
    EXPECT_EQ(StepsUntilEmpty(*world), GetParam().steps) << GetParam().name;
    EXPECT_TRUE(a->kills.empty());
    EXPECT_EQ(a->transform().position(), engine::Vector3(2, 3, 0)) << "the attacker is back home";
    EXPECT_LE(engine::World::Get().ObjectCount(), objects + 1) << "no projectile or animation left behind";
}

// The step counts follow from the durations: 0.35 s is 17.5 steps, so 18; 0.15 s is 7.5, so 8;
// 0.14 s is exactly 7. The damage case also asks for an animation and a shake, which must do
// without the missing object as well.
INSTANTIATE_TEST_SUITE_P(
    Events, GoneTargetTest,
    ::testing::Values(
        GoneCase{"AttackEvent", 18, [](Unit* s, engine::GameObject* g) {
                     return std::make_unique<AttackEvent>(s, 3, s->transform().position(), g, BULLET);
                 }},
        GoneCase{"MeleeAttackEvent", 18, [](Unit* s, engine::GameObject* g) {
                     return std::make_unique<MeleeAttackEvent>(s, 3, g);
                 }},
        GoneCase{"DamageUnitEvent", 8, [](Unit*, engine::GameObject* g) {
                     auto e = std::make_unique<DamageUnitEvent>(3, g);
                     e->SetAnimation(1);
                     e->SetShake(true);
                     return e;
                 }},
        GoneCase{"HealUnitEvent", 8, [](Unit*, engine::GameObject* g) { return std::make_unique<HealUnitEvent>(3, g); }},
        GoneCase{"MovementEvent", 7, [](Unit*, engine::GameObject* g) {
                     return std::make_unique<MovementEvent>(g, engine::Vector3(4, 3, 0));
                 }},
        GoneCase{"DeathEvent", 23, [](Unit*, engine::GameObject* g) { return std::make_unique<DeathEvent>(g); }}),
    [](const ::testing::TestParamInfo<GoneCase>& p) { return std::string(p.param.name); });

struct MeleeCase {
    // The target stands at {9, 3}, so the distance is 9 minus this column.
    Vector2Int attacker;
    int steps;
};
class MeleeDurationTest : public CombatEventTest, public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(MeleeDurationTest, ChargeTimeIsClampedAndTheAttackerEndsOnItsCell) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, GetParam().attacker);
    auto* t = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {9, 3});
    world->RunStarts();
    a->OnBattleStart();
    t->OnBattleStart();
    Queue().QueueEvent(std::make_unique<MeleeAttackEvent>(a, 2, t->gameObject()));
    bool movedAway = false;
    int steps = 0;
    // The limit of 100 steps turns an event that never ends into a failed count instead of a test
    // that hangs.
    while (!Queue().IsEmpty() && steps < 100) {
        world->Step();
        ++steps;
        // Looked at only while the event is still playing, because on the last step the attacker
        // is already back on its cell.
        if (!Queue().IsEmpty() && a->GetGridPos() != GetParam().attacker) movedAway = true;
        if (!Queue().IsEmpty()) {
            EXPECT_EQ(t->GetHealth(), t->GetMaxHealth()) << "the hit lands at the end";
        }
    }
    EXPECT_EQ(steps, GetParam().steps);
    EXPECT_TRUE(movedAway) << "the attacker dashes out";
    EXPECT_EQ(t->GetHealth(), t->GetMaxHealth() - 2);
    EXPECT_EQ(a->transform().position().xy(), engine::Vector2(GetParam().attacker.x, GetParam().attacker.y));
    EXPECT_FALSE(a->GetSpriteRenderer()->flipX) << "it faced the target at +x";
}

// The dash covers 10 cells a second, and the time is then held between 0.35 and 0.5 s. In steps of
// 0.02 s that makes 17.5 rounded up to 18, then 25, then 20.
INSTANTIATE_TEST_SUITE_P(Distances, MeleeDurationTest,
                         ::testing::Values(MeleeCase{{7, 3}, 18},    // 2 cells: 0.2 s, raised to 0.35
                                           MeleeCase{{2, 3}, 25},    // 7 cells: 0.7 s, cut to 0.5
                                           MeleeCase{{5, 3}, 20}));  // 4 cells: 0.4 s as is

TEST_F(CombatEventTest, MeleeDurationTable) {
    // Distance over speed, held between 0.35 and 0.5: 2 / 10 = 0.2 is raised, 7 / 10 = 0.7 is cut,
    // 4.2 / 10 passes unchanged, and 4 / 20 = 0.2 is raised again.
    EXPECT_FLOAT_EQ(MeleeAttackEvent::ComputeDuration(2, 10), 0.35f);
    EXPECT_FLOAT_EQ(MeleeAttackEvent::ComputeDuration(7, 10), 0.5f);
    EXPECT_FLOAT_EQ(MeleeAttackEvent::ComputeDuration(4.2f, 10), 0.42f);
    EXPECT_FLOAT_EQ(MeleeAttackEvent::ComputeDuration(4, 20), 0.35f);
}

TEST_F(CombatEventTest, AttackTurnsTheShooterAtOnce) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {5, 3});
    auto* behind = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {2, 3});
    auto* sameColumn = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {5, 6});
    auto* ahead = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {8, 3});
    world->RunStarts();
    auto* sr = a->GetSpriteRenderer();
    // None of these shots is queued, so the turn must come from building the event and not from
    // playing it.
    auto s1 = Shot(a, 1, behind);
    EXPECT_TRUE(sr->flipX);
    auto s2 = Shot(a, 1, ahead);
    EXPECT_FALSE(sr->flipX);
    // The order matters: the shot ahead has just set flipX to false, so true here can only come
    // from this shot and isn't left over from the first.
    auto s3 = Shot(a, 1, sameColumn);
    EXPECT_TRUE(sr->flipX) << "straight up the column counts as not ahead";
}

TEST_F(CombatEventTest, HealingWaitsItsTimeAndSkipsTheDead) {
    auto* u = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ALLY, {2, 3});
    auto* dead = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ALLY, {2, 4});
    world->RunStarts();
    // Leaves 5 - 3 = 2 health on one unit and 5 - 99 = -94 on the other, so the second counts as
    // dead before any healing is played.
    u->Damage(3);
    dead->Damage(99);
    Queue().QueueEvent(std::make_unique<HealUnitEvent>(2, u->gameObject()));
    Queue().QueueEvent(std::make_unique<HealUnitEvent>(9, u->gameObject()));
    Queue().QueueEvent(std::make_unique<HealUnitEvent>(2, dead->gameObject()));
    // Healing takes 0.15 s, which is 7.5 steps: nothing after seven, and 2 + 2 = 4 health on the
    // eighth.
    for (int i = 0; i < 7; ++i) world->Step();
    EXPECT_EQ(u->GetHealth(), 2);
    world->Step();
    EXPECT_EQ(u->GetHealth(), 4);
    // Two events of 8 steps remain. The heal of 9 would give 13 but stops at the maximum of 5, and
    // the heal on the dead unit takes its full time without changing anything.
    EXPECT_EQ(StepsUntilEmpty(*world), 16);
    EXPECT_EQ(u->GetHealth(), u->GetMaxHealth()) << "never above the maximum";
    EXPECT_EQ(dead->GetHealth(), 5 - 99);
}

TEST_F(CombatEventTest, DirectDamageLandsAfterItsTimeWithItsEffects) {
    auto* t = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    auto splash = std::make_unique<DamageUnitEvent>(2, t->gameObject());
    // The effect travels with the event and reaches the target together with the damage, so
    // neither shows during the first seven steps.
    splash->SetStatusEffect(std::make_unique<TestTimedEffect>(Effect::STUN, 1));
    Queue().QueueEvent(std::move(splash));
    // 0.15 s is 7.5 steps, so seven must change nothing and the eighth brings 5 - 2 = 3 health and
    // the stun, and empties the queue.
    for (int i = 0; i < 7; ++i) world->Step();
    EXPECT_EQ(t->GetHealth(), 5);
    world->Step();
    EXPECT_EQ(t->GetHealth(), 3);
    EXPECT_TRUE(t->HasStatus(Effect::STUN));
    EXPECT_TRUE(Queue().IsEmpty());
}

TEST_F(CombatEventTest, MovementReachesTheCellOnTimeAndFacesItsWay) {
    auto* u = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    auto move = std::make_unique<MovementEvent>(u->gameObject(), engine::Vector3(5, 3, 0));
    move->SetLobEffect(true);
    Queue().QueueEvent(std::move(move));
    float highest = 3.0f;
    // Six steps make 0.12 s of the 0.14 s move. The height is read once per step, so the top of
    // the arc can fall between two readings, which is why the check below asks for 3.8 and not 4.
    for (int i = 0; i < 6; ++i) {
        world->Step();
        highest = std::max(highest, u->transform().position().y);
    }
    EXPECT_GT(highest, 3.8f) << "a lob arcs about one unit high";
    EXPECT_FALSE(Queue().IsEmpty());
    world->Step();
    EXPECT_TRUE(Queue().IsEmpty()) << "0.14 s";
    EXPECT_EQ(u->transform().position(), engine::Vector3(5, 3, 0));
    // The unit went from column 6 to 5, towards lower x, so its sprite ends up mirrored.
    EXPECT_TRUE(u->GetSpriteRenderer()->flipX);
    EXPECT_EQ(u->GetSpriteRenderer()->sortingOrder, -3);
}

TEST_F(CombatEventTest, DeathRunsOnDeathAtStartAndRemovesTheObjectLater) {
    auto* u = world->Add<DeathCounterUnit>(U::TANK, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    engine::Ref<engine::GameObject> obj(u->gameObject());
    // Taken before the death, so a shake still running from elsewhere isn't mistaken for this one.
    const size_t shakes = engine::CameraShaker::Instance().ActiveCount();
    Queue().QueueEvent(std::make_unique<DeathEvent>(u->gameObject()));
    // The first step starts the event. OnDeath, the camera shake and the scorch mark all belong to
    // that start, while the unit's object stays until the end.
    world->Step();
    EXPECT_EQ(u->deaths, 1);
    EXPECT_GT(engine::CameraShaker::Instance().ActiveCount(), shakes);
    std::vector<engine::GameObject*> decals;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        if (o.name == "ExplosionDecal") decals.push_back(&o);
    });
    ASSERT_EQ(decals.size(), 1u) << "tanks leave a scorch mark";
    // There are two pictures for the mark and either may be drawn, so the test accepts both
    // instead of depending on the choice.
    const std::string picture = decals[0]->GetComponent<engine::SpriteRenderer>()->sprite->path;
    EXPECT_TRUE(picture == "Sprites/vfx/explosion-decal-1" || picture == "Sprites/vfx/explosion-decal-2") << picture;
    EXPECT_EQ(StepsUntilEmpty(*world), 22);
    // The object is only marked for removal when the event ends, so it takes one more step for the
    // Ref to turn false.
    world->Step();
    EXPECT_FALSE(obj);
}

TEST_F(CombatEventTest, SoldiersLeaveNoScorchMark) {
    auto* u = world->Add<DeathCounterUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    Queue().QueueEvent(std::make_unique<DeathEvent>(u->gameObject()));
    // One step is enough: in the tank's test the mark is already there after the first.
    world->Step();
    int decals = 0;
    engine::World::Get().ForEach([&](engine::GameObject& o) { decals += o.name == "ExplosionDecal"; });
    EXPECT_EQ(decals, 0);
}

TEST_F(CombatEventTest, SpawnedUnitAppearsAfterItsTimeAndIsReadyBeforeItsFirstTurn) {
    const std::string path = "Tests/Events/SpawnedIdle";
    // A prefab built in code, so the spawn creates a TestIdleUnit. Setting unitType by hand gives
    // it the shotgun's catalogue values, which the 5 health below confirms.
    engine::Prefabs::Register(path, [](engine::Transform* parent) {
        auto* obj = engine::CreateObject("Spawned", parent);
        obj->AddComponent<engine::SpriteRenderer>();
        obj->AddComponent<engine::AudioSource>();
        obj->AddComponent<TestIdleUnit>()->unitType = static_cast<int>(U::SHOTGUN);
        return obj;
    });
    // Points the board's entry for shotguns at that prefab. It must be done before the event
    // plays, as the spawn reaches the prefab through this table.
    Grid().unitRefs[U::SHOTGUN] = path;
    Queue().QueueEvent(std::make_unique<SpawnUnitEvent>(U::SHOTGUN, Unit::TEAM_ENEMY, Vector2Int{10, 2}));
    // The spawn takes 0.15 s, or 7.5 steps, so the board must still be empty after seven and hold
    // the unit after the eighth.
    for (int i = 0; i < 7; ++i) world->Step();
    EXPECT_EQ(Grid().GetGridUnits().size(), 0u);
    world->Step();
    EXPECT_TRUE(Queue().IsEmpty()) << "0.15 s";
    ASSERT_EQ(Grid().GetGridUnits().size(), 1u);
    Unit* u = Grid().GetGridUnits().front().Get();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetGridPos(), (Vector2Int{10, 2}));
    EXPECT_EQ(u->GetTurnEndGridPos(), (Vector2Int{10, 2})) << "OnBattleStart ran";
    EXPECT_EQ(u->GetTeam(), Unit::TEAM_ENEMY);
    EXPECT_EQ(u->GetHealth(), 5) << "its start step ran before the next fixed step could compute a turn";
    auto& roster = Game().GetPlayerTeamFromId(Unit::TEAM_ENEMY)->GetUnits();
    // The event puts the unit on its team's roster as well as on the board, and exactly once on
    // each.
    EXPECT_EQ(roster.size(), 1u);
    EXPECT_EQ(Grid().GetGridUnits().size(), 1u);
}

TEST_F(CombatEventTest, TurnEndHandsOverToTheControllerAfterItsTime) {
    auto* u = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    // Dead by damage alone: no DeathEvent has been queued, so the unit keeps its place on the
    // board until the turn ends.
    u->Damage(99);
    Queue().QueueEvent(std::make_unique<TurnEndEvent>());
    // Four steps are 0.08 s and still too early; the handover comes on the fifth, at 0.1 s.
    for (int i = 0; i < 4; ++i) world->Step();
    EXPECT_EQ(Grid().GetGridUnits().size(), 1u);
    world->Step();
    EXPECT_EQ(Grid().GetGridUnits().size(), 0u) << "the dead leave the board at the turn's end";
    // The TurnEndEvent has left the queue by now. What remains is the death that the end of the
    // turn queued for the unit it took off the board.
    EXPECT_EQ(Queue().Count(), 1u);
    EXPECT_STREQ(Queue().Current()->Name(), "DeathEvent");
}

TEST_F(CombatEventTest, GeneralDamageNeverGoesBelowZero) {
    PlayerRunData::SetHealth(2);
    PlayerRunData::SetLostHealth(1);
    Queue().QueueEvent(std::make_unique<DamageGeneralEvent>(engine::Vector3(8, 3, 0), 1));
    world->Step();
    EXPECT_EQ(PlayerRunData::GetHealth(), 1) << "at start";
    EXPECT_TRUE(Game().hasLostGeneralHealth);
    // Queued while the first hit is still playing, so 40 steps in all less the one already taken
    // leaves 39.
    Queue().QueueEvent(std::make_unique<DamageGeneralEvent>(engine::Vector3(8, 3, 0), 5));
    EXPECT_EQ(StepsUntilEmpty(*world), 39);  // 0.4 s each, less the step already played
    EXPECT_EQ(PlayerRunData::GetHealth(), 0);
    // Lost health counts the full strength of each hit, not just what was left to lose: 1 + 1 + 5
    // = 7, although the last hit found only 1 health.
    EXPECT_EQ(PlayerRunData::GetLostHealth(), 7);
}

TEST_F(CombatEventTest, DescriptionsNameTheShot) {
    int next = 0;
    std::map<const Unit*, int> ids;
    // Numbers units in the order they are first asked for and keeps the number afterwards. The
    // source is described before the target, hence ids 1 and 2 below.
    GameEvent::SetUnitIdHook([&](const Unit* u) { return ids.count(u) ? ids[u] : (ids[u] = ++next); });
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* t = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    auto shot = std::make_unique<AttackEvent>(a, 2, engine::Vector3(2.1f, 3.2f, 0), t->gameObject(), BULLET);
    shot->SetStatusEffect(std::make_unique<TestTimedEffect>(Effect::STUN, 1));
    nlohmann::json d;
    shot->Describe(d);
    // The hook captures two locals by reference, so it has to be removed before the test returns.
    // Doing it here also sets up the check for id 0 further down.
    GameEvent::SetUnitIdHook({});
    EXPECT_EQ(d["event"], "AttackEvent");
    EXPECT_FLOAT_EQ(d["duration"].get<float>(), 0.35f);
    EXPECT_EQ(d["source"], (nlohmann::json{{"id", 1}, {"type", "SOLDIER"}, {"team", 1}}));
    EXPECT_EQ(d["target"], (nlohmann::json{{"id", 2}, {"type", "SHOTGUN"}, {"team", -1}}));
    EXPECT_EQ(d["strength"], 2);
    // The shot was given 2.1 and 3.2 as its start, but the description names the whole cell, 2 and
    // 3.
    EXPECT_EQ(d["from"], (nlohmann::json{{"x", 2}, {"y", 3}}));
    EXPECT_EQ(d["effect"], "STUN");
    EXPECT_FALSE(d.contains("amount"));

    auto* ground = engine::CreateObject("Ground");
    ground->transform().SetPosition({7, 1, 0});
    nlohmann::json g;
    AttackEvent(a, 1, At(a), ground, BULLET).Describe(g);
    // A target without a unit has no id, type or team to name, so it is described by the tile it
    // stands on.
    EXPECT_EQ(g["target"], (nlohmann::json{{"tile", {{"x", 7}, {"y", 1}}}}));
    EXPECT_EQ(g["source"]["id"], 0) << "no id hook: 0";
}

TEST_F(CombatEventTest, TheShotFliesFromItsSourceAndBurstsOnTheTargetAsTheHitLands) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* t = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {6, 3});
    world->RunStarts();
    // QueueEvent returns a plain pointer to the event the queue now owns. It may be used only
    // while the event is still queued, so the projectile is copied into a Ref below and the event
    // isn't touched again.
    auto* shot = static_cast<AttackEvent*>(
        Queue().QueueEvent(std::make_unique<AttackEvent>(a, 1, engine::Vector3(2, 3.2f, 0), t->gameObject(), BULLET)));
    world->Step();
    engine::Ref<engine::GameObject> bullet = shot->projectile;
    ASSERT_TRUE(bullet);
    float lastX = bullet->transform().position().x;
    EXPECT_NEAR(lastX, 2.0f, 0.5f);
    int steps = 1;
    while (!Queue().IsEmpty()) {
        world->Step();
        ++steps;
        // The Ref turns false when the shot is removed, so its flight is checked only while it
        // exists. Each step must bring it strictly closer to the target at +x.
        if (bullet) {
            EXPECT_GT(bullet->transform().position().x, lastX) << "step " << steps;
            lastX = bullet->transform().position().x;
        }
    }
    EXPECT_EQ(steps, 18);
    EXPECT_FALSE(bullet) << "the shot is gone when the hit lands";
    EXPECT_EQ(t->GetHealth(), 4);
    int bursts = 0;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        // Only a burst within 0.05 of the target's cell counts, so one at the muzzle or along the
        // way would leave the number at 0.
        if (o.name == "BulletExplosion" && (o.transform().position().xy() - engine::Vector2(6, 3)).Length() < 0.05f) ++bursts;
    });
    EXPECT_EQ(bursts, 1);
}

TEST_F(CombatEventTest, AShotWhoseTargetGoesMidFlightBurstsWhereItIs) {
    auto* a = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    auto* t = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {10, 3});
    world->RunStarts();
    auto* shot = static_cast<AttackEvent*>(Queue().QueueEvent(Shot(a, 1, t)));
    // Five steps are 0.1 s of the 0.35 s flight, so the shot has covered well under half of the 8
    // cells when its target goes.
    for (int i = 0; i < 5; ++i) world->Step();
    engine::Ref<engine::GameObject> bullet = shot->projectile;
    ASSERT_TRUE(bullet);
    // Only marked for removal here; the two steps below let the target disappear and the shot
    // react to it.
    engine::Destroy(t->gameObject());
    world->Step();
    world->Step();
    EXPECT_FALSE(bullet);
    int bursts = 0;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        // The target stood at column 10, so a burst left of 6 must have happened where the shot
        // was at that moment.
        if (o.name == "BulletExplosion" && o.transform().position().x < 6.0f) ++bursts;
    });
    EXPECT_EQ(bursts, 1) << "short of where the target stood";
    // 5 + 2 of the 18 steps are played, which leaves 11: the early burst doesn't cut the event
    // short.
    EXPECT_EQ(StepsUntilEmpty(*world), 11) << "the event still ends on time";
}
