#pragma once
#include <memory>

#include "battle/PlayerTeam.h"
#include "battle/UnitDescription.h"
#include "effects/Relic.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class EventQueueManager;
class GridManager;
class Unit;

// The battle scene's controller: runs the battle as turns computed on the model and shown by the event
// queue, removes dead and escaped units, and detects the end of the battle.
class GameManager : public engine::Component {
public:
    static GameManager* instance;
    static EventQueueManager* eventManager;
    static GridManager* gridManager;
    static constexpr float TURN_TIME = 0.5f;
    static constexpr int LAST_DAY = 28;

    // Fields.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> battleStartText;
    float lastTurn = 0.0f;
    int turnCount = 0;
    int destroyedAlliedUnits = 0;
    bool hasBattleEnded = false;
    UnitDescription::units selectedUnitType = UnitDescription::units::VOID;
    engine::Ref<Unit> selectedUnit;
    int selectedUnitSlot = -1;
    bool planningPhaseActive = false;
    std::unique_ptr<PlayerTeam> alliedTeam;
    std::unique_ptr<PlayerTeam> enemyTeam;
    engine::Ref<engine::GameObject> battleLostOverlay;
    engine::Ref<engine::GameObject> battleWonOverlay;
    engine::Ref<engine::GameObject> squadSizeIndicator;
    bool hasReachedLine = false;
    bool hasLostGeneralHealth = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Starts the battle phase: turn count reset, battle-start banner queued, OnBattleStart on every unit.
    void NextDay();
    // One whole turn on the model; everything visible is queued, ending with a TurnEndEvent.
    void ProcessTurn();
    // Run by the TurnEndEvent: dead and escaped units leave the board.
    void OnTurnEnd();
    void DestroyDeadUnits();
    void DestroyOutOfBoundsUnits();
    void DestroyAllUnitsOfTeam(int teamId);
    void OnUnitDestroyed(Unit* unit);
    void OnUnitPlacementChanged();
    void ShowBattleStartText();

    PlayerTeam* GetPlayerTeamFromId(int id) const;
    bool HasRelic(Relic::ID relic) const;
    engine::AudioSource* GetAudioSource() const;
    bool IsPlanningPhase() const { return planningPhaseActive; }
    int GetTurn() const { return turnCount; }
};
