#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

namespace engine {
class GameObject;
}

// The scorch mark an exploding vehicle leaves; it stays until the scene ends.
class ExplosionDecal : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Vfx/ExplosionDecal";
    static constexpr int SORTING_ORDER = -50;  // under the units, over the ground

    // Picks one of the two scorch pictures.
    void Start() override;

    static const std::vector<engine::SpritePtr>& Sprites();  // loaded once
    // Registers the decal template in code (the picture is chosen at start).
    static void RegisterPrefab();
    static engine::GameObject* Spawn(engine::Vector3 position);
};
