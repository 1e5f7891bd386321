#pragma once
#include "events/GameEvent.h"

// Fires the battle-start banner and holds the queue for 0.5 s.
class TriggerBattleStartEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.5f;

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "TriggerBattleStartEvent"; }
    float Duration() const override { return EVENT_DURATION; }
};
