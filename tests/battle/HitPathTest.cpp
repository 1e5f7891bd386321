// The one hit path: what the target's effects see and may change, in which order, for shots, strikes and
// direct damage.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/Combat.h"
#include "battle/Unit.h"
#include "effects/DodgeEffect.h"
#include "effects/StatusKind.h"
#include "effects/ToughenUpEffect.h"
#include "events/AttackEvent.h"
#include "events/DamageUnitEvent.h"
#include "events/EventQueueManager.h"
#include "events/MeleeAttackEvent.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;
using E = StatusEffect::effect;
using Kind = Hit::Kind;

namespace {

constexpr const char* BULLET = "Prefabs/Entities/Bullet";

using Record = std::vector<std::string>;

// Journals what the hit path asks of it, with the strength it saw; may change the strength or cancel.
class RecordingEffect : public StatusEffect {
public:
    RecordingEffect(effect kind, Record* record_) : StatusEffect(kind), record(record_) {}
    Record* record;
    int strengthDelta = 0;
    bool cancels = false;
    void ModifyIncomingHit(Hit& hit) override {
        // Written before this effect's own change, so the journal shows what earlier effects left.
        // A hit cancelled by an earlier effect is marked here.
        record->push_back("modify:" + std::to_string(hit.strength) + (hit.cancelled ? ":cancelled" : ""));
        hit.strength += strengthDelta;
        if (cancels) hit.Cancel();
    }
    void OnHit() override { record->push_back("onhit"); }
    // Shows the strength after every change; cancelling does not reset it, so a cancelled hit of
    // 10 still reads "after:10".
    void AfterHit(const Hit& hit) override { record->push_back("after:" + std::to_string(hit.strength)); }
};

// An effect carried by the hit; journals when it is put on.
class CarriedEffect : public StatusEffect {
public:
    CarriedEffect(effect kind, Record* record_) : StatusEffect(kind), record(record_) {}
    Record* record;
    // The base class attaches first, so the entry stands for an effect already on its target.
    void Attach(Unit* target) override {
        StatusEffect::Attach(target);
        record->push_back("attach");
    }
};

// Journals the kills credited to it.
class RecordingShooter : public TestIdleUnit {
public:
    // Stays null until the fixture sets it, in which case kills are counted but not journalled.
    Record* record = nullptr;
    int kills = 0;
    void OnKill(Unit*) override {
        ++kills;
        if (record) record->push_back("kill");
    }
};

// The event that carries a hit of each kind, with one effect to put on the target.
using MakeEvent = std::function<std::unique_ptr<GameEvent>(Unit* source, Unit* target, int strength,
                                                           std::unique_ptr<StatusEffect> carried)>;

// The three makers share one signature so that a single test body can run each kind. The carried
// effect moves into the event and may be null, as in the dodge test's second hit.
std::unique_ptr<GameEvent> MakeShot(Unit* s, Unit* t, int strength, std::unique_ptr<StatusEffect> carried) {
    auto e = std::make_unique<AttackEvent>(s, strength, s->transform().position(), t->gameObject(), BULLET);
    e->SetStatusEffect(std::move(carried));
    return e;
}
std::unique_ptr<GameEvent> MakeStrike(Unit* s, Unit* t, int strength, std::unique_ptr<StatusEffect> carried) {
    auto e = std::make_unique<MeleeAttackEvent>(s, strength, t->gameObject());
    e->SetStatusEffect(std::move(carried));
    return e;
}
// The source is dropped because this event takes none, which is why no kill can be credited for
// it.
std::unique_ptr<GameEvent> MakeDirect(Unit*, Unit* t, int strength, std::unique_ptr<StatusEffect> carried) {
    auto e = std::make_unique<DamageUnitEvent>(strength, t->gameObject());
    e->SetStatusEffect(std::move(carried));
    return e;
}

struct EventCase {
    const char* name;
    MakeEvent make;
    Record lethalOrder;  // what a lethal hit of 10 journals
};

// The kinds differ only in the missing "kill" of direct damage. The carried effect is still
// attached and the after call still made, although the target has just died.
const EventCase kEventCases[] = {
    {"AttackEvent", MakeShot, {"modify:10", "onhit", "kill", "attach", "after:10"}},
    {"MeleeAttackEvent", MakeStrike, {"modify:10", "onhit", "kill", "attach", "after:10"}},
    {"DamageUnitEvent", MakeDirect, {"modify:10", "onhit", "attach", "after:10"}},
};

class HitPathTest : public BattleFixture {
protected:
    EventQueueManager& Queue() { return *EventQueueManager::GetInstance(); }
    // A shooter two cells from an unarmoured target of 4 health.
    void Place() {
        shooter = world->Add<RecordingShooter>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
        target = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ENEMY, {4, 3});
        // Starts run before the test attaches effects or reads values. The journal is connected
        // after that.
        world->RunStarts();
        shooter->record = &record;
        // With no armour the strength of a hit equals the health it takes, which the tests below
        // count on.
        ASSERT_EQ(target->GetArmor(), 0);
    }
    void Play() { ASSERT_TRUE(world->PlayQueue()); }

    Record record;
    RecordingShooter* shooter = nullptr;
    TestIdleUnit* target = nullptr;
};

class HitOrderTest : public HitPathTest, public ::testing::WithParamInterface<EventCase> {};

}  // namespace

TEST_P(HitOrderTest, EffectsModifyThenDamageThenKillThenCarriedThenAfter) {
    const auto& c = GetParam();
    Place();
    // The kind passed here is just a label for the test, as the overrides in RecordingEffect do
    // not look at it.
    target->AttachStatusEffect(std::make_unique<RecordingEffect>(E::SOCIAL_BOUNDS, &record));
    Queue().QueueEvent(c.make(shooter, target, 10, std::make_unique<CarriedEffect>(E::STUN, &record)));
    Play();
    EXPECT_EQ(record, c.lethalOrder) << c.name;
    EXPECT_TRUE(target->IsDead());
}

TEST_P(HitOrderTest, ACancelledHitCostsNothingButStillCarriesAndIsSeenAfter) {
    const auto& c = GetParam();
    Place();
    auto canceller = std::make_unique<RecordingEffect>(E::SOCIAL_BOUNDS, &record);
    canceller->cancels = true;
    target->AttachStatusEffect(std::move(canceller));
    target->AttachStatusEffect(std::make_unique<RecordingEffect>(E::LONE_WOLF, &record));
    // The canceller comes first in the list. The second effect must still be asked, and it sees
    // strength 10 because cancelling leaves the number as it was.
    Queue().QueueEvent(c.make(shooter, target, 10, std::make_unique<CarriedEffect>(E::STUN, &record)));
    Play();
    // Neither "onhit" nor "kill" appears: a cancelled hit skips the damage step, but not the
    // carried effect or the after calls.
    EXPECT_EQ(record, (Record{"modify:10", "modify:10:cancelled", "attach", "after:10", "after:10"}))
        << c.name << ": every effect is asked, in list order, even once the hit is cancelled";
    EXPECT_EQ(target->GetHealth(), target->GetMaxHealth());
    EXPECT_EQ(shooter->kills, 0);
}

TEST_P(HitOrderTest, DodgeCancelsExactlyOneHit) {
    const auto& c = GetParam();
    Place();
    target->AttachStatusEffect(std::make_unique<DodgeEffect>());
    Queue().QueueEvent(c.make(shooter, target, 10, std::make_unique<CarriedEffect>(E::STUN, &record)));
    Play();
    EXPECT_EQ(target->GetHealth(), target->GetMaxHealth()) << c.name << ": the dodged hit costs nothing";
    EXPECT_FALSE(target->HasStatus(E::DODGE)) << "the dodge is spent at once";
    EXPECT_TRUE(target->HasStatus(E::STUN)) << "what the hit carried is still put on";
    EXPECT_EQ(shooter->kills, 0);

    // Strength 1 on an unarmoured target takes exactly 1 health, which shows that the dodge does
    // not cover a second hit.
    Queue().QueueEvent(c.make(shooter, target, 1, nullptr));
    Play();
    EXPECT_EQ(target->GetHealth(), target->GetMaxHealth() - 1) << "the next hit lands";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HitOrderTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Armour and the minimum of 1 apply to the strength the effects left, for every kind.
struct ArmourCase {
    U type;
    int strength;
    int delta;  // what the target's effect adds to the strength
    int expectedLoss;
};

TEST_F(HitPathTest, ArmourAndMinimumOneApplyAfterTheEffects) {
    // The tank's armour takes off 3: 5 becomes 2, and 5 + 2 - 3 gives 4. Results below 1 are
    // lifted to 1: 1 - 3 for the tank, 3 - 5 for the soldier and 4 - 1 - 3 for the tank again.
    // Applying the minimum before the effect's change would break the soldier case.
    const ArmourCase cases[] = {
        {U::SOLDIER, 3, 0, 3}, {U::MEGATANK, 5, 0, 2},  {U::MEGATANK, 1, 0, 1},
        {U::MEGATANK, 5, 2, 4}, {U::SOLDIER, 3, -5, 1}, {U::MEGATANK, 4, -1, 1},
    };
    for (Kind kind : {Kind::RANGED, Kind::MELEE, Kind::DIRECT}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind) << ", strength " << c.strength
                                              << ", delta " << c.delta);
            // Rebuilds the fixture by hand, so each combination starts on an empty board with
            // fresh units. GoogleTest makes the first SetUp and the last TearDown itself, so the
            // calls stay paired.
            TearDown();
            SetUp();
            auto* s = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
            auto* t = world->Add<TestIdleUnit>(c.type, Unit::TEAM_ENEMY, {4, 3});
            world->RunStarts();
            // Extra health keeps the target alive, so the loss read below is the full damage and
            // is not cut off at zero health.
            t->AddHealthModifier(10);
            auto effect = std::make_unique<RecordingEffect>(E::SOCIAL_BOUNDS, &record);
            effect->strengthDelta = c.delta;
            t->AttachStatusEffect(std::move(effect));
            // Resolves the hit directly, without an event or the queue, so this covers the shared
            // rules and not the way each event delivers them.
            Hit hit(kind, s, t, c.strength);
            Combat::ResolveHit(hit);
            EXPECT_EQ(t->GetMaxHealth() - t->GetHealth(), c.expectedLoss);
        }
    }
}

// Only attackers' hits credit kills, and only the hit that kills.
struct KillCase {
    Kind kind;
    bool hasSource;
    int strength;
    bool alreadyDead;
    int expectedKills;
};

TEST_F(HitPathTest, OnKillOnlyForTheLethalHitOfAnAttacker) {
    // Direct damage credits nothing even with a source, and a ranged hit without a source has
    // nobody to credit. A hit of 1 leaves the target on 3 of its 4 health. Hitting a target that
    // is already dead gives no second kill.
    const KillCase cases[] = {
        {Kind::RANGED, true, 10, false, 1}, {Kind::MELEE, true, 10, false, 1},  {Kind::DIRECT, true, 10, false, 0},
        {Kind::RANGED, true, 1, false, 0},  {Kind::MELEE, true, 1, false, 0},   {Kind::RANGED, false, 10, false, 0},
        {Kind::RANGED, true, 10, true, 0},  {Kind::MELEE, true, 10, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << ", source " << c.hasSource
                                          << ", strength " << c.strength << ", already dead " << c.alreadyDead);
        TearDown();
        SetUp();
        // Creates a new shooter, so its kill count starts from 0 in each case.
        Place();
        if (c.alreadyDead) target->SetHealth(0);
        Hit hit(c.kind, c.hasSource ? shooter : nullptr, target, c.strength);
        Combat::ResolveHit(hit);
        EXPECT_EQ(shooter->kills, c.expectedKills);
    }
}

// Who may strike back: attackers' hits that are not themselves counters.
struct AnswerCase {
    Kind kind;
    bool isCounterAttack;
    bool hasSource;
    bool answered;
};

TEST_F(HitPathTest, ACounterHitIsNeverAnswered) {
    // Only an ordinary ranged or melee hit with a source is answered. The counter flag stops the
    // exchange after one reply; without it, two units that both strike back could go on answering
    // each other.
    const AnswerCase cases[] = {
        {Kind::RANGED, false, true, true},  {Kind::RANGED, true, true, false}, {Kind::MELEE, false, true, true},
        {Kind::MELEE, true, true, false},   {Kind::DIRECT, false, true, false}, {Kind::RANGED, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << ", counter "
                                          << c.isCounterAttack << ", source " << c.hasSource);
        TearDown();
        SetUp();
        Place();
        std::vector<engine::GameObject*> answered;
        // Notes each attacker it is asked to answer, so the size of the list is the number of
        // answers.
        target->AttachStatusEffect(std::make_unique<TestAnsweringEffect>(E::REFLECT, &answered));
        // Strength 1 leaves the target of 4 health alive, so its death cannot be the reason for a
        // missing answer.
        Hit hit(c.kind, c.hasSource ? shooter : nullptr, target, 1);
        hit.isCounterAttack = c.isCounterAttack;
        Combat::ResolveHit(hit);
        EXPECT_EQ(answered.size(), c.answered ? 1u : 0u);
    }
}

// TOUGH softens the long shot first; petroleum then doubles what is left.
TEST_F(HitPathTest, PetroleumDoublesAfterTheEffectsSoftenedTheShot) {
    struct Case {
        Vector2Int from;
        // The long shot tells the two orders apart: softening first gives (3 - 1) x 2 = 4, while
        // doubling first would give 3 x 2 - 1 = 5. The shot from 3 cells is too near to be
        // softened and shows the doubling alone.
        int expectedLoss;
    } cases[] = {{{2, 3}, 4}, {{3, 3}, 6}};  // 4 cells: (3 - 1) x 2; 3 cells: 3 x 2
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.x);
        TearDown();
        SetUp();
        auto* s = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, c.from);
        auto* t = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {6, 3});
        world->RunStarts();
        t->AddHealthModifier(10);
        t->AttachStatusEffect(std::make_unique<ToughenUpEffect>());
        t->AttachStatusEffect(std::make_unique<TestBurnEffect>(1, 3));
        auto shot = std::make_unique<AttackEvent>(s, 3, s->transform().position(), t->gameObject(), BULLET);
        // Petroleum is set on the attack event, so this test sends the shot through the queue
        // instead of resolving a bare hit.
        shot->SetPetroleum(true);
        Queue().QueueEvent(std::move(shot));
        Play();
        EXPECT_EQ(t->GetMaxHealth() - t->GetHealth(), c.expectedLoss);
    }
}

TEST_F(HitPathTest, ToughSoftensOnlyLongRangedHits) {
    const struct {
        Kind kind;
        bool hasSource;
        int expectedLoss;
    } cases[] = {{Kind::RANGED, true, 2}, {Kind::RANGED, false, 3}, {Kind::MELEE, true, 3}, {Kind::DIRECT, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TearDown();
        SetUp();
        // The units stand 5 cells apart, beyond the 4 at which softening is seen above. Distance
        // is thus long enough in every case, and only the kind and the source decide. The sourced
        // shot loses one point, 3 - 1 = 2; without a source there is no distance to measure, so
        // the full 3 lands.
        auto* s = world->Add<TestIdleUnit>(U::SOLDIER, Unit::TEAM_ALLY, {1, 3});
        auto* t = world->Add<TestIdleUnit>(U::SHOTGUN, Unit::TEAM_ENEMY, {6, 3});
        world->RunStarts();
        t->AddHealthModifier(10);
        t->AttachStatusEffect(std::make_unique<ToughenUpEffect>());
        Hit hit(c.kind, c.hasSource ? s : nullptr, t, 3);
        Combat::ResolveHit(hit);
        EXPECT_EQ(t->GetMaxHealth() - t->GetHealth(), c.expectedLoss);
    }
}
