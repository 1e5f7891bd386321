#pragma once
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The animator of an interface object, made when missing (triggers are then counted even with no clips).
engine::Animator* AnimatorOf(engine::GameObject* obj);
