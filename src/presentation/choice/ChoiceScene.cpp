/*
 * Registers the choice scene's builder under the controller's scene name. The builder makes the
 * scene flow and the controller object; the controller builds its own interface later, in Start,
 * on the main canvas.
 */
#include "presentation/choice/ChoiceScene.h"

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"
#include "presentation/choice/ChoiceSceneManager.h"
#include "presentation/hud/UiKit.h"

void BuildChoiceScene() {
    BuildSceneFlow();
    engine::Camera::main().background = uikit::UI_DARK;
    engine::GameObject* controller = engine::CreateObject("ChoiceSceneManager");
    controller->AddComponent<engine::AudioSource>();
    controller->AddComponent<ChoiceSceneManager>();
}

void RegisterChoiceScene() { engine::SceneManager::Register(ChoiceSceneManager::SCENE_NAME, BuildChoiceScene); }
