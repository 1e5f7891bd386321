/*
 * Builds the settings dialog and the button that opens it, leaving the actual switching to
 * SettingsDialog. The rows write their buttons straight into the dialog's fields, the handlers are
 * attached to those fields, and only then is the button status refreshed and the whole dialog
 * hidden. The opening button does not know the dialog it belongs to: it looks up
 * SettingsDialog::instance when tapped.
 */
#include "meta/menu/SettingsDialogView.h"

#include "campaign/RunFlow.h"
#include "meta/menu/MenuManager.h"
#include "meta/menu/MenuTexts.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/SettingsDialog.h"
#include "presentation/hud/UiKit.h"

namespace {
constexpr engine::Color SHADE{0, 0, 0, 0.6f};
constexpr engine::Vector2 PANEL{900, 812};
constexpr float PANEL_CUT = 170;  // less without the way back to the menu
constexpr engine::Vector2 SWITCH{180, 130};
constexpr float SWITCH_GAP = 22;
constexpr float TITLE_Y = 316;
constexpr float FIRST_ROW_Y = 176;
// 130 + 22 = 152, so the three rows sit at 176, 24 and -128. BACK_Y comes out at -306, below the
// last row, and a fourth row would need both it and the panel height changed.
constexpr float ROW_STEP = SWITCH.y + SWITCH_GAP;
constexpr float BACK_Y = FIRST_ROW_Y - 3 * ROW_STEP - 26;

engine::UIButton* LabelledButton(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                 engine::Vector2 size, const std::string& text) {
    engine::UIButton* b = uikit::MakeButton(parent, name, "UI/kit/button", pos, size, uikit::KIT_SLICE);
    engine::UIText* t = uikit::MakeText(&b->transform(), "Label", text, {0, 4}, {size.x - 30, 60}, 40);
    t->outlineColor = uikit::INK;
    return b;
}

// One row: the name, then the ON and OFF buttons.
void SwitchRow(engine::Transform* panel, const std::string& label, float y, engine::Ref<engine::UIButton>& on,
               engine::Ref<engine::UIButton>& off) {
    engine::UIText* t = uikit::MakeText(panel, label + "Label", label, {-200, y}, {360, 70}, 48,
                                        engine::UIText::Align::Left);
    t->color = uikit::PAPER;
    on = LabelledButton(panel, label + "On", {140, y}, SWITCH, MenuTexts::Get("on"));
    off = LabelledButton(panel, label + "Off", {140 + SWITCH.x + SWITCH_GAP, y}, SWITCH, MenuTexts::Get("off"));
}
}  // namespace

SettingsDialog* BuildSettingsDialog(engine::Transform* canvas, const SettingsDialogOptions& options) {
    engine::GameObject* root = uikit::MakeObject("SettingsDialog", canvas, {0, 0});
    auto* shade = root->AddComponent<engine::UIImage>();
    shade->size = {1920, 1080};
    shade->color = SHADE;
    shade->raycastTarget = true;  // nothing behind the dialog takes taps
    const float cut = options.backToMenu ? 0 : PANEL_CUT;
    const engine::Vector2 size{PANEL.x, PANEL.y - cut};
    engine::Transform* panel = &uikit::MakeObject("Panel", &root->transform(), {0, 0})->transform();
    // Moving the background up by half the cut keeps its top edge where it was and shortens it
    // only from below. With a cut of 170 the height is 642 and the centre 85, so the top stays at
    // 406 while the bottom rises from -406 to -236.
    uikit::MakeImage(panel, "Back", "UI/kit/panel", {0, cut / 2}, size, uikit::KIT_SLICE);
    engine::UIText* title = uikit::MakeText(panel, "Title", MenuTexts::Get("settingsTitle"), {0, TITLE_Y}, {700, 90}, 64);
    title->color = uikit::GOLD;
    title->outlineColor = uikit::INK;

    auto* dialog = root->AddComponent<SettingsDialog>();
    SwitchRow(panel, MenuTexts::Get("music"), FIRST_ROW_Y, dialog->musicOnButton, dialog->musicOffButton);
    SwitchRow(panel, MenuTexts::Get("sounds"), FIRST_ROW_Y - ROW_STEP, dialog->soundsOnButton,
              dialog->soundsOffButton);
    SwitchRow(panel, MenuTexts::Get("statsUpload"), FIRST_ROW_Y - 2 * ROW_STEP, dialog->statsOnButton,
              dialog->statsOffButton);
    // Handlers test this reference before use, so they do nothing once the dialog is gone.
    engine::Ref<SettingsDialog> ref(dialog);
    dialog->musicOnButton->onClick = [ref] { if (ref) ref->EnableMusic(); };
    dialog->musicOffButton->onClick = [ref] { if (ref) ref->DisableMusic(); };
    dialog->soundsOnButton->onClick = [ref] { if (ref) ref->EnableSounds(); };
    dialog->soundsOffButton->onClick = [ref] { if (ref) ref->DisableSounds(); };
    dialog->statsOnButton->onClick = [ref] { if (ref) ref->EnableStatsUpload(); };
    dialog->statsOffButton->onClick = [ref] { if (ref) ref->DisableStatsUpload(); };

    // Uses the full PANEL.y even for the shorter panel, because the top edge is the same in both.
    // The button sits at 430, 386, over the top right corner.
    engine::UIButton* close = uikit::MakeButton(panel, "Close", "UI/kit/button-close", {size.x / 2 - 20, PANEL.y / 2 - 20},
                                                {130, 130});
    close->onClick = [ref] { if (ref) ref->OnClose(); };
    if (options.backToMenu) {
        engine::UIButton* back = LabelledButton(panel, "BackToMenu", {0, BACK_Y}, {460, 130}, MenuTexts::Get("backToMenu"));
        engine::Ref<engine::UIButton> backRef(back);
        back->onClick = [ref, backRef] {
            // Disabled before the call, so a second tap cannot ask for the scene change again.
            if (backRef) backRef->interactable = false;
            if (ref) ref->BackToMenu();
        };
        dialog->onBackToMenu = [] { RunFlow::ChangeScene(MenuManager::SCENE_NAME); };
    }
    // Must come after the rows: before them the dialog's button references are still empty.
    dialog->UpdateButtonStatus();
    // The dialog starts both off screen and inactive, and waits for Show.
    root->transform().localPosition = {0, SettingsDialog::HIDDEN_Y, 0};
    root->SetActive(false);
    return dialog;
}

engine::UIButton* BuildSettingsButton(engine::Transform* canvas) {
    // The 130 wide button is centred 90 in from the top and right edges, which leaves a margin of
    // 25.
    return BuildSettingsButton(canvas, {engine::Canvas::kWidth / 2 - 90, engine::Canvas::kHeight / 2 - 90});
}

engine::UIButton* BuildSettingsButton(engine::Transform* canvas, engine::Vector2 at) {
    engine::UIButton* b = uikit::MakeButton(canvas, "SettingsButton", "UI/kit/button-settings", at, {130, 130});
    // Finding the dialog at tap time lets a scene build the button first, as the menu does. With
    // no dialog a tap does nothing.
    b->onClick = [] {
        if (SettingsDialog* d = SettingsDialog::instance) d->Show();
    };
    return b;
}
