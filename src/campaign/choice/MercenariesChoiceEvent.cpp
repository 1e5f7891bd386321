/*
 * Both hires share CannotHire and Hire, which take the choice index, so they differ only in their
 * data. The third choice has no override and applies no rule of its own.
 */
#include "campaign/choice/MercenariesChoiceEvent.h"

bool MercenariesChoiceEvent::CannotHire(int index) const {
    return !CanPay(Number(index, "cost")) || !CanRecruit(Unit(index));
}

void MercenariesChoiceEvent::Hire(int index) {
    Pay(Number(index, "cost"));
    Recruit(Unit(index));
}

bool MercenariesChoiceEvent::IsFirstChoiceDisabled() const { return CannotHire(0); }
void MercenariesChoiceEvent::OnFirstChoice() { Hire(0); }
bool MercenariesChoiceEvent::IsSecondChoiceDisabled() const { return CannotHire(1); }
void MercenariesChoiceEvent::OnSecondChoice() { Hire(1); }
