// The sides' rosters with units whose objects are gone, and the pre-battle queue.
#include <gtest/gtest.h>

#include "battle/PreBattleQueue.h"
#include "effects/Relic.h"
#include "effects/RelicId.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/BattleFixture.h"
#include "support/TestUnits.h"

using namespace battletest;
using U = UnitDescription::units;

namespace {

// A unit that counts placement notifications, still passing them to its base, shows which roster
// entries a team reaches. The roster test takes one ally through requested destruction, freeing
// and removal, and checks at each stage that the team skips it while its entry may still be
// listed. Relics are checked through the same teams. The queue test uses no fixture: it starts the
// engine itself and works on the program-wide queue, so it resets that queue first.
class PlacementCounter : public TestIdleUnit {
public:
    int placementChanges = 0;
    void OnUnitPlacementChanged() override {
        ++placementChanges;
        TestIdleUnit::OnUnitPlacementChanged();
    }
};

class RosterTest : public BattleFixture {};

TEST_F(RosterTest, AUnitWhoseObjectIsGoneIsDeadAndNeverTouched) {
    auto* kept = world->Add<PlacementCounter>(U::SOLDIER, Unit::TEAM_ALLY, {1, 1});
    auto* gone = world->Add<PlacementCounter>(U::SOLDIER, Unit::TEAM_ALLY, {1, 2});
    world->Add<PlacementCounter>(U::SOLDIER, Unit::TEAM_ENEMY, {12, 2});
    world->RunStarts();
    PlayerTeam& allies = *Game().alliedTeam;
    ASSERT_EQ(allies.GetUnits().size(), 2u);

    engine::Destroy(gone->gameObject());  // destruction requested: on its way out already
    Game().OnUnitPlacementChanged();
    EXPECT_EQ(kept->placementChanges, 1);
    // Reading the counter is still valid here, because destruction is only requested. After the
    // flush below the pointer dangles and must not be used.
    EXPECT_EQ(gone->placementChanges, 0);

    engine::World::Get().FlushDestroyed();  // now freed; the roster still lists its handle
    ASSERT_EQ(allies.GetUnits().size(), 2u);
    Game().OnUnitPlacementChanged();
    EXPECT_EQ(kept->placementChanges, 2);
    EXPECT_FALSE(allies.HasLost());
    kept->Damage(100);
    EXPECT_TRUE(allies.HasLost()) << "one dead, one gone";
    // One call takes the roster from 2 entries to 0: the named unit, and the entry whose object no
    // longer exists.
    allies.RemoveUnit(kept);
    EXPECT_EQ(allies.GetUnits().size(), 0u) << "removal also drops the gone entry";
}

TEST_F(RosterTest, RelicsAreHeldOnceAndOnlyWhenTheCatalogueKnowsThem) {
    PlayerTeam& allies = *Game().alliedTeam;
    allies.AddRelic(Relic::ID::PILLS);
    allies.AddRelic(Relic::ID::PILLS);
    allies.AddRelic(static_cast<Relic::ID>(16));  // no relic has this number
    EXPECT_EQ(allies.GetRelics(), (std::vector<Relic::ID>{Relic::ID::PILLS}));
    EXPECT_TRUE(Game().HasRelic(Relic::ID::PILLS));
    // Relics belong to one team; the ally's relic does not show up on the enemy side.
    EXPECT_FALSE(Game().enemyTeam->HasRelic(Relic::ID::PILLS));
}

TEST(PreBattleQueueTest, ShiftsInTheOrderQueuedAndLogsWhatItShifts) {
    engine::Engine::InitForTests(1);
    engine::Log::SetQuiet(true);
    auto& q = PreBattleQueue::GetInstance();
    q.Reset();
    // Cleared after the reset, so the searches below find only lines logged from here on.
    engine::Log::ClearMemory();
    // Shifting an empty queue returns an empty result instead of failing, and still logs the size.
    EXPECT_FALSE(q.ShiftEvent());
    EXPECT_TRUE(engine::Log::Contains("ShiftEvent queue size0"));
    q.QueueEvent(PreBattleEvent::EventType::NEW_RELIC, {{"relicId", 9}});
    q.QueueEvent(PreBattleEvent::EventType::NEW_RELIC, {{"relicId", 12}});
    q.QueueEvent(PreBattleEvent::EventType::NEW_UNIT, {{"unitType", 2}});
    auto first = q.ShiftEvent();
    ASSERT_TRUE(first);
    // The size is logged before the event is taken out: three were queued, so it reads 3 and not
    // 2.
    EXPECT_TRUE(engine::Log::Contains("ShiftEvent queue size3"));
    EXPECT_TRUE(engine::Log::Contains("ShiftEvent queue sizeNEW_RELIC"));
    EXPECT_EQ(first->data["relicId"], 9);
    EXPECT_EQ(q.ShiftEvent()->data["relicId"], 12);
    EXPECT_EQ(q.ShiftEvent()->eventType, PreBattleEvent::EventType::NEW_UNIT);
    // The three shifts emptied the queue, so one more event is queued to give Reset something to
    // drop.
    q.QueueEvent(PreBattleEvent::EventType::NEW_UNIT, {{"unitType", 1}});
    q.Reset();
    EXPECT_EQ(q.Count(), 0u);
    EXPECT_EQ(&PreBattleQueue::GetInstance(), &q) << "one queue for the whole program";
}

}  // namespace
