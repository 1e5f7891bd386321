#include "campaign/choice/DrowningSoldiersChoiceEvent.h"

#include "campaign/PlayerRunData.h"

bool DrowningSoldiersChoiceEvent::IsSecondChoiceDisabled() const {
    // With a cost of 10, health 10 is refused and 11 passes, leaving 1.
    return PlayerRunData::GetHealth() < Number(1, "health") + 1;
}

void DrowningSoldiersChoiceEvent::OnSecondChoice() {
    // Subtracts without checking; the test above must have passed.
    PlayerRunData::SetHealth(PlayerRunData::GetHealth() - Number(1, "health"));
    PlayerRunData::AddSquadSizeUpgrades(Number(1, "squadSize"));
}
