/*
 * Pops the icon once on start, then only counts time. If the object is gone by then, nothing is
 * shown but the event still runs its full time.
 */
#include "events/StatusFXEvent.h"

#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "platform/GameObject.h"

StatusFXEvent::StatusFXEvent(engine::GameObject* obj, engine::SpritePtr sprite_)
    : gameObject(obj), sprite(std::move(sprite_)) {}

void StatusFXEvent::Start() {
    MarkStarted();
    if (eventutil::Exists(gameObject))
        AnimationVFXFactory::GetInstance().CreateStatusEffect(gameObject->transform().position(), sprite);
}

void StatusFXEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}

void StatusFXEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    // Both target and sprite can be missing from the output, so readers must treat these keys as
    // optional.
    if (eventutil::Exists(gameObject)) out["target"] = DescribeObject(gameObject.Get());
    out["animation"] = AnimationVFXFactory::STATUS_EFFECT;
    if (sprite) out["sprite"] = sprite->path;
}
