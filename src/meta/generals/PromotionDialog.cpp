/*
 * Lets the player pick a promotion level and keeps the view in step with the level stored in
 * PlayerRunData. Start wires the buttons, tints the labels and locks what is not earned; a click
 * then goes through SetPromotion, which stores the level and repaints. The bar is not told of a
 * change: Update reads the stored level each frame and moves towards it.
 */
#include "meta/generals/PromotionDialog.h"

#include "campaign/PlayerRunData.h"
#include "campaign/generals/General.h"
#include "campaign/generals/Promotion.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/SoundManager.h"

PromotionDialog* PromotionDialog::instance = nullptr;

namespace {
// Tint for the levels above the stored one; the stored level and those below it are white.
constexpr engine::Color LOWER_LEVEL{0.4f, 0.4f, 0.4f, 1};
}

void PromotionDialog::Awake() {
    if (instance && instance != this && instance->IsAlive()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void PromotionDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PromotionDialog::Start() {
    for (int32_t i = 0; i < LEVELS; ++i)
        if (buttons[i]) buttons[i]->onClick = [this, i] { SetPromotion(i); };
    UpdateButtonStates();
    // Starts at 1, so level 0 is never locked here.
    for (int32_t i = 1; i < LEVELS; ++i)
        if (!Promotion::IsUnlocked(i)) LockButton(i);
}

void PromotionDialog::Update() {
    if (!bar) return;
    float target = static_cast<float>(PlayerRunData::GetPromotion()) * BAR_HEIGHT / Promotion::MAX_LEVEL;
    // Covers a share of the remaining gap each frame, so the bar slows as it arrives. One level is
    // 380 / 5 = 76 high, which puts level 3 at 228.
    bar->size.y += (target - bar->size.y) * BAR_CHANGE_SPEED * engine::Time::deltaTime;
}

void PromotionDialog::Show() {
    transform().localPosition = {0, 0, 0};
    SoundManager::PlaySingle(sfx, SoundManager::ID::BIP, false);
}

void PromotionDialog::OnClose() {
    transform().localPosition = {0, HIDDEN_Y, 0};
    SoundManager::PlaySingle(sfx, SoundManager::ID::BIP_CANCEL, false);
}

// Hiding only moves the dialog, so the position is the state: above -1000, halfway to HIDDEN_Y,
// counts as shown.
bool PromotionDialog::IsShown() const { return transform().localPosition.y > HIDDEN_Y / 2; }

void PromotionDialog::SetPromotion(int32_t level) {
    if (!Promotion::IsUnlocked(level)) {
        engine::Log::Info("Promotion " + std::to_string(level) + " is locked");
        return;
    }
    PlayerRunData::SetPromotion(level);
    UpdateButtonStates();
    SoundManager::PlaySingle(sfx, SoundManager::ID::BIP, false);
}

void PromotionDialog::LockButton(int32_t index) {
    if (index < 0 || index >= LEVELS) return;
    if (buttons[index]) buttons[index]->interactable = false;
    if (badges[index]) badges[index]->SetSprite(General::LOCKED_PORTRAIT);
    if (texts[index]) texts[index]->text = "???";
}

void PromotionDialog::UpdateButtonStates() {
    int32_t promotion = PlayerRunData::GetPromotion();
    // A locked level keeps its light "???": grey on the grey of a locked button would not read.
    for (int32_t i = 0; i < LEVELS; ++i)
        if (texts[i] && Promotion::IsUnlocked(i)) texts[i]->color = promotion < i ? LOWER_LEVEL : engine::Color::White();
}
