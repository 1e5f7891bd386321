#pragma once
#include <functional>

#include "battle/BattleContextRelay.h"
#include "events/EventQueueManager.h"

namespace battletest {

// Stands between the event queue and the battle while a test watches some of the battle's calls: each watched
// call runs the test's function instead of the battle's, every other call goes on to the battle.
class WatchedBattle : public BattleContextRelay {
public:
    explicit WatchedBattle(BattleContext* battle) : BattleContextRelay(battle) {
        EventQueueManager::GetInstance()->SetContext(this);
    }
    ~WatchedBattle() override {
        auto* queue = EventQueueManager::GetInstance();
        if (queue->GetContext() == this) queue->SetContext(inner);
    }
    WatchedBattle(const WatchedBattle&) = delete;
    WatchedBattle& operator=(const WatchedBattle&) = delete;

    std::function<void()> onDecide, onWon, onClearSelection;
    std::function<bool(CallbackEvent*)> onDialogue;

    void DecideBattleOutcome() override { onDecide ? onDecide() : inner->DecideBattleOutcome(); }
    void TriggerBattleWon() override { onWon ? onWon() : inner->TriggerBattleWon(); }
    void ClearUnitSelection() override { onClearSelection ? onClearSelection() : inner->ClearUnitSelection(); }
    bool ShowSquadUpgradeDialogue(CallbackEvent* evt) override {
        return onDialogue ? onDialogue(evt) : inner->ShowSquadUpgradeDialogue(evt);
    }
};

}  // namespace battletest
