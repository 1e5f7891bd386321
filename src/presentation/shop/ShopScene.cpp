/*
 * Assembles the shop scene, with the dark kit colour behind it, and registers its builder under
 * the manager's scene name.
 */
#include "presentation/shop/ShopScene.h"

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"
#include "presentation/hud/UiKit.h"
#include "presentation/shop/ShopSceneManager.h"

void BuildShopScene() {
    BuildSceneFlow();
    engine::Camera::main().background = uikit::UI_DARK;
    engine::GameObject* controller = engine::CreateObject("ShopSceneManager");
    // Must sit on the controller's object, because the manager's PlaySound fetches the source from
    // there.
    controller->AddComponent<engine::AudioSource>();
    controller->AddComponent<ShopSceneManager>();
}

void RegisterShopScene() { engine::SceneManager::Register(ShopSceneManager::SCENE_NAME, BuildShopScene); }
