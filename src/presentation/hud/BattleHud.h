#pragma once
#include <functional>

#include "platform/Object.h"

namespace engine {
class GameObject;
}
struct Reward;

// What the battle scene builder gets back from BuildBattleHud: the pieces the controller holds on to.
struct BattleHud {
    engine::Ref<engine::GameObject> root;  // everything below sits under it, on the canvas
    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::GameObject> dayIndicator, turnIndicator, moneyIndicator, healthIndicator;
    engine::Ref<engine::GameObject> healthGauge;  // HealthGauge, under the health counter
    engine::Ref<engine::GameObject> relicBar;        // RelicList
    engine::Ref<engine::GameObject> speedControls;   // GameSpeedManager
    engine::Ref<engine::GameObject> descriptionText;  // DescriptionText
    engine::Ref<engine::GameObject> phaseIndicator;   // PhaseIndicator ("PLACE UNIT"), hidden
    engine::Ref<engine::GameObject> battleStartText;  // fires on the animator trigger "Trigger"
    engine::Ref<engine::GameObject> slotBar;          // PlayerUnitSlots with its slots
    engine::Ref<engine::GameObject> squadSizeIndicator;
    engine::Ref<engine::GameObject> nextDayButton;
    engine::Ref<engine::GameObject> battleLostOverlay;  // GameOverOverlay, inactive until shown
    engine::Ref<engine::GameObject> battleWonOverlay;   // BattleWonOverlay, inactive until shown
    engine::Ref<engine::GameObject> recapButton;        // opens the recap
    engine::Ref<engine::GameObject> recapDialog;        // RecapDialog, off screen until shown
};

struct BattleHudOptions {
    int slotCount = 8;
    // The reward screen's confirm (the controller's TakeReward) and the defeat overlay's restart
    // (the controller's RestartGame; unset: the restart rule of GameOverOverlay).
    std::function<void(const Reward*)> onTakeReward;
    std::function<void()> onRestart;
    // Give every unit on the board a health gauge if its template did not (see UnitHealthGauge::AttachTo).
    bool attachUnitGauges = true;
};

// Registers the interface templates built in code ("Prefabs/UI/RelicIcon"). Safe to call more than once.
void RegisterHudTemplates();

// Lays out the battle screen on the canvas: top bar (day, turn, credits, general's health), relic bar under
// it, speed controls top right, the place-units and battle-start banners, the description line, the slot
// bar with the squad size and the start button, the army recap's button, the two end-of-battle overlays
// and the recap dialog over them. When the battle controller exists it is handed battleStartText, the
// overlays and the squad size display.
BattleHud BuildBattleHud(engine::GameObject* canvas, const BattleHudOptions& options = {});

// Where the board fits between the HUD's bands, for the battle camera: half the visible height in world
// units and the camera centre, for a 15 × 8 board with cell (0, 0) at the world origin.
struct BattleCameraFit {
    float orthographicSize;
    float centerX, centerY;
};
BattleCameraFit FitBattleCamera();
