#pragma once
#include <optional>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "platform/Object.h"
#include "presentation/SoundId.h"

// Sets up for a turn, then fires a burst every turn while it sees targets.
class MachinegunAI : public Unit {
public:
    static constexpr int BURST_SHOTS = 3;
    static constexpr float PROJECTILE_SPEED = 15.0f;
    static constexpr const char* AIM_CANCEL_SPRITE = "Prefabs/Vfx/Status/aim-cancel";

    std::string bulletPrefab;
    engine::Ref<Unit> lastTarget;
    bool hasAimed = false;
    bool hasCanceledAim = false;
    UnitList availableTargets;
    UnitList attackedTargets;  // distinct units hit by this turn's burst

    void Start() override;
    void ProcessTurn() override;
    void ProcessPostTurn() override;
    std::optional<SoundId> GetAttackSound() override { return SoundId::HMG; }
    void OnUnitPlacementChanged() override;
    bool WillMove() override;

    bool hasTargetAvailable() const { return !availableTargets.empty(); }
    bool CanAim() const { return hasTargetAvailable() && !hasAimed; }
    void AimTarget();
    void CancelAim();
    // Its own order: covered targets last, sandbags next, then the last target, then lower armour, lower health.
    engine::Ref<Unit> GetTarget();
    // One shot of the burst.
    void Attack();

    // The comparison GetTarget sorts by: true when `a` goes before `b`.
    static bool TargetLess(const Unit* a, const Unit* b, const Unit* lastTarget);
};
