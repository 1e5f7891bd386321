#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "events/GameEvent.h"
#include "platform/Object.h"
#include "presentation/SoundId.h"

namespace engine {
class GameObject;
}

// The shotgun and the riot shield: picks the one of eight directions whose spread holds the most enemies
// and fires one shot into the adjacent cell and a pellet into each cell of the fan behind it.
class ShotgunAI : public Unit {
public:
    enum class ShootDirection : int32_t {
        VOID = 0,
        EAST = 1,
        WEST = 2,
        NORTH = 3,
        SOUTH = 4,
        SOUTHEAST = 5,
        SOUTHWEST = 6,
        NORTHEAST = 7,
        NORTHWEST = 8,
    };
    // Ties go to the earliest direction of this order.
    static constexpr std::array<ShootDirection, 8> CHOICE_ORDER = {
        ShootDirection::NORTH,     ShootDirection::SOUTH,     ShootDirection::WEST,      ShootDirection::EAST,
        ShootDirection::SOUTHEAST, ShootDirection::SOUTHWEST, ShootDirection::NORTHEAST, ShootDirection::NORTHWEST};

    std::string bulletPrefab;
    ShootDirection direction = ShootDirection::VOID;  // chosen in the last turn without stun
    // Absolute board offsets (x toward the enemy side of the allies, y up), the same for both teams. Keyed by
    // direction, so walks over them go EAST, WEST, NORTH, SOUTH, SOUTHEAST, SOUTHWEST, NORTHEAST, NORTHWEST.
    std::map<ShootDirection, Vector2Int> shortRangeRefs;
    std::map<ShootDirection, std::vector<Vector2Int>> midRangeRefs;
    UnitList attackedTargets;

    void Start() override;
    void OnUnitPlacementChanged() override;
    std::optional<SoundId> GetAttackSound() override { return SoundId::SHOTGUN; }
    void ProcessTurn() override;
    void ProcessPostTurn() override;
    bool HasLignOfSight(Vector2Int cell) override;
    std::vector<Vector2Int> GetTilesInRange() override;
    bool WillMove() override;

    // Builds the patterns; with BUCKSHOT_MK2 held now, the fans reach one cell further.
    void InitializeRangeRefs();
    void CheckRiotShieldEffect();
    ShootDirection GetShootDirection();
    // The enemies a spread in that direction counts: none when an ally stands in the adjacent cell.
    UnitList GetTargets(ShootDirection dir);
    // What the fan's pellets fly at, in offset order: the enemy on each cell, else its ground tile.
    std::vector<engine::GameObject*> GetMidRangeTargets(ShootDirection dir);
    std::vector<Vector2Int> GetTilesInLineOfSight();
    void Attack(ShootDirection dir);
    void ShortRangeAttack(ShootDirection dir, std::vector<std::unique_ptr<GameEvent>>& events);
    void MidRangeAttack(ShootDirection dir, std::vector<std::unique_ptr<GameEvent>>& events);

    bool IsRiotShield() const { return GetUnitType() == UnitType::RIOTSHIELD; }

private:
    engine::Vector3 SpreadSource() const;
    bool HasAllyAt(Vector2Int cell) const;
    const std::vector<Vector2Int>& MidOffsets(ShootDirection dir) const;
};
