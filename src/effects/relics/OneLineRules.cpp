#include "effects/relics/OneLineRules.h"

#include "campaign/PlayerRunData.h"

void PiggyBankRule::OnNextBattle() const { PlayerRunData::SetMoney(PlayerRunData::GetMoney() + 2); }

void PillsRule::OnBattleEnd(const BattleOutcome& outcome) const {
    // A lost run is deleted: there is no general left to heal.
    if (!outcome.lost && !outcome.generalLostHealth && PlayerRunData::GetHealth() < PlayerRunData::GetMaxHealth())
        PlayerRunData::HealHealth(1);
}
