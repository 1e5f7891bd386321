/*
 * Waits out a short delay, then destroys the object and ends. An object that disappeared earlier
 * is skipped along with its animation.
 */
#include "events/DestroyGOEvent.h"

#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "platform/GameObject.h"
#include "platform/World.h"

DestroyGOEvent::DestroyGOEvent(engine::GameObject* obj) : gameObject(obj) {}

void DestroyGOEvent::SetAnimation(int id) {
    // Leaves the event as it was, so an animation set earlier still plays.
    if (id < 0) return;
    animation = id;
    hasAnimation = true;
}

void DestroyGOEvent::Start() { MarkStarted(); }

void DestroyGOEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    if (eventutil::Exists(gameObject)) {
        // Comes before Destroy because the position is read from the object.
        if (hasAnimation) AnimationVFXFactory::GetInstance().Create(animation, gameObject->transform().position());
        engine::Destroy(gameObject.Get());
    }
    End();
}

void DestroyGOEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    if (eventutil::Exists(gameObject)) out["target"] = DescribeObject(gameObject.Get());
    if (hasAnimation) out["animation"] = animation;
}
