/*
 * Brings the game's scenes, templates and on-screen helpers together behind a few plain functions,
 * so that callers need none of the headers included here. RegisterGame is the one place where a
 * new scene or code-built template is added to the list. The other functions pass a single request
 * on: the opening scene's name, the debug console or a sandbox battle.
 */
#include "app/GameRegistry.h"

#include <iostream>

#include "app/DemoScene.h"
#include "app/GalleryScene.h"
#include "app/sandbox/BattleSandbox.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerTeamSave.h"
#include "meta/achievements/AchievementListScene.h"
#include "meta/achievements/AchievementUnlockedScene.h"
#include "meta/generals/GeneralSelectionScene.h"
#include "meta/menu/MenuManager.h"
#include "meta/menu/MenuScene.h"
#include "presentation/BattleScene.h"
#include "presentation/debug/DebugConsole.h"
#include "presentation/hud/BattleHud.h"
#include "presentation/choice/ChoiceScene.h"
#include "presentation/hud/SaveProblemBanner.h"
#include "presentation/hud/SoundProgressBar.h"
#include "presentation/map/MapScene.h"
#include "presentation/shop/ShopScene.h"
#include "presentation/victory/VictoryScene.h"

void RegisterGame() {
    // Upgrades chosen anywhere in the run are pointed out when the next battle opens.
    PlayerTeamSave::ConnectPreBattleQueue();
    RegisterUnitTemplates();
    RegisterHudTemplates();
    RegisterDemoScene();
    RegisterGalleryScene();
    RegisterBattleScene();
    RegisterMapScene();
    RegisterShopScene();
    RegisterChoiceScene();
    RegisterGeneralSelectionScene();
    RegisterMenuScene();
    RegisterAchievementListScene();
    RegisterAchievementUnlockedScene();
    RegisterVictoryScene();
    SaveProblemBanner::Create();
    SoundProgressBar::Create();
}

std::string DefaultScene() { return MenuManager::SCENE_NAME; }

void ShowDebugTools() { DebugConsole::Create(); }

int RunBattleSandbox(const std::string& setupFile, std::optional<uint64_t> seed, const std::string& assets,
                     const std::string& dataDir) {
    // The setup file travels apart from the options. An absent seed is passed on as absent, not
    // replaced by a number, and the sandbox's result is returned unchanged.
    SandboxOptions options;
    options.seed = seed;
    options.assets = assets;
    options.dataDir = dataDir;
    return RunSandboxCommand(setupFile, options);
}
