// The balance tool's bot in the real battle scene: how it fills the placement columns and gives units back
// when the army is over the squad capacity.
#include "flow/FlowScene.h"

#include <algorithm>

#include "app/simulate/BattleSceneHandler.h"
#include "campaign/PlayerRunData.h"

using namespace flowtest;
using U = UnitDescription::units;

namespace {

class SimulateBotTest : public FlowScene {
protected:
    // The allies in filling order: front column first, then row by row.
    std::vector<Unit*> AlliesInFillOrder() {
        auto allies = Allies();
        std::sort(allies.begin(), allies.end(), [](Unit* a, Unit* b) {
            const Vector2Int p = a->GetGridPos(), q = b->GetGridPos();
            return p.x != q.x ? p.x > q.x : p.y < q.y;
        });
        return allies;
    }
    std::vector<U> Types(const std::vector<Unit*>& units) {
        std::vector<U> out;
        for (Unit* u : units) out.push_back(u->GetUnitType());
        return out;
    }
};

TEST_F(SimulateBotTest, FillsTheFrontColumnFromTheSlotBarLeftToRightWithinTheCapacity) {
    // Commando 2, commando 2, rifleman 1 fill the capacity of 5; the commando after them does not fit, nor
    // the rifleman after it.
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "11;11;1;11;1");
    Open();
    ASSERT_TRUE(Allies().empty());
    ASSERT_EQ(Game().Run().GetMaxSquadSize(), 5);
    EXPECT_EQ(BattleSceneHandler::FillPlacementColumns(Game()), 3);
    const auto placed = AlliesInFillOrder();
    EXPECT_EQ(Types(placed), (std::vector<U>{U::COMMANDO, U::COMMANDO, U::SOLDIER}));
    const int front = Game().Planning().GetUnitPlacementWidth() - 1;
    for (Unit* u : placed) EXPECT_EQ(u->GetGridPos().x, front) << "the front column first";
    EXPECT_EQ(Game().Run().GetSquadSize(), 5);
    EXPECT_EQ(Slot(3).GetUnitType(), U::COMMANDO) << "what does not fit stays in the bar";
    EXPECT_EQ(Slot(4).GetUnitType(), U::SOLDIER);
    EXPECT_EQ(Slot(0).GetUnitType(), U::VOID);
    EXPECT_EQ(Slot(1).GetUnitType(), U::VOID);
    EXPECT_TRUE(Game().CanStartBattle());
    EXPECT_EQ(BattleSceneHandler::TrimToCapacity(Game()), 0) << "within the capacity nothing goes back";
}

TEST_F(SimulateBotTest, AnArmyOverTheCapacityGivesBackTheLastInFillingOrderFirst) {
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "11;1;1;1;11");
    Open();
    ASSERT_EQ(BattleSceneHandler::FillPlacementColumns(Game()), 4);  // commando and three riflemen: 5
    // From promotion 4 on the capacity is one less.
    PlayerRunData::SetPromotion(4);
    ASSERT_EQ(Game().Run().GetMaxSquadSize(), 4);
    ASSERT_FALSE(Game().CanStartBattle());
    EXPECT_EQ(BattleSceneHandler::TrimToCapacity(Game()), 1);
    EXPECT_EQ(Types(AlliesInFillOrder()), (std::vector<U>{U::COMMANDO, U::SOLDIER, U::SOLDIER}));
    EXPECT_EQ(Game().Run().GetSquadSize(), 4);
    EXPECT_TRUE(Game().CanStartBattle());
    int soldiersInBar = 0;
    for (size_t i = 0; i < Slots().unitSlots.size(); ++i) soldiersInBar += Slot(i).GetUnitType() == U::SOLDIER;
    EXPECT_EQ(soldiersInBar, 1) << "the rifleman is back in the bar";
    // A refill takes nothing that would go over again.
    EXPECT_EQ(BattleSceneHandler::FillPlacementColumns(Game()), 0);
    EXPECT_EQ(Game().Run().GetSquadSize(), 4);
}

}  // namespace
