/*
 * Moves a shot by interpolating between its starting point and the target's current position.
 * Initialize has to run before the first FixedUpdate, since a shot without a target lands at once.
 * Land is the shared end for an arrival and a lost target, and it may launch shards that are
 * flights themselves; they are given no shrapnel, so the scatter stops after one round.
 */
#include "events/ProjectileFlight.h"

#include <algorithm>
#include <cmath>

#include "battle/GridManager.h"
#include "battle/Tile.h"
#include "events/AnimationVFXFactory.h"
#include "events/AttackEvent.h"
#include "events/EventUtil.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float TRAIL_FADE_TIME = 1.0f;
}  // namespace

void ProjectileFlight::PointAt(engine::GameObject* obj, engine::Vector3 at) {
    engine::Vector3 d = at - obj->transform().position();
    // At zero distance there is no direction to point in, so the old rotation stays.
    if (d.x == 0.0f && d.y == 0.0f) return;
    // A point to the right has angle 0 and gives -90; one straight above has 90 and gives 0, the
    // sprite's drawn direction.
    obj->transform().SetRotation(std::atan2(d.y, d.x) * RAD_TO_DEG - 90.0f);
}

void ProjectileFlight::Initialize(engine::GameObject* t, float time) {
    target = t;
    initialPosition = transform().position();
    targetPosition = t ? t->transform().position() : initialPosition;
    // At least one fixed step, so that a time of 0 does not reach the division in FixedUpdate.
    flightTime = std::max(time, engine::Time::fixedDeltaTime);
    elapsed = 0.0f;
    PointAt(gameObject(), targetPosition);
}

void ProjectileFlight::FixedUpdate() {
    if (!eventutil::Exists(target)) {
        Land();  // the target went: burst where the shot is
        return;
    }
    targetPosition = target->transform().position();
    elapsed += engine::Time::deltaTime;
    float p = std::clamp(elapsed / flightTime, 0.0f, 1.0f);
    engine::Vector3 pos = engine::Vector3::Lerp(initialPosition, targetPosition, p);
    pos.z = initialPosition.z;
    // A shot straight along a column cannot arc visibly; it flies flat.
    if (hasLobEffect && targetPosition.x == initialPosition.x) hasLobEffect = false;
    if (hasLobEffect) {
        // Halfway, at p = 0.5, c is 0: the shot is LOB_HEIGHT above the straight line and drawn at
        // scale 0.4 + 0.8 = 1.2. At both ends the lift is 0 and the scale 0.8.
        float c = 2.0f * p - 1.0f;
        pos.y += (1.0f - c * c) * LOB_HEIGHT;
        float s = (1.0f - c * c) * 0.4f + 0.8f;
        transform().localScale = {s, s, 1.0f};
    }
    engine::Vector3 before = transform().position();
    transform().SetPosition(pos);
    if (p >= 1.0f) {
        Land();
        return;
    }
    // Point along the path (the arc's tangent when lobbing).
    engine::Vector3 ahead = pos + (pos - before);
    if (hasLobEffect && (pos - before).Length() > 0.0f)
        PointAt(gameObject(), ahead);
    else
        PointAt(gameObject(), targetPosition);
}

void ProjectileFlight::Land() {
    engine::GameObject* self = gameObject();
    // Keeps a repeated call on a destroyed shot from bursting and scattering again.
    if (self->IsDestroyed()) return;
    engine::Vector3 pos = transform().position();
    if (deathAnimation != -1) AnimationVFXFactory::GetInstance().Create(deathAnimation, pos);
    if (schrapnel && GridManager::instance) {
        Vector2Int impact = eventutil::WorldToCell(pos);
        const std::string& prefab =
            schrapnelPrefab.empty() ? std::string(AttackEvent::DEFAULT_SCHRAPNEL_PREFAB) : schrapnelPrefab;
        for (const Vector2Int& offset : *schrapnel) {
            Tile* tile = GridManager::instance->GetTileAt(impact + offset);
            // Offsets without a tile under them launch no shard.
            if (!tile) continue;
            engine::GameObject* shard = engine::Prefabs::Instantiate(prefab, pos);
            auto* flight = shard->AddComponent<ProjectileFlight>();
            flight->Initialize(tile->gameObject(), SCHRAPNEL_FLIGHT_TIME);
        }
    }
    if (impactSoundSource) eventutil::PlayRandomized(impactSoundSource.Get(), impactSoundId);
    // The trail fades out instead of vanishing with the shot.
    if (engine::Transform* trail = transform().Find("Trail")) {
        // The trail has to be detached before the shot is destroyed below, or it would go with its
        // parent.
        trail->SetParent(nullptr, true);
        engine::Destroy(trail->gameObject(), TRAIL_FADE_TIME);
    }
    engine::Destroy(self);
}
