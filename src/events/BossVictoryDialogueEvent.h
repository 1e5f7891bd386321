#pragma once
#include "events/CallbackEvent.h"

// After a flawless boss battle: one more squad-size upgrade, the commander's squad-upgrade dialogue, and
// the battle is won when the dialogue closes (Callback).
class BossVictoryDialogueEvent : public CallbackEvent {
public:
    void Start() override;
    void Callback() override;
    const char* Name() const override { return "BossVictoryDialogueEvent"; }
};
