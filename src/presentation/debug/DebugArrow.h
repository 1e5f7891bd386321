#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

// A temporary arrow between two world points; it removes itself after LIFETIME seconds.
class DebugArrow : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Debug/DebugArrow";
    static constexpr float LIFETIME = 2.0f;

    static engine::GameObject* Create(engine::Vector3 from, engine::Vector3 to);
    // The z rotation (degrees) and the scale the arrow gets for two points.
    static float RotationFor(engine::Vector3 from, engine::Vector3 to);
    static engine::Vector3 ScaleFor(engine::Vector3 from, engine::Vector3 to);
    // Registers the template's builder (done by Create on first use too).
    static void RegisterPrefab();

    void Start() override;
};
