/*
 * Pays out once, in Start, and then only holds the queue while the icon and the sound play. The
 * duration is static and shrinks with each started event, so it carries over from one payout to
 * the next until ResetEventDuration sets it back.
 */
#include "events/MoneyEvent.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/BattleRun.h"
#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "presentation/SoundManager.h"

float MoneyEvent::eventDuration = MoneyEvent::BASE_EVENT_DURATION;

MoneyEvent::MoneyEvent(engine::Vector3 position_, int amount_)
    : position(position_), amount(amount_), sprite(engine::Resources::LoadSprite(SPRITE_PATH)) {}

void MoneyEvent::Start() {
    MarkStarted();
    // The tenth payout after a reset reaches the floor: 0.5 - 10 * 0.025 = 0.25 s.
    eventDuration = std::max(MIN_EVENT_DURATION, eventDuration - EVENT_DURATION_DECREASE);
    AnimationVFXFactory::GetInstance().CreateStatusEffect(position, sprite);
    eventutil::PlayRandomized(eventutil::ControllerAudio(), SoundManager::ID::CHING);
    if (BattleContext* battle = Context()) battle->Run().GainMoney(amount);
}

float MoneyEvent::Duration() const {
    // Same formula as in Start but without storing the result, so asking a waiting event does not
    // shorten the payouts.
    return started ? eventDuration : std::max(MIN_EVENT_DURATION, eventDuration - EVENT_DURATION_DECREASE);
}

void MoneyEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, eventDuration)) End();
}

void MoneyEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    out["amount"] = amount;
    out["cell"] = DescribeCell(position);
    out["animation"] = AnimationVFXFactory::STATUS_EFFECT;
    out["sprite"] = SPRITE_PATH;
}
