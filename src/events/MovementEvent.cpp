/*
 * Slides an object from where it stands at Start to a fixed destination, with a puff of dust and
 * an optional trail. Update derives each position from lifeTime instead of adding up steps, and
 * the last step writes the destination itself, so no error builds up. If the object disappears,
 * the clock runs on and the event still ends.
 */
#include "events/MovementEvent.h"

#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

namespace {
constexpr float TRAIL_LINGER = 0.5f;
}

MovementEvent::MovementEvent(engine::GameObject* obj, engine::Vector3 destination_)
    : gameObject(obj), destination(destination_) {}

void MovementEvent::Start() {
    MarkStarted();
    if (!eventutil::Exists(gameObject)) return;
    // Read here and not in the constructor, because events played earlier may have moved the
    // object in the meantime.
    startPosition = gameObject->transform().position();
    int puffId = engine::VisualRandom::Range(AnimationVFXFactory::WALK_PUFF, AnimationVFXFactory::WALK_PUFF2 + 1);
    engine::GameObject* puff = AnimationVFXFactory::GetInstance().Create(puffId, startPosition);
    // A move straight up or down matches neither branch and keeps the current facing.
    if (destination.x < startPosition.x) {
        if (puff)
            if (auto* sr = puff->GetComponent<engine::SpriteRenderer>()) sr->flipX = true;
        eventutil::Face(gameObject.Get(), true);
    } else if (destination.x > startPosition.x) {
        eventutil::Face(gameObject.Get(), false);
    }
    if (hasTrail) trail = eventutil::AttachTrail(gameObject.Get(), TRAIL_PREFAB);
    SetWalking(true);
}

void MovementEvent::SetWalking(bool walking) {
    if (!eventutil::Exists(gameObject)) return;
    if (auto* an = gameObject->GetComponent<engine::Animator>()) an->SetBool("Walking", walking);
}

void MovementEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    // A duration of zero or less arrives on the first update, which also keeps it out of the
    // division below.
    bool arrived = movementDuration <= 0.0f || eventutil::Reached(lifeTime, movementDuration);
    if (eventutil::Exists(gameObject)) {
        engine::Transform& tr = gameObject->transform();
        const float z = tr.position().z;
        if (!arrived) {
            float p = lifeTime / movementDuration;
            engine::Vector3 pos = startPosition + (destination - startPosition) * p;
            if (hasLobEffect) {
                // A parabola over the progress: c runs from -1 to 1, so the lift is 0 at both ends
                // and 1 in the middle. At p = 0.25, c is -0.5 and the lift is 1 - 0.25 = 0.75.
                float c = 2.0f * p - 1.0f;
                pos.y += 1.0f - c * c;
            }
            tr.SetPosition({pos.x, pos.y, z});
        } else {
            tr.SetPosition({destination.x, destination.y, z});
        }
        // Lower on screen draws in front.
        if (auto* sr = eventutil::SpriteOf(gameObject.Get()))
            sr->sortingOrder = -static_cast<int>(tr.position().y);
    }
    if (arrived) {
        SetWalking(false);
        eventutil::DestroyTrail(trail, TRAIL_LINGER);
        End();
    }
}

void MovementEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    if (eventutil::Exists(gameObject)) out["unit"] = DescribeObject(gameObject.Get());
    out["to"] = DescribeCell(destination);
}
