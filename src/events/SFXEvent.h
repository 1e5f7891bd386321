#pragma once
#include "battle/GameIds.h"
#include "events/GameEvent.h"

// A sound on the battle controller's source at a random pitch; 0.2 s.
class SFXEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.2f;

    SoundId soundId;

    explicit SFXEvent(SoundId soundId) : soundId(soundId) {}

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "SFXEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
