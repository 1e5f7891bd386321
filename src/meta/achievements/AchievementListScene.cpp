/*
 * Builds the achievement list scene and registers the builder under the scene's name. The builder
 * makes only the fixed parts, a header with no text, a list object with no panels and a back
 * button, and hands them to an AchievementSceneManager. That manager's Start then writes the
 * header and adds the panels.
 */
#include "meta/achievements/AchievementListScene.h"

#include "meta/achievements/AchievementSceneManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"
#include "presentation/hud/UiKit.h"

void BuildAchievementListScene() {
    BuildSceneFlow();
    engine::Camera::main().background = uikit::UI_DARK;
    engine::Transform* root = &engine::Canvas::Main()->transform();

    auto* manager = engine::CreateObject("AchievementSceneManager")->AddComponent<AchievementSceneManager>();
    engine::UIText* header = uikit::MakeText(root, "Header", "", {0, 465}, {1200, 100}, 64);
    header->color = uikit::GOLD;
    header->outlineColor = uikit::INK;
    manager->header = header;
    // Placed at the canvas root's origin, so the manager's panel positions count from there.
    manager->list = uikit::MakeObject("List", root, {0, 0});
    engine::UIButton* back = uikit::MakeButton(root, "BackButton", "UI/kit/button-back",
                                               {-engine::Canvas::kWidth / 2 + 85, engine::Canvas::kHeight / 2 - 75},
                                               {130, 130});
    // The handler captures a checked reference, not the raw pointer, so a tap after the manager is
    // gone does nothing.
    engine::Ref<AchievementSceneManager> ref(manager);
    back->onClick = [ref] { if (ref) ref->BackToMenu(); };
    manager->backButton = back;
}

void RegisterAchievementListScene() {
    engine::SceneManager::Register(AchievementSceneManager::SCENE_NAME, BuildAchievementListScene);
}
