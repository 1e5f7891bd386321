#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "battle/GameIds.h"
#include "events/GameEvent.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}
class StatusEffect;
class Unit;

// The attacker dashes to the target, strikes and returns to its turn-end cell; lasts
// clamp(distance / speed, 0.35, 0.5) s. The strength is promised to the target's buffer at creation.
class MeleeAttackEvent : public GameEvent {
public:
    static constexpr float IMPACT_DISTANCE = 0.35f;
    static constexpr float MIN_DURATION = 0.35f;
    static constexpr float MAX_DURATION = 0.5f;
    static constexpr float CHARGE_SHARE = 0.75f;  // of the duration spent charging; the rest recovering
    static constexpr float DEFAULT_PROJECTILE_SPEED = 10.0f;
    static constexpr const char* TRAIL_PREFAB = "Prefabs/Entities/MovementTrail";

    engine::Ref<Unit> sourceUnit;
    int strength;
    engine::Ref<engine::GameObject> target;
    float projectileSpeed = DEFAULT_PROJECTILE_SPEED;
    int impactAnimation = -1;
    std::vector<std::unique_ptr<StatusEffect>> statusEffects;
    bool hasImpacted = false;
    bool disableTrailOnRecover = false;
    std::optional<SoundId> soundId;
    engine::Ref<engine::GameObject> trail;
    engine::Vector3 sourceInitialPosition;
    engine::Vector3 impactPosition;
    float eventDuration = MIN_DURATION;

    MeleeAttackEvent(Unit* sourceUnit, int strength, engine::GameObject* target);
    ~MeleeAttackEvent() override;

    void SetStrength(int s) { strength = s; }
    void SetDisableTrailOnRecover(bool v) { disableTrailOnRecover = v; }
    void SetImpactAnimation(int id) { impactAnimation = id; }
    void SetSound(std::optional<SoundId> id) { soundId = id; }
    void SetProjectileSpeed(float speed) { projectileSpeed = speed; }
    void SetStatusEffect(std::unique_ptr<StatusEffect> effect);
    engine::GameObject* GetTarget() const { return target.Get(); }
    int GetStrength() const { return strength; }

    // The duration a charge over this distance takes at this speed.
    static float ComputeDuration(float distance, float speed);

    void Start() override;
    void Update(float elapsedTime) override;
    // The hit on a unit target, through Combat::ResolveHit as a melee hit.
    void DamageTarget();
    const char* Name() const override { return "MeleeAttackEvent"; }
    float Duration() const override;
    void Describe(nlohmann::json& out) const override;
};
