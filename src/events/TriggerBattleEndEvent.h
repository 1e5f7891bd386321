#pragma once
#include "events/GameEvent.h"

// After 0.1 s decides the battle's outcome (the controller's outcome rules).
class TriggerBattleEndEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.1f;

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "TriggerBattleEndEvent"; }
    float Duration() const override { return EVENT_DURATION; }
};
