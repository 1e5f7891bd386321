/*
 * Creates one animation at the place the object has on start. If the object is gone by then, none
 * is created, yet the event still lasts its full time.
 */
#include "events/VFXEvent.h"

#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "platform/GameObject.h"

VFXEvent::VFXEvent(engine::GameObject* obj, int anim_) : gameObject(obj), anim(anim_) {}

void VFXEvent::Start() {
    MarkStarted();
    if (eventutil::Exists(gameObject))
        AnimationVFXFactory::GetInstance().Create(anim, gameObject->transform().position());
}

void VFXEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}

void VFXEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    // The target key is left out once the object no longer exists.
    if (eventutil::Exists(gameObject)) out["target"] = DescribeObject(gameObject.Get());
    out["animation"] = anim;
}
