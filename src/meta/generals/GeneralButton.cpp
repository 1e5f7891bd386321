/*
 * Runs one portrait of the general selection screen. A tap goes first to the menu, which calls
 * Enable or Disable on its buttons, and then opens the progress gauge if the general is locked.
 */
#include "meta/generals/GeneralButton.h"

#include <algorithm>
#include <string>

#include "campaign/generals/General.h"
#include "meta/Achievement.h"
#include "meta/generals/GeneralSelectionMenuManager.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/hud/UiKit.h"

void GeneralButton::Start() {
    general = General::GetGeneral(generalIndex);
    if (portrait) {
        portrait->SetSprite(general && general->IsUnlocked() ? general->spritePath : General::LOCKED_PORTRAIT);
        portrait->color = {1, 1, 1, IDLE_ALPHA};
    }
    if (gauge) gauge->SetActive(false);
    if (button) button->onClick = [this] { OnClick(); };
}

void GeneralButton::OnClick() {
    // Must come before the gauge is shown: the menu calls Enable on the other buttons, which hides
    // their gauges, and Disable on this one, which leaves its gauge alone.
    if (menu) menu->SelectGeneral(generalIndex);
    if (!general || general->IsUnlocked() || !gauge) return;
    const Achievement* achievement = general->GetAchievement();
    if (!achievement) return;
    gauge->SetActive(true);
    if (filledGauge) filledGauge->fillAmount = achievement->GetProgressFraction();
    // The number is capped at the target, so a progress of 12 towards 10 reads "10 / 10".
    if (gaugeText)
        gaugeText->text = std::to_string(std::min(achievement->GetProgress(), achievement->target)) + " / " +
                          std::to_string(achievement->target);
}

void GeneralButton::Enable() {
    if (button) button->interactable = true;
    if (portrait) portrait->color.a = IDLE_ALPHA;
    if (frame) frame->color = engine::Color::White();
    if (gauge) gauge->SetActive(false);
}

void GeneralButton::Disable() {
    if (button) button->interactable = false;
    if (portrait) portrait->color.a = 1.0f;
    if (frame) frame->color = uikit::GOLD;
}
