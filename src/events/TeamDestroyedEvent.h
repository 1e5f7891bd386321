/*
 * Keeps the count of explosions so far and the shake's handle between updates, so the shake can be
 * faded out at the end.
 */
#pragma once
#include <memory>

#include "events/GameEvent.h"
#include "platform/Camera.h"
#include "platform/Math.h"

// A burst of explosions over a beaten side's line, under a sustained shake; visual only.
class TeamDestroyedEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 1.5f;
    static constexpr int EXPLOSION_COUNT = 10;
    // Largest offset to either side of the epicenter, so the explosions fall in a box 4 wide and 9
    // high.
    static constexpr float SPREAD_X = 2.0f;
    static constexpr float SPREAD_Y = 4.5f;

    engine::Vector3 epicenter;
    int explosions = 0;
    engine::CameraShaker::Handle shake;

    explicit TeamDestroyedEvent(engine::Vector3 epicenter);

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "TeamDestroyedEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
