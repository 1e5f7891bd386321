#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameIds.h"
#include "battle/PlayerTeam.h"
#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"
#include "battle/Vector2Int.h"
#include "campaign/UnitSlot.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class EventQueueManager;
class GridManager;
class IAPlayer;
class PlayerUnitSlots;
class Unit;

// What the statistics upload sends about a run that ended, read from the store before the run is deleted.
struct RunStatistics {
    bool taken = false;
    int general = 0;
    int day = 0;
    int money = 0;
    std::vector<RelicId> relics;
    std::vector<UnitPosition> army;       // the stored allied roster
    std::vector<UnitPosition> enemyArmy;  // the stored enemy roster (none on day 1)
    int allyCasualties = 0;
    int enemyCasualties = 0;
    int promotion = 0;
};

// The battle scene's controller. It sets the scene up from the store, runs the planning phase (selecting,
// placing, moving and taking back units), starts the battle on the player's word, runs it as turns computed
// on the model and shown by the event queue, removes dead and escaped units, detects the end of the battle,
// pays out its consequences and hands over to the won or the lost overlay.
class GameManager : public engine::Component, public SlotSelection {
public:
    static GameManager* instance;
    static EventQueueManager* eventManager;
    static GridManager* gridManager;
    static constexpr float TURN_TIME = 0.5f;
    static constexpr int LAST_DAY = 28;
    static constexpr int PLACEMENT_WIDTH = 4;
    static constexpr const char* SCENE_NAME = "GameScene";
    static constexpr const char* PLACE_UNIT_TEXT = "PLACE UNIT";
    static constexpr const char* TUTORIAL_KEY = "tutorial";
    static constexpr const char* GENERAL_KEY = "General";
    static constexpr const char* SAMURAI_NODE = "SAMURAI";
    // Music sources: planning and after the battle, during the battle, map.
    static constexpr int PLANNING_SOURCE = 0;
    static constexpr int BATTLE_SOURCE = 1;
    static constexpr int MAP_SOURCE = 2;

    // Fields.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> battleStartText;
    float lastTurn = 0.0f;
    int turnCount = 0;
    int destroyedAlliedUnits = 0;
    bool hasBattleEnded = false;
    UnitDescription::units selectedUnitType = UnitDescription::units::VOID;
    engine::Ref<Unit> selectedUnit;
    engine::Ref<UnitSlot> selectedUnitSlot;
    bool planningPhaseActive = false;
    std::unique_ptr<IAPlayer> iAPlayer;
    std::unique_ptr<PlayerTeam> alliedTeam;
    std::unique_ptr<PlayerTeam> enemyTeam;
    engine::Ref<PlayerUnitSlots> playerUnitSlots;
    engine::Ref<engine::GameObject> battleLostOverlay;
    engine::Ref<engine::GameObject> battleWonOverlay;
    engine::Ref<engine::GameObject> squadSizeIndicator;
    engine::Ref<engine::GameObject> relicBar;
    bool hasReachedLine = false;
    bool hasLostGeneralHealth = false;

    // The start step builds the board, restores the army from the store and starts the music, the relic bar
    // and the highlights. A bare board (the test fixture, the battle sandbox) clears it before the start
    // step and places its units itself.
    bool sceneSetup = true;
    // What the statistics upload would send, once a lost battle took it.
    RunStatistics lastStatistics;

    GameManager();
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // ---- Battle flow --------------------------------------------------------------------------------
    // Puts the saved army back on the board (the slot bar, the relics, both placements) or builds an enemy
    // formation when none is saved.
    void LoadUnitsFromFile();
    // Starts the battle phase: saves the army as placed, shows the speed controls, queues the banner and
    // calls OnBattleStart on every unit. Only during planning.
    void NextDay();
    // One whole turn on the model; everything visible is queued, ending with a TurnEndEvent.
    void ProcessTurn();
    // Run by the TurnEndEvent: dead and escaped units leave the board.
    void OnTurnEnd();
    void DestroyDeadUnits();
    void DestroyOutOfBoundsUnits();
    void DestroyAllUnitsOfTeam(int teamId);
    // Money for the survivors, damage to the general, then the outcome (a routine, started once).
    engine::Routine QueueBattleEndEvents();
    // Run by the TriggerBattleEndEvent: lost on the general's health alone, else won (after the squad
    // upgrade of a flawless boss battle).
    void DecideBattleOutcome();
    void TriggerBattleWon();
    void TriggerBattleLost();
    // Takes the statistics of the run that just ended (before it is deleted). The upload itself joins the
    // defeat path later; for now the record is only kept in lastStatistics.
    void PushStatistics();
    // Deletes the run: the slot bar, the pre-battle queue, both placements, the run state.
    static void DeleteSave();
    // Leaves a won battle: the enemy save goes, the day advances, then the next battle (the map when it
    // exists) opens through the scene change. Once.
    void NextBattle();
    // After a lost battle: a new run (the general selection when it exists). Once.
    void RestartGame();
    // A new run with no general chosen: the default slot bar on day 1 (what RestartGame and the first
    // start of the program begin with until the general selection exists).
    static void StartNewRun();
    // Changes scene through the scene master's transition; a second change while one is under way is refused.
    static bool ChangeScene(const std::string& sceneName);

    void OnUnitDestroyed(Unit* unit);
    void OnUnitPlacementChanged();
    void ShowBattleStartText();
    void UpgradeUnit(UnitDescription::units fromUnitType, UnitDescription::units toUnitType);
    bool HasUnitTypeInArmy(UnitDescription::units type) const;
    std::map<UnitDescription::units, int> GetPlayerArmyRecap() const;

    PlayerTeam* GetPlayerTeamFromId(int id) const;
    bool HasRelic(RelicId relic) const;
    engine::AudioSource* GetAudioSource() const;
    bool IsPlanningPhase() const { return planningPhaseActive; }
    int GetTurn() const { return turnCount; }
    static bool IsLastDay();
    static bool IsBossBattle();
    static bool IsLastDay(int day) { return day > LAST_DAY - 1; }
    static bool IsBossBattle(int day) { return day % 7 == 0; }

    // ---- Planning phase -----------------------------------------------------------------------------
    // A new press of the mouse or a new touch that is for the board (not on the interface, not a dialogue).
    bool HasTouch();
    engine::Vector2 GetTouchPosition() const;
    // Selects, places or inspects at the touched cell (planning, or while the battle is paused).
    void HandleTouch(engine::Vector2 screenPosition);

    void SelectUnit(UnitDescription::units type, Unit* unit);
    void SelectUnitSlot(UnitSlot* slot) override;
    bool CanPlaceSelectedUnit(Vector2Int cell) const;
    void PlaceSelectedUnit(Vector2Int cell);
    void RemoveSelectedUnit() override;
    void ClearUnitSelection() override;
    bool IsSelectedUnitInPlayerTeam() const override;
    int GetUnitPlacementWidth() const;
    bool CanStartBattle() const;
    Unit* AddAlliedUnit(UnitDescription::units type, Vector2Int cell);
    Unit* AddEnemyUnit(UnitDescription::units type, Vector2Int cell);
    // The highlights of what changed since the last battle (the pre-battle queue), all at once.
    void ShowPreBattleHighlights();

    UnitDescription::units GetSelectedUnitType() const override { return selectedUnitType; }
    bool HasSelectedGridUnit() const override;
    UnitSlot* GetSelectedUnitSlot() const override { return selectedUnitSlot.Get(); }

private:
    GridManager* Grid() const;
    void StartMusic();
    void ShowTutorialTexts();
    void ShowPlacementOverlay();
    engine::Routine CallAfter(float seconds, void (GameManager::*call)());
    engine::Routine ShowWonOverlayAfter(float seconds);
    engine::Routine ShowLostOverlayAfter(float seconds);

    bool outcomeDecided_ = false;
    bool leavingScene_ = false;
};
