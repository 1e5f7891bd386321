#pragma once
#include <optional>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "platform/Object.h"
#include "presentation/SoundId.h"

// A stationary gun on a battery: fires a burst at enemies ahead of it, at most one row off.
class MinigunAI : public Unit {
public:
    static constexpr int MAX_Y_RANGE = 1;
    static constexpr int BURST_SHOTS = 3;

    std::string bulletPrefab;
    engine::Ref<Unit> lastTarget;
    UnitList availableTargets;

    void Start() override;
    void OnUnitPlacementChanged() override;
    std::optional<SoundId> GetAttackSound() override { return SoundId::HMG; }
    void ProcessTurn() override;
    bool WillMove() override { return false; }
    std::vector<Vector2Int> GetTilesInRange() override;

    bool CanAttack() const { return !availableTargets.empty(); }
    engine::Ref<Unit> GetTarget();
    void Attack();

    // Whether a cell lies in the gun's field of fire: at most MAX_Y_RANGE rows off and strictly ahead.
    bool IsInFieldOfFire(Vector2Int cell) const;
};
