#pragma once
#include "events/GameEvent.h"

// Holds the queue until someone calls Callback() (a dialogue box when it closes).
class CallbackEvent : public GameEvent {
public:
    void Start() override;
    void Update(float elapsedTime) override;
    virtual void Callback();  // ends the event
    const char* Name() const override { return "CallbackEvent"; }
    float Duration() const override { return 0.0f; }  // open-ended
};
