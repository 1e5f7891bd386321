#pragma once
#include "events/GameEvent.h"

// The last event of every turn: after 0.1 s the controller removes dead and escaped units (OnTurnEnd).
class TurnEndEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.1f;

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "TurnEndEvent"; }
    float Duration() const override { return EVENT_DURATION; }
};
