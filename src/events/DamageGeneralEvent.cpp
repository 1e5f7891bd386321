/*
 * Does its work in Start, then holds the queue until the duration has passed. It keeps a position
 * rather than an object, so nothing has to be checked for existence later.
 */
#include "events/DamageGeneralEvent.h"

#include "battle/BattleContext.h"
#include "battle/BattleRun.h"
#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "presentation/SoundManager.h"

DamageGeneralEvent::DamageGeneralEvent(engine::Vector3 position_, int amount_)
    : position(position_), amount(amount_), sprite(engine::Resources::LoadSprite(SPRITE_PATH)) {}

void DamageGeneralEvent::Start() {
    MarkStarted();
    AnimationVFXFactory::GetInstance().CreateStatusEffect(position, sprite);
    eventutil::PlayRandomized(eventutil::ControllerAudio(), SoundManager::ID::BOOM2);
    if (BattleContext* battle = Context()) {
        // Health is lowered first, so OnGeneralDamaged runs against the reduced value.
        battle->Run().DamageGeneral(amount);
        battle->OnGeneralDamaged();
    }
}

void DamageGeneralEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    // With steps of 0.02 s this ends on the twentieth, counting the one that ran Start.
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}

void DamageGeneralEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    out["amount"] = amount;
    out["cell"] = DescribeCell(position);
    out["animation"] = AnimationVFXFactory::STATUS_EFFECT;
    out["sprite"] = SPRITE_PATH;
}
