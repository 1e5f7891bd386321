#pragma once
#include "events/GameEvent.h"

// A pause in the replay: ends when its time reaches movementDuration.
class SleepEvent : public GameEvent {
public:
    float movementDuration;

    explicit SleepEvent(float duration) : movementDuration(duration) {}

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "SleepEvent"; }
    float Duration() const override { return movementDuration; }
};
