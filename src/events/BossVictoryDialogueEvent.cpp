#include "events/BossVictoryDialogueEvent.h"

#include "campaign/PlayerRunData.h"
#include "events/EventHooks.h"

void BossVictoryDialogueEvent::Start() {
    CallbackEvent::Start();
    PlayerRunData::AddSquadSizeUpgrades(1);
    if (EventHooks::showSquadUpgradeDialogue) {
        EventHooks::showSquadUpgradeDialogue(this);
    } else {
        // No dialogue box in this scene: nothing would ever call back, so go on at once.
        Callback();
    }
}

void BossVictoryDialogueEvent::Callback() {
    if (ended) return;  // a dialogue closed twice must not win twice
    if (EventHooks::triggerBattleWon) EventHooks::triggerBattleWon();
    End();
}
