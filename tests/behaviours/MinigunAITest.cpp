// The minigun: its field of fire (ahead, one row off at most), its burst and its battery.
#include <gtest/gtest.h>

#include <cstdlib>

#include "behaviours/MinigunAI.h"
#include "effects/BatteryEffect.h"
#include "effects/RelicId.h"
#include "events/DamageUnitEvent.h"
#include "BehaviourFixture.h"

using namespace behaviourtest;

namespace {
// The tests place a minigun and dummy targets on the fixture's grid, start the battle and judge
// the gun by the events it queues. ComputeTurn only fills the queue, so shots are counted before
// PlayQueue lets their damage land. The field of fire is checked from two sides, by single targets
// that are or are not shot and by the tiles the gun reports for its range display, and the two
// must agree. Relics have to be held before the battle starts, because health is read straight
// afterwards.
class MinigunAITest : public BehaviourFixture {};
}  // namespace

TEST_F(MinigunAITest, FiresOnlyAheadAndAtMostOneRowOff) {
    struct Case {
        int team;
        Vector2Int gun, target;
        bool fires;
    } cases[] = {
        {Unit::TEAM_ALLY, {3, 3}, {5, 3}, true},   {Unit::TEAM_ALLY, {3, 3}, {5, 4}, true},
        {Unit::TEAM_ALLY, {3, 3}, {4, 2}, true},   {Unit::TEAM_ALLY, {3, 3}, {8, 3}, true},   // range 5
        {Unit::TEAM_ALLY, {3, 3}, {9, 3}, false},  {Unit::TEAM_ALLY, {3, 3}, {5, 5}, false},  // two rows off
        {Unit::TEAM_ALLY, {3, 3}, {3, 4}, false},  {Unit::TEAM_ALLY, {3, 3}, {1, 3}, false},  // level, behind
        {Unit::TEAM_ENEMY, {10, 3}, {8, 4}, true}, {Unit::TEAM_ENEMY, {10, 3}, {12, 3}, false},
    };
    // Each row gets a new world through an explicit TearDown and SetUp, so units from the row
    // before cannot block or draw fire. The framework's own SetUp and TearDown still wrap the
    // whole test.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun " << c.gun.x << "," << c.gun.y << " target " << c.target.x << ","
                                        << c.target.y);
        TearDown();
        SetUp();
        auto* gun = Spawn<MinigunAI>(U::MINIGUN, c.team, c.gun);
        // Negating the team puts the dummy on the other side, which relies on the two team
        // constants being each other's negatives.
        auto* target = Dummy(c.target, -c.team, U::SOLDIER, 50);
        world->StartBattle();
        world->ComputeTurn();
        auto shots = Shots();
        ASSERT_EQ(shots.size(), c.fires ? 3u : 0u);
        for (auto* s : shots) {
            EXPECT_EQ(TargetUnit(s), target);
            EXPECT_EQ(s->GetStrength(), 1);
            EXPECT_FLOAT_EQ(s->projectileSpeed, AttackEvent::DEFAULT_PROJECTILE_SPEED);
        }
        EXPECT_EQ(gun->GetTurnEndGridPos(), c.gun) << "it never moves";
        EXPECT_FALSE(gun->WillMove());
        // The range shown in planning is the same field of fire.
        auto tiles = gun->GetTilesInRange();
        // Comparing with exactly 1 also proves that a cell in range is listed once, not repeated.
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), c.target), c.fires ? 1 : 0);
    }
}

TEST_F(MinigunAITest, RangeDisplayIsTheFieldOfFire) {
    auto* gun = Spawn<MinigunAI>(U::MINIGUN, Unit::TEAM_ALLY, {3, 3});
    world->RunStarts();
    auto tiles = gun->GetTilesInRange();
    int expected = 0;
    for (int x = 0; x < GridManager::GRID_WIDTH; ++x)
        for (int y = 0; y < GridManager::GRID_HEIGHT; ++y) {
            Vector2Int cell{x, y};
            // Rebuilds the rule independently of the gun: on row 3 the cells x 4 to 8 are in,
            // since x 3 is the gun's own column and x 9 is six away.
            bool in = x > 3 && std::abs(y - 3) <= 1 && Vector2Int::Distance({3, 3}, cell) <= 5.0f;
            expected += in ? 1 : 0;
            EXPECT_EQ(std::count(tiles.begin(), tiles.end(), cell), in ? 1 : 0) << x << "," << y;
        }
    // The loop visits only cells on the grid, so the total is what catches a listed tile that lies
    // outside it.
    EXPECT_EQ(static_cast<int>(tiles.size()), expected);
}

TEST_F(MinigunAITest, ExtraAmmoAddsAShotAndLightArmourHealth) {
    Hold(Relic::ID::EXTRA_AMMO);
    Hold(Relic::ID::LIGHT_ARMOR_MK2);
    auto* gun = Spawn<MinigunAI>(U::MINIGUN, Unit::TEAM_ALLY, {3, 3});
    Dummy({5, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 50);
    world->StartBattle();
    EXPECT_EQ(gun->GetMaxHealth(), 8);
    EXPECT_EQ(gun->GetHealth(), 8);
    world->ComputeTurn();
    // The usual burst of three plus one for the relic.
    EXPECT_EQ(Shots().size(), 4u);
}

TEST_F(MinigunAITest, BatteryRunsDownOverTenTurnsThenTheGunDestroysItself) {
    auto* gun = Spawn<MinigunAI>(U::MINIGUN, Unit::TEAM_ALLY, {3, 3});
    // With 100 health the target outlives the ten bursts, so the gun has something to fire at on
    // each turn.
    auto* e = Dummy({5, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 100);
    world->StartBattle();
    auto* battery = gun->GetStatusAs<BatteryEffect>(StatusEffect::effect::BATTERY);
    ASSERT_NE(battery, nullptr);
    EXPECT_EQ(battery->charge, BatteryEffect::MAX_CHARGE);

    // The handle can still be asked about the gun after it dies, when the raw pointer should no
    // longer be relied on.
    engine::Ref<Unit> handle(gun);
    for (int turn = 1; turn <= 10; ++turn) {
        SCOPED_TRACE(turn);
        // Clearing the record first makes the popup counts below cover this turn only.
        world->ClearPlayed();
        world->ComputeTurn();
        EXPECT_EQ(Shots().size(), 3u) << "it keeps firing to the last turn";
        // Read before PlayQueue. On turn 10 the queue holds both the last burst and the
        // self-destruct damage.
        auto blasts = QueuedOf<DamageUnitEvent>();
        if (turn < 10) {
            EXPECT_TRUE(blasts.empty());
        } else {
            ASSERT_EQ(blasts.size(), 1u);
            EXPECT_EQ(blasts[0]->GetTarget(), gun->gameObject());
            EXPECT_EQ(blasts[0]->GetStrength(), BatteryEffect::SELF_DESTRUCT_DAMAGE);
        }
        ASSERT_TRUE(world->PlayQueue());
        EXPECT_EQ(PlayedPopups("Sprites/vfx/battery-full"), turn == 1 ? 1 : 0);
        EXPECT_EQ(PlayedPopups("Sprites/vfx/battery-empty"), turn == 9 ? 1 : 0);
        // The battery belongs to the gun, so its charge is read only while the gun is known to be
        // alive.
        if (turn < 10) {
            ASSERT_TRUE(Unit::IsAlive(handle));
            EXPECT_EQ(battery->charge, 10 - turn);
        }
    }
    EXPECT_FALSE(Unit::IsAlive(handle)) << "flat battery: the gun blew itself up";
    world->RunTurn();
    EXPECT_TRUE(Unit::IsGone(handle));
    // Ten turns of three shots at strength 1 make 30; the extra turn after the gun's death adds
    // nothing.
    EXPECT_EQ(e->GetHealth(), 100 - 30);
}
