/*
 * The first choice heals for free; the other two take their cost from the stored money, then heal
 * or recruit.
 */
#include "campaign/choice/MedicTentChoiceEvent.h"

#include "campaign/PlayerRunData.h"

void MedicTentChoiceEvent::OnFirstChoice() { PlayerRunData::HealHealth(Number(0, "heal")); }

bool MedicTentChoiceEvent::IsSecondChoiceDisabled() const { return !CanPay(Number(1, "cost")); }

void MedicTentChoiceEvent::OnSecondChoice() {
    Pay(Number(1, "cost"));
    PlayerRunData::HealHealth(Number(1, "heal"));
}

// Testing the recruit along with the cost keeps the player from paying for a unit that Recruit
// would skip.
bool MedicTentChoiceEvent::IsThirdChoiceDisabled() const { return !CanPay(Number(2, "cost")) || !CanRecruit(Unit(2)); }

void MedicTentChoiceEvent::OnThirdChoice() {
    Pay(Number(2, "cost"));
    Recruit(Unit(2));
}
