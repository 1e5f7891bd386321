#pragma once
#include <memory>
#include <vector>

#include "events/GameEvent.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}
class StatusEffect;

// Direct damage without a projectile (splash, mines, wire, fire, burns, grenades). The strength is
// promised to the target's buffer at creation and lands after 0.15 s.
class DamageUnitEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.15f;

    int strength;
    engine::Ref<engine::GameObject> target;
    int damageAnimation = 2;  // BULLET_EXPLOSION, shown only once SetAnimation enabled it
    bool hasAnimation = false;
    bool hasShake = false;
    std::vector<std::unique_ptr<StatusEffect>> statusEffects;

    DamageUnitEvent(int strength, engine::GameObject* target);
    ~DamageUnitEvent() override;

    void SetAnimation(int id) {
        damageAnimation = id;
        hasAnimation = true;
    }
    void SetShake(bool v) { hasShake = v; }
    void SetStatusEffect(std::unique_ptr<StatusEffect> effect);
    engine::GameObject* GetTarget() const { return target.Get(); }
    int GetStrength() const { return strength; }

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "DamageUnitEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
