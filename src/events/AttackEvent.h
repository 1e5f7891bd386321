#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameIds.h"
#include "battle/Vector2Int.h"
#include "events/GameEvent.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}
class StatusEffect;
class Unit;

// A projectile from a unit to a target object (a unit, or a ground tile for area shots). The strength is
// promised to the target's damage buffer at creation; the hit lands after 0.35 s of playback.
class AttackEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.35f;
    static constexpr float DEFAULT_PROJECTILE_SPEED = 10.0f;
    static constexpr const char* DEFAULT_SCHRAPNEL_PREFAB = "Prefabs/Entities/MortarShell";

    engine::Ref<Unit> sourceUnit;
    int strength;
    engine::Vector3 source;
    engine::Ref<engine::GameObject> target;
    std::string bulletPrefab;
    float projectileSpeed = DEFAULT_PROJECTILE_SPEED;
    std::vector<std::unique_ptr<StatusEffect>> statusEffects;
    std::optional<std::vector<Vector2Int>> schrapnel;
    std::string schrapnelPrefab;  // empty: the default shrapnel
    std::optional<SoundId> soundId;
    std::optional<SoundId> impactSoundId;
    bool isCounterAttack = false;
    bool hasPetroleum = false;
    bool hasLobEffect = false;
    engine::Ref<engine::GameObject> projectile;  // the shot in flight

    AttackEvent(Unit* sourceUnit, int strength, engine::Vector3 source, engine::GameObject* target,
                std::string bulletPrefab);
    ~AttackEvent() override;

    void SetStrength(int s) { strength = s; }  // the damage buffer is not adjusted
    void SetCounterAttack(bool v) { isCounterAttack = v; }
    void SetPetroleum(bool v) { hasPetroleum = v; }
    void SetSound(std::optional<SoundId> id) { soundId = id; }
    void SetImpactSound(std::optional<SoundId> id) { impactSoundId = id; }
    void SetSchrapnel(std::vector<Vector2Int> offsets) { schrapnel = std::move(offsets); }
    void SetSchrapnelPrefab(std::string prefab) { schrapnelPrefab = std::move(prefab); }
    void SetBulletPrefab(std::string prefab) { bulletPrefab = std::move(prefab); }
    void SetProjectileSpeed(float speed) { projectileSpeed = speed; }
    void SetLobEffect(bool v) { hasLobEffect = v; }
    // Appends an effect to attach on hit; the event owns it until then.
    void SetStatusEffect(std::unique_ptr<StatusEffect> effect);
    engine::GameObject* GetTarget() const { return target.Get(); }
    int GetStrength() const { return strength; }

    void Start() override;
    void Update(float elapsedTime) override;
    // The hit on a unit target, through Combat::ResolveHit as a ranged hit.
    void DamageTarget();
    const char* Name() const override { return "AttackEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;

    // How a launched projectile is made to fly. The default attaches the plain flight (ProjectileFlight);
    // the guided projectile replaces it when it lands.
    using Launcher = std::function<void(engine::GameObject* projectile, AttackEvent& evt)>;
    static void SetLauncher(Launcher launcher);
};
