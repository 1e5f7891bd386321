#pragma once
#include <vector>

#include "battle/UnitDescription.h"
#include "events/GameEvent.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}

// A unit's death: shake and explosion, its OnDeath at start (and a scorch mark for vehicles), the object
// removed after 0.45 s.
class DeathEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.45f;
    static constexpr float EXPLOSION_SCALE = 0.75f;
    static constexpr const char* DECAL_PREFAB = "Prefabs/Vfx/ExplosionDecal";
    static const std::vector<UnitDescription::units> explodeOnDeath;

    engine::Ref<engine::GameObject> gameObject;

    explicit DeathEvent(engine::GameObject* obj);

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "DeathEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
