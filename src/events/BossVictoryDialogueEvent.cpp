#include "events/BossVictoryDialogueEvent.h"

#include "battle/BattleContext.h"
#include "battle/BattleRun.h"

void BossVictoryDialogueEvent::Start() {
    CallbackEvent::Start();
    BattleContext* battle = Context();
    if (battle) battle->Run().AddSquadSizeUpgrades(1);
    // No dialogue box in this scene: nothing would ever call back, so go on at once.
    if (!battle || !battle->ShowSquadUpgradeDialogue(this)) Callback();
}

void BossVictoryDialogueEvent::Callback() {
    if (ended) return;  // a dialogue closed twice must not win twice
    if (BattleContext* battle = Context()) battle->TriggerBattleWon();
    End();
}
