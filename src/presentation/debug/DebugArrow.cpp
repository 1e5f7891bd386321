/*
 * Draws a short-lived arrow for debugging. Create registers the prefab builder if needed, places
 * an instance at the first point, then turns and stretches it towards the second. The component's
 * one task is to schedule the removal of its object when it starts.
 */
#include "presentation/debug/DebugArrow.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace {
bool registered = false;
}

void DebugArrow::RegisterPrefab() {
    // The look comes from the template file; the behaviour is added here.
    engine::Prefabs::Register(PREFAB_PATH, [](engine::Transform* parent) {
        engine::GameObject* obj = engine::CreateObject("DebugArrow", parent);
        obj->AddComponent<engine::SpriteRenderer>();
        if (!engine::Prefabs::ApplyJson(PREFAB_PATH, obj))
            engine::Log::Once("prefab-missing:DebugArrow", "Missing template \"" + std::string(PREFAB_PATH) + "\"");
        // Added even when the template is missing, so the bare object still removes itself.
        obj->AddComponent<DebugArrow>();
        return obj;
    });
    registered = true;
}

float DebugArrow::RotationFor(engine::Vector3 from, engine::Vector3 to) {
    // From (0, 0) to (0, 3) the angle is -90, plus 90 gives 0; from (0, 0) to (1, 0) it is 180 +
    // 90 = 270.
    double radians = std::atan2(static_cast<double>(from.y) - to.y, static_cast<double>(from.x) - to.x);
    return static_cast<float>(radians * 180.0 / std::numbers::pi + 90.0);
}

engine::Vector3 DebugArrow::ScaleFor(engine::Vector3 from, engine::Vector3 to) {
    // Only y carries the length: points 3 apart give a y scale of 6.
    return {1.0f, 2.0f * engine::Vector3::Distance(from, to), 1.0f};
}

engine::GameObject* DebugArrow::Create(engine::Vector3 from, engine::Vector3 to) {
    if (!registered) RegisterPrefab();
    engine::GameObject* obj = engine::Prefabs::Instantiate(PREFAB_PATH, from);
    obj->transform().localRotation = RotationFor(from, to);
    obj->transform().localScale = ScaleFor(from, to);
    return obj;
}

void DebugArrow::Start() { engine::Destroy(gameObject(), LIFETIME); }
