#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitType.h"
#include "battle/Vector2Int.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

namespace engine {
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class BattleContext;
class GridManager;
class StatusEffect;
class Tile;
class UnitDescription;

// The base of every piece on the board. Behaviour classes derive from it and override the virtual
// operations below (kept in slot order). Everything the player should see is queued as battle events;
// the model changes at once only what later deciders of the same turn must see.
class Unit : public engine::Component {
public:
    static constexpr int TEAM_ALLY = 1;
    static constexpr int TEAM_ENEMY = -1;
    static constexpr const char* ENEMY_MATERIAL_PATH = "Shaders/Enemy_Mat";

    using UnitList = std::vector<engine::Ref<Unit>>;

    // Fields.
    int team = TEAM_ALLY;
    int unitType = static_cast<int>(UnitType::SOLDIER);  // set by the unit's template
    int health = 0;  // 0 until the start step has run
    int healthModifier = 0;
    int strengthModifier = 0;
    int damageBuffer = 0;
    Vector2Int turnEndPosition;
    const UnitDescription* unitDescription = nullptr;  // shared catalogue record
    GridManager* grid = nullptr;
    BattleContext* context = nullptr;  // the battle the unit fights in, handed over by the board
    std::vector<std::unique_ptr<StatusEffect>> statusEffects;

    Unit();
    ~Unit() override;  // out of line: the effects it owns are only declared here

    static engine::Material& EnemyMaterial();  // loaded once from "Shaders/Enemy_Mat"

    // ---- Virtual operations, in slot order --------------------------------------------------
    void Start() override;                                   // 1: start step (health, promotion bonus)
    virtual void OnBattleStart();                            // 2
    virtual void ProcessPreTurn();                           // 3
    virtual void ProcessTurn();                              // 4
    virtual void ProcessPostTurn();                          // 5
    virtual bool HasLignOfSight(Vector2Int cell);            // 6
    virtual bool WillMove() = 0;                             // 7
    virtual void OnUnitPlacementChanged();                   // 8
    virtual bool CanMove();                                  // 9
    virtual void TriggerTile(Tile* tile);                    // 10
    virtual std::vector<Vector2Int> GetTilesInRange();       // 11
    virtual void Damage(int damage);                         // 12
    virtual void Heal(int amount);                           // 13
    virtual int GetMaxHealth();                              // 14
    virtual int GetRange();                                  // 15
    virtual std::optional<SoundId> GetAttackSound();        // 16: RIFLE
    virtual std::optional<SoundId> GetAttackImpactSound();  // 17: none
    virtual int GetStrength();                               // 18
    virtual UnitList& SortTargetPriority(UnitList& targets, const engine::Ref<Unit>& lastTarget);  // 19
    virtual void OnAttack();                                 // 20
    virtual void SetOutline();                               // 21
    virtual void OnDeath();                                  // 22
    virtual void OnVictory();                                // 23
    virtual void OnKill(Unit* victim);                       // 24
    virtual void OnHit();                                    // 25

    // ---- Other operations ---------------------------------------------------------------------
    void SetTeam(int teamId);
    void SetGrid(GridManager* board) { grid = board; }
    void SetContext(BattleContext* battle) { context = battle; }
    // The unit's battle: its own, else the one the event queue plays (a unit made off the board); null when
    // no battle is under way.
    BattleContext* Context() const;
    int GetTeam() const { return team; }
    int GetHealth() const { return health; }
    int GetArmor() const;
    UnitType GetUnitType() const { return static_cast<UnitType>(unitType); }
    engine::AudioSource* GetAudioSource() const;
    Vector2Int GetTurnEndGridPos() const { return turnEndPosition; }
    void SetTurnEndGridPos(Vector2Int cell) { turnEndPosition = cell; }
    void SetHealth(int amount);
    Vector2Int GetGridPos() const;  // the cell under the displayed position
    bool IsDead() const { return health <= 0; }
    bool CanAct() const;  // not stunned
    void Move();
    void Kill();
    void AddStrengthModifier(int v) { strengthModifier += v; }
    void AddHealthModifier(int v);
    void AddDamageBuffer(int v) { damageBuffer += v; }
    int GetDamageBuffer() const { return damageBuffer; }
    void ResetDamageBuffer();
    bool IsDyingFromDamageBuffer() const { return damageBuffer >= health; }
    void ResetOutline();

    // Status effects: at most one per kind; a second of the same kind merges through Refresh.
    void AttachStatusEffect(std::unique_ptr<StatusEffect> effect);
    void TickStatusEffects();
    bool HasStatus(StatusKind kind) const;
    StatusEffect* GetStatus(StatusKind kind) const;
    template <class T>
    T* GetStatusAs(StatusKind kind) const {
        return dynamic_cast<T*>(GetStatus(kind));
    }
    std::string GetStatusDescriptions() const;

    // The object on `cell` if it is a unit of the other team; else its ground tile when shouldTargetGrid.
    engine::GameObject* GetTargetAt(Vector2Int cell, bool shouldTargetGrid) const;
    bool HasRelic(RelicId id) const;
    void UnitDialogue(int chance, const std::vector<std::string>& dialogueOptions, bool queueDialogue);
    void RefreshGauge();

    // The catalogue record of unitType (looked up on first use; throws for a type the catalogue lacks).
    const UnitDescription& GetDescription();
    // The unit's sprite (on its object or a child), or null.
    engine::SpriteRenderer* GetSpriteRenderer() const;

    // The comparison SortTargetPriority sorts by: true when `a` goes before `b` (a strict weak ordering).
    static bool TargetPriorityLess(const Unit* a, const Unit* b, const Unit* lastTarget);

    // False when the handle is empty, its object is gone or going, or the unit is dead: a unit whose
    // object is gone counts as dead.
    static bool IsAlive(const engine::Ref<Unit>& unit);
    static bool IsGone(const engine::Ref<Unit>& unit);
    static Unit* FromObject(engine::GameObject* obj);  // the Unit on an object, or null

private:
    friend class GridManager;
    // Tells the battle the unit's health reached 0.
    void ReportDestroyed();
    // The cell frozen by the board for the model step (see GridManager::BeginModelStep).
    bool hasFrozenCell_ = false;
    Vector2Int frozenCell_;
};
