#include "presentation/BattleScene.h"

#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/RunContext.h"
#include "campaign/rewards/RewardStep.h"
#include "campaign/SceneMaster.h"
#include "meta/menu/SettingsDialogView.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"
#include "presentation/dialogue/DialogueBox.h"
#include "presentation/dialogue/SpeechBubbleLayer.h"
#include "presentation/hud/BattleHud.h"

namespace {
// The sky-less backdrop behind the scenery, in case a screen is wider than the scenery reaches.
constexpr engine::Color BACKDROP{0.184f, 0.204f, 0.188f, 1};
// At the top bar's right end, clear of the health counter.
constexpr engine::Vector2 SETTINGS_BUTTON{870, 455};
}  // namespace

void BuildBattleScene() {
    BuildSceneFlow();

    auto& camera = engine::Camera::main();
    BattleCameraFit fit = FitBattleCamera();
    camera.orthographicSize = fit.orthographicSize;
    camera.position = {fit.centerX, fit.centerY, -10};
    camera.background = BACKDROP;

    engine::CreateObject("Board")->AddComponent<GridManager>();
    // The battle plays on the stored run.
    engine::CreateObject("GameManager")->AddComponent<GameManager>(std::make_unique<RunContext>());

    BattleHudOptions options;
    options.onTakeReward = [](const Reward* chosen) {
        if (GameManager::instance) GameManager::instance->TakeReward(chosen);
    };
    options.onRestart = [] {
        if (GameManager::instance) GameManager::instance->RestartGame();
    };
    BattleHud hud = BuildBattleHud(engine::Canvas::Main(), options);
    // Units speak in bubbles and the commander talks over the whole interface, so both come after the HUD.
    engine::CreateObject("SpeechBubbles")->AddComponent<SpeechBubbleLayer>();
    BuildDialogueBox(&engine::Canvas::Main()->transform());
    // Over everything, the commander included.
    BuildSettingsButton(&engine::Canvas::Main()->transform(), SETTINGS_BUTTON);
    BuildSettingsDialog(&engine::Canvas::Main()->transform());

    // The controller holds on to what it shows and hides.
    if (GameManager* game = GameManager::instance) {
        if (hud.battleStartText) game->battleStartText = hud.battleStartText;
        if (hud.battleLostOverlay) game->battleLostOverlay = hud.battleLostOverlay;
        if (hud.battleWonOverlay) game->battleWonOverlay = hud.battleWonOverlay;
        if (hud.squadSizeIndicator) game->squadSizeIndicator = hud.squadSizeIndicator;
        if (hud.relicBar) game->relicBar = hud.relicBar;
        if (hud.slotBar) game->SetSlotBar(hud.slotBar->GetComponent<PlayerUnitSlots>());
        // Killed on a won battle's reward screen: the scene opens there again.
        if (RewardStep::IsPending()) game->ResumeRewardStep();
    }
}

void RegisterBattleScene() { engine::SceneManager::Register(GameManager::SCENE_NAME, BuildBattleScene); }
