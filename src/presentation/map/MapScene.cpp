/*
 * Assembles the map scene and registers its builder under the manager's scene name.
 */
#include "presentation/map/MapScene.h"

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"
#include "presentation/map/MapManager.h"

void BuildMapScene() {
    BuildSceneFlow();
    // The same colour as the map's paper backdrop in MapManager.cpp; change both together.
    engine::Camera::main().background = {0.914f, 0.886f, 0.812f, 1};
    engine::GameObject* controller = engine::CreateObject("MapManager");
    // Shares the controller's object because SelectMapNode looks for it there.
    controller->AddComponent<engine::AudioSource>();
    controller->AddComponent<MapManager>();
}

void RegisterMapScene() { engine::SceneManager::Register(MapManager::SCENE_NAME, BuildMapScene); }
