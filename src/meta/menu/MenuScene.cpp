/*
 * Builds the menu's object tree and connects it to MenuManager, which owns the behaviour. The
 * manager is created first so that the button handlers can hold a reference to it, and its public
 * fields are filled as each widget is made. What is built here is visible and mostly unplaced; the
 * manager's Start hides it, and ShowButtons later sets the final positions. The settings dialog is
 * separate and is reached through its own button.
 */
#include "meta/menu/MenuScene.h"

#include "meta/menu/MenuManager.h"
#include "meta/menu/MenuTexts.h"
#include "meta/menu/SettingsDialogView.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/SettingsDialog.h"
#include "presentation/TransitionManager.h"
#include "presentation/hud/UiKit.h"

namespace {
constexpr engine::Vector2 MENU_BUTTON{620, 130};
constexpr engine::Vector2 CONFIRM_BUTTON{360, 130};
constexpr engine::Color SHADE{0, 0, 0, 0.6f};

// The label is 40 narrower than the button, so a 620 wide button gets 580 for its text, and sits 4
// above the centre. Pass `label` only when the text must change later, as Continue does.
engine::UIButton* MenuButton(engine::Transform* parent, const std::string& name, const std::string& text,
                             engine::Vector2 pos, engine::Vector2 size, engine::UIText** label = nullptr) {
    engine::UIButton* b = uikit::MakeButton(parent, name, "UI/kit/button", pos, size, uikit::KIT_SLICE);
    engine::UIText* t = uikit::MakeText(&b->transform(), "Label", text, {0, 4}, {size.x - 40, 64}, 44);
    t->outlineColor = uikit::INK;
    if (label) *label = t;
    return b;
}

engine::GameObject* BuildTitle(engine::Transform* root) {
    engine::GameObject* title = uikit::MakeObject("Title", root, {0, 300});
    uikit::MakeImage(&title->transform(), "Ribbon", "UI/kit/banner", {0, 0}, {1300, 300});
    engine::UIText* t = uikit::MakeText(&title->transform(), "Name", MenuTexts::Get("title"), {0, 30}, {1200, 170}, 150);
    t->color = uikit::GOLD;
    t->outlineColor = uikit::INK;
    engine::UIText* sub = uikit::MakeText(&title->transform(), "Subtitle", MenuTexts::Get("subtitle"), {0, -80},
                                          {1100, 60}, 40);
    sub->color = uikit::PAPER;
    sub->bold = false;
    return title;
}

// Built at the centre and active; MenuManager::Start moves it off screen and deactivates it, so it
// must be assigned to confirmNewGameDialog or it would stay open.
engine::GameObject* BuildConfirmDialog(engine::Transform* root, MenuManager* menu) {
    engine::GameObject* dialog = uikit::MakeObject("ConfirmNewGameDialog", root, {0, 0});
    auto* shade = dialog->AddComponent<engine::UIImage>();
    shade->size = {1920, 1080};
    shade->color = SHADE;
    // The full-screen shade takes the taps, which keeps the menu buttons behind it from being
    // pressed while the question is open.
    shade->raycastTarget = true;
    uikit::MakeImage(&dialog->transform(), "Back", "UI/kit/panel", {0, 0}, {960, 500}, uikit::KIT_SLICE);
    engine::UIText* t = uikit::MakeText(&dialog->transform(), "Title", MenuTexts::Get("confirmTitle"), {0, 150},
                                        {860, 90}, 60);
    t->color = uikit::GOLD;
    t->outlineColor = uikit::INK;
    engine::UIText* line = uikit::MakeText(&dialog->transform(), "Text", MenuTexts::Get("confirmText"), {0, 40},
                                           {860, 90}, 38);
    line->color = uikit::PAPER;
    line->bold = false;
    // The handlers hold a checked reference instead of the raw pointer, so a tap that arrives
    // after the manager is gone does nothing.
    engine::Ref<MenuManager> ref(menu);
    // The two buttons stand 400 apart and are 360 wide, which leaves a gap of 40 between them.
    MenuButton(&dialog->transform(), "Confirm", MenuTexts::Get("confirmYes"), {-200, -130}, CONFIRM_BUTTON)->onClick =
        [ref] { if (ref) ref->StartNewGame(); };
    MenuButton(&dialog->transform(), "Cancel", MenuTexts::Get("confirmNo"), {200, -130}, CONFIRM_BUTTON)->onClick =
        [ref] { if (ref) ref->HideConfirmNewGameDialog(); };
    return dialog;
}
}  // namespace

void BuildMenuScene() {
    BuildSceneFlow();
    engine::Camera::main().background = uikit::UI_DARK;
    engine::Transform* root = &engine::Canvas::Main()->transform();

    auto* menu = engine::CreateObject("MenuManager")->AddComponent<MenuManager>();
    engine::Ref<MenuManager> ref(menu);
    menu->title = BuildTitle(root);

    // The position is a placeholder for all three menu buttons: ShowButtons stacks those it shows,
    // since the layout depends on the save and the achievements.
    menu->newGameButton = MenuButton(root, "NewGameButton", MenuTexts::Get("newGame"), {0, 0}, MENU_BUTTON);
    menu->newGameButton->onClick = [ref] { if (ref) ref->OnClickNewGame(); };
    engine::UIText* continueLabel = nullptr;
    // Day 1 only fills the label until ShowButtons writes the stored day into it. The button
    // itself does not expose its text, hence the separate pointer kept in continueLabel.
    menu->continueButton = MenuButton(root, "ContinueButton", MenuManager::ContinueLabel(1), {0, 0}, MENU_BUTTON,
                                      &continueLabel);
    menu->continueLabel = continueLabel;
    menu->continueButton->onClick = [ref] { if (ref) ref->ContinueGame(); };
    menu->achievementButton = MenuButton(root, "AchievementButton", MenuTexts::Get("achievements"), {0, 0}, MENU_BUTTON);
    menu->achievementButton->onClick = [ref] { if (ref) ref->Achievements(); };

    engine::UIText* credits = uikit::MakeText(root, "Credits", MenuTexts::Get("credits"), {-440, -500}, {1000, 50}, 32,
                                              engine::UIText::Align::Left);
    credits->color = uikit::PAPER;
    credits->bold = false;
    // The manager gets the whole object, not the text component, because it shows and hides with
    // SetActive.
    menu->credits = credits->gameObject();
    engine::UIText* version = uikit::MakeText(root, "Version", MenuTexts::Get("versionPrefix") + engine::Device::Version(),
                                              {700, -500}, {460, 50}, 32, engine::UIText::Align::Right);
    version->color = uikit::PAPER;
    version->bold = false;
    menu->version = version->gameObject();

    BuildSettingsButton(root);
    menu->confirmNewGameDialog = BuildConfirmDialog(root, menu);
    // Without the way back the panel is built shorter, as this scene is already the menu.
    BuildSettingsDialog(root, {.backToMenu = false});
}

void RegisterMenuScene() { engine::SceneManager::Register(MenuManager::SCENE_NAME, BuildMenuScene); }
