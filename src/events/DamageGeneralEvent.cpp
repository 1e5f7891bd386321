#include "events/DamageGeneralEvent.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "campaign/PlayerRunData.h"
#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "presentation/SoundManager.h"

DamageGeneralEvent::DamageGeneralEvent(engine::Vector3 position_, int amount_)
    : position(position_), amount(amount_), sprite(engine::Resources::LoadSprite(SPRITE_PATH)) {}

void DamageGeneralEvent::Start() {
    MarkStarted();
    AnimationVFXFactory::GetInstance().CreateStatusEffect(position, sprite);
    eventutil::PlayRandomized(eventutil::ControllerAudio(), SoundManager::ID::BOOM2);
    PlayerRunData::SetHealth(std::max(0, PlayerRunData::GetHealth() - amount));
    PlayerRunData::SetLostHealth(PlayerRunData::GetLostHealth() + amount);
    if (GameManager::instance) GameManager::instance->hasLostGeneralHealth = true;
}

void DamageGeneralEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}

void DamageGeneralEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    out["amount"] = amount;
    out["cell"] = DescribeCell(position);
    out["animation"] = AnimationVFXFactory::STATUS_EFFECT;
    out["sprite"] = SPRITE_PATH;
}
