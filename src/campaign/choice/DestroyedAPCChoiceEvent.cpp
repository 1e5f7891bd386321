/*
 * Scrapping adds to the stored money, while the repair is open only if it can be paid and the unit
 * can join, so no credits go on a recruit that is skipped.
 */
#include "campaign/choice/DestroyedAPCChoiceEvent.h"

#include "campaign/PlayerRunData.h"

void DestroyedAPCChoiceEvent::OnFirstChoice() { PlayerRunData::SetMoney(PlayerRunData::GetMoney() + Number(0, "gain")); }

bool DestroyedAPCChoiceEvent::IsSecondChoiceDisabled() const { return !CanPay(Number(1, "cost")) || !CanRecruit(Unit(1)); }

void DestroyedAPCChoiceEvent::OnSecondChoice() {
    Pay(Number(1, "cost"));
    Recruit(Unit(1));
}
