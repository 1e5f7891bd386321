#pragma once
#include "platform/Math.h"

namespace engine {
class Transform;
class UIButton;
}  // namespace engine
class SettingsDialog;

// Builds the settings dialog (music, sound and statistics upload switches, close, and optionally the way back to the menu) and
// the button that opens it, for any scene that has one.
struct SettingsDialogOptions {
    bool backToMenu = true;  // the menu itself has no way back to the menu
};
SettingsDialog* BuildSettingsDialog(engine::Transform* canvas, const SettingsDialogOptions& options = {});
// The gear button, at the top right unless `at` (canvas coordinates) says otherwise: shows the scene's settings
// dialog.
engine::UIButton* BuildSettingsButton(engine::Transform* canvas);
engine::UIButton* BuildSettingsButton(engine::Transform* canvas, engine::Vector2 at);
