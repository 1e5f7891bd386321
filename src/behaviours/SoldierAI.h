#pragma once
#include <string>

#include "battle/Unit.h"
#include "platform/Object.h"

// The rifleman: shoots the best enemy in its line of fire, otherwise advances.
class SoldierAI : public Unit {
public:
    std::string bulletPrefab;  // set by the unit's template
    engine::Ref<Unit> lastTarget;
    UnitList availableTargets;
    bool hasFiredThisTurn = false;

    void Start() override;
    void ProcessTurn() override;
    void OnUnitPlacementChanged() override;
    bool WillMove() override;

    bool CanAttack() const { return !availableTargets.empty(); }
    // The first of the gathered targets by the target priority (sorts availableTargets).
    engine::Ref<Unit> GetTarget();
    // One shot; a second shot in the same turn has half strength.
    void Attack();
};
