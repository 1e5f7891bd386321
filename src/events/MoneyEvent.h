#pragma once
#include "events/GameEvent.h"
#include "platform/Math.h"
#include "platform/Resources.h"

// A surviving ally earns money. All money events share one duration that shrinks with every payout
// (0.475 s, 0.45 s, ... down to 0.25 s) so a long payout speeds up.
class MoneyEvent : public GameEvent {
public:
    static constexpr float BASE_EVENT_DURATION = 0.5f;
    static constexpr float MIN_EVENT_DURATION = 0.25f;
    static constexpr float EVENT_DURATION_DECREASE = 0.025f;
    static constexpr const char* SPRITE_PATH = "UI/money-icon";
    static float eventDuration;

    engine::Vector3 position;
    int amount;
    engine::SpritePtr sprite;

    MoneyEvent(engine::Vector3 position, int amount);

    static void ResetEventDuration() { eventDuration = BASE_EVENT_DURATION; }

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "MoneyEvent"; }
    // While waiting: what the next payout will last; once started: the shared duration it plays for.
    float Duration() const override;
    void Describe(nlohmann::json& out) const override;
};
