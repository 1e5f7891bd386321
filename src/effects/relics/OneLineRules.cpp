#include "effects/relics/OneLineRules.h"

#include "battle/BattleRun.h"

void PiggyBankRule::OnNextBattle(BattleRun& run) const { run.GainMoney(2); }

void PillsRule::OnBattleEnd(BattleRun& run, const BattleOutcome& outcome) const {
    // A lost run is deleted: there is no general left to heal.
    if (!outcome.lost && !outcome.generalLostHealth && run.GetHealth() < run.GetMaxHealth()) run.HealGeneral(1);
}
