/*
 * Finds an object's animator, adding one if needed, so callers get one to trigger.
 */
#include "presentation/hud/Indicators.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

engine::Animator* AnimatorOf(engine::GameObject* obj) {
    if (auto* an = obj->GetComponent<engine::Animator>()) return an;
    return obj->AddComponent<engine::Animator>();
}
