#pragma once
#include <string>

#include "battle/Unit.h"
#include "platform/Object.h"

// A soldier that may advance and then shoot in the same turn; starts every battle with a dodge.
class CommandoAI : public Unit {
public:
    std::string bulletPrefab;
    engine::Ref<Unit> lastTarget;
    UnitList availableTargets;
    bool hasFiredThisTurn = false;

    void Start() override;
    void ProcessTurn() override;
    void OnUnitPlacementChanged() override;
    bool WillMove() override;
    void OnKill(Unit* victim) override;

    bool CanAttack() const { return !availableTargets.empty(); }
    engine::Ref<Unit> GetTarget();
    // One shot; from the cell the unit is walking to when fromEndTurnPosition is set.
    void Attack(bool fromEndTurnPosition);

private:
    void Volley(bool fromEndTurnPosition);
};
