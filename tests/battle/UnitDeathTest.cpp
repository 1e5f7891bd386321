// What a unit's death and speech do: counters, achievement progress, death-triggered relics, the bubble.
#include <gtest/gtest.h>

#include "campaign/PlayerRunData.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "events/EventQueueManager.h"
#include "events/SleepEvent.h"
#include "meta/AchievementManager.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;

namespace {
// Die plays a single death by hand, without a turn around it, and Queued then counts what that
// death put in the event queue.
class UnitDeathTest : public BattleFixture {
protected:
    TestIdleUnit* Put(U type, int team, Vector2Int cell) { return world->Add<TestIdleUnit>(type, team, cell); }
    // As the turn end does: off the board's list, then the death event's OnDeath.
    void Die(Unit* u) {
        // The dead unit leaves the board before OnDeath, so effects that look for neighbours don't
        // find it, and neither does a later death.
        Grid().RemoveGridUnit(u);
        // Starts from an empty queue, so Queued reports only what this one death added.
        EventQueueManager::GetInstance()->Initialize();
        u->OnDeath();
    }
    int Queued(const std::string& name) {
        int n = 0;
        // Compares by text and adds 0 or 1 per entry. Only top-level entries are looked at, so
        // events inside a group would not be counted.
        for (auto& e : EventQueueManager::GetInstance()->eventQueue) n += name == e->Name();
        return n;
    }
};
}  // namespace

TEST_F(UnitDeathTest, DeathsAreCountedPerSide) {
    auto* enemy = Put(U::SOLDIER, Unit::TEAM_ENEMY, {9, 3});
    auto* ally = Put(U::SOLDIER, Unit::TEAM_ALLY, {2, 3});
    world->RunStarts();
    auto* kills = AchievementManager::GetInstance().GetAchievement(AchievementManager::ID::KILL_150_SOLDIERS);
    ASSERT_NE(kills, nullptr);
    // The test compares differences from these starting values, so it doesn't depend on what the
    // counters held before.
    int progress = kills->GetProgress(), enemyDeaths = PlayerRunData::GetEnemyDeaths(),
        allyDeaths = PlayerRunData::GetAllyDeaths();
    Die(enemy);
    EXPECT_EQ(kills->GetProgress(), progress + 1);
    EXPECT_EQ(PlayerRunData::GetEnemyDeaths(), enemyDeaths + 1);
    EXPECT_EQ(PlayerRunData::GetAllyDeaths(), allyDeaths);
    Die(ally);
    EXPECT_EQ(PlayerRunData::GetAllyDeaths(), allyDeaths + 1);
    // The ally is a soldier too, but its death must not advance the kill achievement.
    EXPECT_EQ(kills->GetProgress(), progress + 1);
}

// The death is at (5,3). The soldier and the medic are one cell away and the commando two, so they
// benefit. The tank is adjacent but no infantry, the far soldier is three cells away, and the
// enemy at two cells is on the other side.
TEST_F(UnitDeathTest, VengenceHealsAndStrengthensNearbyInfantryOfTheSide) {
    Game().alliedTeam->AddRelic(Relic::ID::VENGENCE);
    auto* dying = Put(U::SOLDIER, Unit::TEAM_ALLY, {5, 3});
    auto* soldier = Put(U::SOLDIER, Unit::TEAM_ALLY, {5, 4});
    auto* medic = Put(U::MEDIC, Unit::TEAM_ALLY, {6, 4});
    auto* commando = Put(U::COMMANDO, Unit::TEAM_ALLY, {3, 3});
    auto* tank = Put(U::TANK, Unit::TEAM_ALLY, {5, 2});
    auto* far = Put(U::SOLDIER, Unit::TEAM_ALLY, {8, 3});
    auto* enemy = Put(U::SOLDIER, Unit::TEAM_ENEMY, {7, 3});
    world->RunStarts();
    Die(dying);
    for (auto* u : {static_cast<Unit*>(soldier), static_cast<Unit*>(medic), static_cast<Unit*>(commando)})
        EXPECT_EQ(u->strengthModifier, 1) << UnitDescription::GetTypeName(u->GetUnitType());
    for (auto* u : {static_cast<Unit*>(tank), static_cast<Unit*>(far), static_cast<Unit*>(enemy)})
        EXPECT_EQ(u->strengthModifier, 0) << UnitDescription::GetTypeName(u->GetUnitType());
    // Strength is raised at once, while healing is only queued: one event for each of the three
    // infantry units. Nothing is played here.
    EXPECT_EQ(Queued("HealUnitEvent"), 3);
}

TEST_F(UnitDeathTest, EnemiesNeverOwnRelics) {
    Game().alliedTeam->AddRelic(Relic::ID::VENGENCE);
    auto* dying = Put(U::SOLDIER, Unit::TEAM_ENEMY, {9, 3});
    // Stands right beside the dying soldier, so distance can't be the reason that it gains
    // nothing.
    auto* next = Put(U::SOLDIER, Unit::TEAM_ENEMY, {9, 4});
    world->RunStarts();
    EXPECT_FALSE(dying->HasRelic(Relic::ID::VENGENCE));
    // This ally is added after the starts, which shows that the relic is looked up through the
    // side and needs no start step.
    EXPECT_TRUE(Put(U::SOLDIER, Unit::TEAM_ALLY, {1, 1})->HasRelic(Relic::ID::VENGENCE));
    Die(dying);
    EXPECT_EQ(next->strengthModifier, 0);
    EXPECT_EQ(Queued("HealUnitEvent"), 0);
}

TEST_F(UnitDeathTest, LastWishComesFromMedicsAndRiotShields) {
    Game().alliedTeam->AddRelic(Relic::ID::LAST_WISH);
    auto* medic = Put(U::MEDIC, Unit::TEAM_ALLY, {5, 3});
    auto* soldier = Put(U::SOLDIER, Unit::TEAM_ALLY, {4, 3});
    Put(U::TANK, Unit::TEAM_ALLY, {5, 5});
    Put(U::SOLDIER, Unit::TEAM_ALLY, {9, 3});
    world->RunStarts();
    // The soldier dies first on purpose. Its own death must queue nothing, and being off the board
    // it can't be healed when the medic falls next to its cell.
    Die(soldier);
    EXPECT_EQ(Queued("HealUnitEvent"), 0) << "a soldier's death triggers nothing";
    Die(medic);
    // From the medic at (5,3), the tank at (5,5) is two cells away and the other soldier at (9,3)
    // is four.
    EXPECT_EQ(Queued("HealUnitEvent"), 1) << "only the tank is left within 2 cells";
}

TEST_F(UnitDeathTest, SpeechIsInsertedNextOrAppended) {
    auto* u = Put(U::SOLDIER, Unit::TEAM_ALLY, {5, 7});
    world->RunStarts();
    u->SetTurnEndGridPos({5, 7});
    auto* queue = EventQueueManager::GetInstance();
    queue->Initialize();
    queue->QueueEvent(std::make_unique<SleepEvent>(1.0f));
    queue->QueueEvent(std::make_unique<SleepEvent>(1.0f));
    // The first argument is the one-in-N chance, so 1 means the line is sure to be spoken. The
    // last one selects between inserting behind the front event and appending at the end.
    u->UnitDialogue(1, {"Forward!"}, false);
    ASSERT_EQ(queue->Count(), 3u);
    EXPECT_STREQ((*std::next(queue->eventQueue.begin()))->Name(), "UnitDialogueEvent") << "plays next";
    u->UnitDialogue(1, {"Forward!"}, true);
    EXPECT_STREQ(queue->eventQueue.back()->Name(), "UnitDialogueEvent");
    // One chance in a hundred: over many tries some lines are spoken, most are not.
    queue->Initialize();
    // About 10 of the 1000 tries should speak. The bounds are wide enough for chance: an empty
    // queue has odds of roughly 0.99 to the power of 1000, or 1 in 20,000.
    for (int i = 0; i < 1000; ++i) u->UnitDialogue(100, {"a", "b"}, true);
    EXPECT_GT(queue->Count(), 0u);
    EXPECT_LT(queue->Count(), 40u);
}
