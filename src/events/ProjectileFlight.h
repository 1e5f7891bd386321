#pragma once
#include <optional>
#include <string>
#include <vector>

#include "battle/GameIds.h"
#include "battle/Vector2Int.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// The plain flight of a shot: from where it was made to its target in a fixed time, following a moving
// target, optionally in an arc; on arrival (or when its target is gone) it bursts, sounds its impact,
// scatters its shrapnel and removes itself. It shows the shot only; the attack event applies the damage.
class ProjectileFlight : public engine::Component {
public:
    static constexpr float LOB_HEIGHT = 1.0f;
    static constexpr float SCHRAPNEL_FLIGHT_TIME = 0.25f;

    engine::Ref<engine::GameObject> target;
    engine::Vector3 initialPosition;
    engine::Vector3 targetPosition;
    float flightTime = 0.35f;
    float elapsed = 0.0f;
    bool hasLobEffect = false;
    int deathAnimation = 2;  // BULLET_EXPLOSION; -1 shows nothing
    std::optional<std::vector<Vector2Int>> schrapnel;
    std::string schrapnelPrefab;
    std::optional<SoundId> impactSoundId;
    engine::Ref<engine::AudioSource> impactSoundSource;

    void Initialize(engine::GameObject* t, float time);
    void FixedUpdate() override;
    void Land();

    // Points the object's z rotation at a world point (sprites are drawn pointing up).
    static void PointAt(engine::GameObject* obj, engine::Vector3 at);
};
