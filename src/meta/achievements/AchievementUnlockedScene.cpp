/*
 * Builds the announcement scene and registers the builder under the scene's name. It lays out a
 * framed picture, two texts with no content yet and a next button, and stores each changeable part
 * in an AchivementUnlockedManager. That manager's Start picks the achievement and fills the parts
 * in, and the button passes taps to its OnNext.
 */
#include "meta/achievements/AchievementUnlockedScene.h"

#include "meta/achievements/AchivementUnlockedManager.h"
#include "meta/menu/MenuTexts.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"
#include "presentation/hud/UiKit.h"

void BuildAchievementUnlockedScene() {
    BuildSceneFlow();
    engine::Camera::main().background = uikit::UI_DARK;
    engine::Transform* root = &engine::Canvas::Main()->transform();

    auto* manager = engine::CreateObject("AchivementUnlockedManager")->AddComponent<AchivementUnlockedManager>();
    uikit::MakeImage(root, "Panel", "UI/kit/panel", {0, 60}, {1100, 720}, uikit::KIT_SLICE);
    uikit::MakeImage(root, "Frame", "UI/kit/portrait-frame", {0, 170}, {340, 340});
    // The locked picture is a placeholder until Start sets the achievement's own sprite. At 300
    // inside a 340 frame it leaves a margin of 20 on each side.
    engine::UIImage* picture = uikit::MakeImage(root, "Picture", "UI/kit/achievement-locked", {0, 170}, {300, 300});
    picture->preserveAspect = true;
    manager->picture = picture;
    engine::UIText* title = uikit::MakeText(root, "Title", "", {0, -60}, {1000, 100}, 72);
    title->color = uikit::GOLD;
    title->outlineColor = uikit::INK;
    manager->title = title;
    engine::UIText* description = uikit::MakeText(root, "Description", "", {0, -170}, {1000, 110}, 44);
    description->color = uikit::PAPER;
    description->bold = false;
    manager->description = description;

    engine::UIButton* next = uikit::MakeButton(root, "NextButton", "UI/kit/button", {0, -420}, {460, 130},
                                               uikit::KIT_SLICE);
    // The label is a child of the button, so its position counts from the button and not from the
    // canvas.
    engine::UIText* label = uikit::MakeText(&next->transform(), "Label", MenuTexts::Get("unlockedNext"), {0, 4},
                                            {420, 64}, 44);
    label->outlineColor = uikit::INK;
    // Checked at tap time, so a tap does nothing once the manager is gone.
    engine::Ref<AchivementUnlockedManager> ref(manager);
    next->onClick = [ref] { if (ref) ref->OnNext(); };
    manager->nextButton = next;
}

void RegisterAchievementUnlockedScene() {
    engine::SceneManager::Register(AchivementUnlockedManager::SCENE_NAME, BuildAchievementUnlockedScene);
}
