/*
 * Adds the capacity unconditionally, then tries the recruit, which may be skipped.
 */
#include "campaign/choice/ParatrooperChoiceEvent.h"

#include "campaign/PlayerRunData.h"

void ParatrooperChoiceEvent::OnSecondChoice() {
    PlayerRunData::AddSquadSizeUpgrades(Number(1, "squadSize"));
    Recruit(Unit(1));
}
