#include "app/GameRegistry.h"

#include <iostream>

#include "app/DemoScene.h"
#include "app/GalleryScene.h"
#include "app/sandbox/BattleSandbox.h"
#include "battle/GameManager.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/RunFlow.h"
#include "meta/generals/GeneralSelectionScene.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "presentation/BattleScene.h"
#include "presentation/debug/DebugConsole.h"
#include "presentation/hud/BattleHud.h"
#include "presentation/map/MapScene.h"

void RegisterGame() {
    // Upgrades chosen anywhere in the run are pointed out when the next battle opens.
    PlayerTeamSave::ConnectPreBattleQueue();
    RegisterUnitTemplates();
    RegisterHudTemplates();
    RegisterDemoScene();
    RegisterGalleryScene();
    RegisterBattleScene();
    RegisterMapScene();
    RegisterGeneralSelectionScene();
}

namespace {
// The main menu's rule: a run can be continued once its first battle phase saved the army.
bool HasStoredRun() {
    return PlayerTeamSave::HasSaveFile(1) && PlayerTeamSave::HasRelicSaveFile(1) && PlayerUnitSlots::HasSaveFile();
}
}  // namespace

std::string DefaultScene() {
    // Until the main menu exists the game opens on the run: the stored one where it was left, else a new
    // one with the default squad.
    if (!HasStoredRun()) {
        RunFlow::StartNewRun();
        return GameManager::SCENE_NAME;
    }
    std::string scene = PlayerRunData::GetActiveScene();
    if (!engine::SceneManager::Exists(scene)) {
        engine::Log::Info("Continuing in " + std::string(GameManager::SCENE_NAME) + ": \"" + scene + "\" is not built");
        scene = GameManager::SCENE_NAME;
    }
    return scene;
}

void ShowDebugTools() { DebugConsole::Create(); }

int RunBattleSandbox(const std::string& setupFile, std::optional<uint64_t> seed, const std::string& assets,
                     const std::string& dataDir) {
    SandboxOptions options;
    options.seed = seed;
    options.assets = assets;
    options.dataDir = dataDir;
    return RunSandboxCommand(setupFile, options);
}
