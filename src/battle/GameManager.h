#pragma once
#include <map>
#include <memory>
#include <string>

#include "battle/BattleContext.h"
#include "battle/BattleRun.h"
#include "battle/GameIds.h"
#include "battle/PlanningPhase.h"
#include "battle/PlayerTeam.h"
#include "battle/UnitDescription.h"
#include "battle/Vector2Int.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
class CallbackEvent;
class EventQueueManager;
class GridManager;
class IAPlayer;
class SlotBar;
class Unit;
class BattleWonOverlay;
struct Reward;

// The battle scene's controller. It sets the scene up from the run it is handed, owns the planning phase,
// starts the battle on the player's word, runs it as turns computed on the model and shown by the event
// queue, removes dead and escaped units, detects the end of the battle, pays out its consequences and hands
// over to the won or the lost overlay. It is the battle its units and events reach (BattleContext).
class GameManager : public engine::Component, public BattleContext {
public:
    static GameManager* instance;
    static EventQueueManager* eventManager;
    static GridManager* gridManager;
    static constexpr float TURN_TIME = 0.5f;
    static constexpr int LAST_DAY = BattleRun::LAST_DAY;
    // The commander warns of the stronghold a week before it.
    static constexpr int BOSS_WARNING_DAY = 22;
    static constexpr int PLACEMENT_WIDTH = PlanningPhase::PLACEMENT_WIDTH;
    static constexpr const char* SCENE_NAME = "GameScene";
    static constexpr const char* MAP_SCENE = "MapScene";
    static constexpr const char* VICTORY_SCENE = "Victory";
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
    bool planningPhaseActive = false;
    std::unique_ptr<IAPlayer> iAPlayer;
    std::unique_ptr<PlayerTeam> alliedTeam;
    std::unique_ptr<PlayerTeam> enemyTeam;
    engine::Ref<engine::GameObject> battleLostOverlay;
    engine::Ref<engine::GameObject> battleWonOverlay;
    engine::Ref<engine::GameObject> squadSizeIndicator;
    engine::Ref<engine::GameObject> relicBar;
    bool hasReachedLine = false;
    bool hasLostGeneralHealth = false;

    // The start step builds the board, restores the army from the run and starts the music, the relic bar
    // and the highlights. A bare board (the test fixture, the battle sandbox) clears it before the start
    // step and places its units itself.
    bool sceneSetup = true;
    // What the statistics upload would send, once a lost battle took it.
    RunStatistics lastStatistics;

    // `run` is the run this battle belongs to (the scene's builder hands it in); without one the battle
    // plays on a run of its own, kept in memory only.
    explicit GameManager(std::unique_ptr<BattleRun> run = nullptr);
    ~GameManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    PlanningPhase& Planning() { return *planning; }
    const PlanningPhase& Planning() const { return *planning; }
    // The scene's slot bar (a component that is a SlotBar), handed in by the scene's builder; null when none.
    void SetSlotBar(engine::Component* bar);
    SlotBar* GetSlotBar() const;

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
    void OnTurnEnd() override;
    void DestroyDeadUnits();
    void DestroyOutOfBoundsUnits();
    void DestroyAllUnitsOfTeam(int teamId);
    // Money for the survivors, damage to the general, then the outcome (a routine, started once).
    engine::Routine QueueBattleEndEvents();
    // Run by the TriggerBattleEndEvent: lost on the general's health alone, else won (after the squad
    // upgrade of a flawless boss battle).
    void SettleBattleResults() override;
    void DecideBattleOutcome() override;
    void TriggerBattleWon() override;
    void TriggerBattleLost();
    // Takes the statistics of the run that just ended (before it is deleted), keeps them in lastStatistics
    // and starts their upload on this scene's controller.
    void PushStatistics();
    // Leaves a won battle: the run advances, then the next battle (the map when it exists) opens through
    // the scene change. Once.
    void NextBattle();
    // The reward screen's confirm: the chosen reward (none when no card was drawn) is taken, the run leaves
    // the reward screen and advances, all written together; then NextBattle's scene change. Once.
    void TakeReward(const Reward* chosen);
    // The scene opens on a won battle's reward screen (a restart there): no battle is set up or fought again.
    void ResumeRewardStep() { resumeRewards_ = true; }
    // After a lost battle: a new run (the general selection when it exists). Once.
    void RestartGame();

    void OnUnitDestroyed(Unit* unit) override;
    void OnGeneralDamaged() override { hasLostGeneralHealth = true; }
    void OnUnitPlacementChanged();
    // OnUnitPlacementChanged once `seconds` of game time have passed.
    void OnUnitPlacementChangedAfter(float seconds);
    void ShowBattleStartText() override;
    bool ShowSquadUpgradeDialogue(CallbackEvent* evt) override;
    // The commander's word at the start of the day: the welcome once, on day 1; the boss warning; the last
    // day. Part of the start step.
    void ShowTutorialTexts();
    void ClearUnitSelection() override { planning->ClearUnitSelection(); }
    void UpgradeUnit(UnitDescription::units fromUnitType, UnitDescription::units toUnitType);
    bool HasUnitTypeInArmy(UnitDescription::units type) const;
    std::map<UnitDescription::units, int> GetPlayerArmyRecap() const;

    GridManager* Board() const override;
    PlayerTeam* GetPlayerTeamFromId(int id) const override;
    // The allied side owns the relic.
    bool HasRelic(RelicId relic) const;
    bool HasRelic(int team, RelicId relic) const override;
    engine::AudioSource* GetAudioSource() const override;
    bool IsPlanningPhase() const override { return planningPhaseActive; }
    bool HasBattleEnded() const override { return hasBattleEnded; }
    bool CanStartBattle() const override { return planning->CanStartBattle(); }
    int GetTurn() const override { return turnCount; }
    BattleRun& Run() override { return *run_; }
    const BattleRun& Run() const { return *run_; }
    bool IsLastDay() const { return run_->IsLastDay(); }
    bool IsBossBattle() const { return run_->IsBossBattle(); }
    static bool IsLastDay(int day) { return BattleRun::IsLastDay(day); }
    static bool IsBossBattle(int day) { return BattleRun::IsBossBattle(day); }

private:
    void StartMusic();
    void SaveArmy();
    engine::Routine CallAfter(float seconds, void (GameManager::*call)());
    engine::Routine ShowHighlightsAfter(float seconds);
    engine::Routine ShowWonOverlayAfter(float seconds, bool countAchievements = true);
    BattleWonOverlay* WonOverlay() const;
    void BeginRewardStep();
    void StartOnRewardStep();
    engine::Routine ShowLostOverlayAfter(float seconds);

    std::unique_ptr<BattleRun> run_;
    std::unique_ptr<PlanningPhase> planning;
    engine::Ref<engine::Component> slotBar_;
    bool outcomeDecided_ = false;
    bool leavingScene_ = false;
    bool resumeRewards_ = false;
    int healthAtBattleStart_ = -1;
    bool squadFell_ = false;  // no ally was left standing when the battle ended
};
