/*
 * Shows its effect once, in Start, and then only counts time until the fixed duration has passed,
 * holding the queue meanwhile. With the object gone nothing is shown, but the wait keeps its full
 * length.
 */
#include "events/PrepareEvent.h"

#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "platform/GameObject.h"

PrepareEvent::PrepareEvent(engine::GameObject* obj) : gameObject(obj) {}

void PrepareEvent::Start() {
    MarkStarted();
    if (!eventutil::Exists(gameObject)) return;
    engine::Vector3 p = gameObject->transform().position();
    auto& vfx = AnimationVFXFactory::GetInstance();
    // The pair sits 0.1 to either side of the object's position and 0.1 above it.
    vfx.Create(AnimationVFXFactory::ZWING, p + engine::Vector3(0.1f, 0.1f, 0.0f));
    anim = vfx.Create(AnimationVFXFactory::ZWING, p + engine::Vector3(-0.1f, 0.1f, 0.0f));
}

void PrepareEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}

void PrepareEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    if (eventutil::Exists(gameObject)) out["unit"] = DescribeObject(gameObject.Get());
    out["animation"] = AnimationVFXFactory::ZWING;
}
