/*
 * Controls the general selection screen from the first tap to the battle. SelectGeneral stores the
 * choice and refreshes the texts, relic rows and portraits. StartNewGame creates the run and then
 * plays the stamp sequence, which ends in the scene change. Both ways out set leaving_, which
 * makes later selections, confirms and back taps return at once.
 */
#include "meta/generals/GeneralSelectionMenuManager.h"

#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "campaign/generals/General.h"
#include "campaign/generals/NewRun.h"
#include "campaign/generals/Promotion.h"
#include "effects/Relic.h"
#include "meta/Achievement.h"
#include "meta/AchievementManager.h"
#include "meta/generals/GeneralButton.h"
#include "meta/generals/GeneralRelicDescription.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/SoundManager.h"

GeneralSelectionMenuManager* GeneralSelectionMenuManager::instance = nullptr;

void GeneralSelectionMenuManager::Awake() {
    // A second live controller removes itself, while a pointer to one that is no longer alive is
    // simply replaced.
    if (instance && instance != this && instance->IsAlive()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void GeneralSelectionMenuManager::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the controller that stays.
    if (instance == this) instance = nullptr;
}

void GeneralSelectionMenuManager::Start() {
    selectedGeneral = nullptr;
    if (descriptionWrapper) descriptionWrapper->SetActive(false);
    if (stamp) stamp->SetActive(false);
    // Choosing a promotion is offered only once the PROMOTION_1 achievement is completed.
    if (promotionButton)
        promotionButton->gameObject()->SetActive(
            AchievementManager::GetInstance().IsCompleted(AchievementManager::ID::PROMOTION_1));
    if (confirmButton) {
        // Nothing is selected yet; SelectGeneral enables the button for an unlocked general.
        confirmButton->interactable = false;
        confirmButton->onClick = [this] { StartNewGame(); };
    }
    if (backButton) {
        // Until the main menu is built there is nowhere to go back to.
        backButton->gameObject()->SetActive(engine::SceneManager::Exists(MENU_SCENE));
        backButton->onClick = [this] { BackToMenu(); };
    }
    if (name) name->text.clear();
    if (description) description->text.clear();
}

void GeneralSelectionMenuManager::Update() {
    const std::string badge = Promotion::BadgePath(PlayerRunData::GetPromotion());
    // Checked on each update, so a promotion changed elsewhere shows up without a notification.
    // Comparing paths avoids setting the same sprite again.
    if (promotionIcon && (!promotionIcon->sprite || promotionIcon->sprite->path != badge)) promotionIcon->SetSprite(badge);
}

void GeneralSelectionMenuManager::SelectGeneral(int32_t index) {
    if (leaving_) return;
    // An unknown index leaves null here, so StartNewGame refuses, while the texts and portraits
    // stay as they were.
    selectedGeneral = General::GetGeneral(index);
    if (!selectedGeneral) {
        engine::Log::Info("No general " + std::to_string(index) + " to select");
        return;
    }
    SoundManager::PlaySingle(sfx, SoundManager::ID::BIP, false);
    const bool unlocked = selectedGeneral->IsUnlocked();
    if (confirmButton) confirmButton->interactable = unlocked;

    const Achievement* achievement = selectedGeneral->GetAchievement();
    // A locked general shows what to do to unlock it, or its own description when no achievement
    // is tied to it.
    if (description) description->text = unlocked || !achievement ? selectedGeneral->description : achievement->instructions;
    if (name) name->text = unlocked ? selectedGeneral->name : "LOCKED";
    if (descriptionWrapper) descriptionWrapper->SetActive(true);

    // Walks the rows, not the relics: with two rows and one relic, the second row gets null and
    // hides. Relics beyond the last row are not shown.
    for (size_t k = 0; k < generalRelicDescriptions.size(); ++k) {
        const Relic* relic = k < selectedGeneral->startingRelics.size()
                                 ? Relic::GetRelic(selectedGeneral->startingRelics[k])
                                 : nullptr;
        if (generalRelicDescriptions[k]) generalRelicDescriptions[k]->SetRelic(relic, unlocked);
    }

    for (GeneralButton* button : generalButtons) {
        if (!button) continue;
        if (button->generalIndex == index)
            button->Disable();
        else
            button->Enable();
    }
}

void GeneralSelectionMenuManager::StartNewGame() {
    if (leaving_) return;
    if (!selectedGeneral || !selectedGeneral->IsUnlocked()) return;
    // leaving_ is set only after the run has started, so a failure here leaves the screen usable
    // for another try.
    if (!NewRun::Start(selectedGeneral->index)) return;
    leaving_ = true;
    if (confirmButton) confirmButton->interactable = false;
    // Set directly rather than through Disable, which would also colour each frame gold as if
    // selected.
    for (GeneralButton* button : generalButtons)
        if (button && button->button) button->button->interactable = false;
    engine::Routines::Start(this, Stamp());
}

// Runs across several frames: stamp image, sound after 0.2 s, shake trigger 0.05 s later, battle
// after another 0.65 s, about 0.9 s in all. The shake is skipped when the background has no
// animator.
engine::Routine GeneralSelectionMenuManager::Stamp() {
    if (stamp) stamp->SetActive(true);
    co_await engine::WaitSeconds(STAMP_WAIT);
    SoundManager::PlaySingle(sfx, SoundManager::ID::STAMP, true);
    co_await engine::WaitSeconds(SHAKE_WAIT);
    if (background)
        if (auto* animator = background->GetComponent<engine::Animator>()) animator->SetTrigger("Shake");
    co_await engine::WaitSeconds(LEAVE_WAIT);
    RunFlow::ChangeScene(RunFlow::BATTLE_SCENE);
}

void GeneralSelectionMenuManager::BackToMenu() {
    if (leaving_) return;
    leaving_ = true;
    SoundManager::PlaySingle(sfx, SoundManager::ID::BIP_CANCEL, false);
    RunFlow::ChangeScene(MENU_SCENE);
}
