#pragma once
#include "events/GameEvent.h"

// A short camera shake (melee charges); 0.1 s.
class ScreenShakeEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.1f;
    static constexpr float MAGNITUDE = 1.5f;
    static constexpr float ROUGHNESS = 2.0f;
    static constexpr float FADE_IN = 0.2f;
    static constexpr float FADE_OUT = 0.2f;

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "ScreenShakeEvent"; }
    float Duration() const override { return EVENT_DURATION; }

    // The standard hit shake other events share.
    static void Shake();
};
