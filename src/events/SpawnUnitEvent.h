#pragma once
#include "battle/UnitDescription.h"
#include "battle/Vector2Int.h"
#include "events/GameEvent.h"
#include "platform/Object.h"

class Unit;

// Creates a unit on the board after 0.15 s, adds it to its side's roster and runs its OnBattleStart.
class SpawnUnitEvent : public GameEvent {
public:
    static constexpr float EVENT_DURATION = 0.15f;

    UnitDescription::units unitType;
    int teamId;
    Vector2Int position;
    engine::Ref<Unit> spawned;  // set once the unit exists

    SpawnUnitEvent(UnitDescription::units unitType, int teamId, Vector2Int position);

    Unit* GetSpawnedUnit() const { return spawned.Get(); }

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "SpawnUnitEvent"; }
    float Duration() const override { return EVENT_DURATION; }
    void Describe(nlohmann::json& out) const override;
};
