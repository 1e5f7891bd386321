/*
 * Announces one waiting achievement for each visit to the scene and chooses where to go next.
 * Start takes the first one from AchievementManager, and OnNext asks it again whether more are
 * waiting.
 */
#include "meta/achievements/AchivementUnlockedManager.h"

#include "campaign/RunFlow.h"
#include "meta/AchievementManager.h"
#include "meta/menu/MenuTexts.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

void AchivementUnlockedManager::Start() {
    Achievement* a = AchievementManager::GetInstance().GetFirstUnlockedAchivementThisSession();
    if (!a) {
        if (auto* t = title.Get()) t->text = MenuTexts::Get("nothingUnlocked");
        if (auto* d = description.Get()) d->text.clear();
        if (auto* p = picture.Get()) p->gameObject()->SetActive(false);
        return;
    }
    shown_ = a;
    if (auto* p = picture.Get()) p->sprite = a->GetSprite();
    if (auto* t = title.Get()) t->text = a->title;
    if (auto* d = description.Get()) d->text = a->instructions;
    // If this achievement's session flag stayed set, NextScene would return this same scene and
    // Start would find the same achievement first again.
    a->ProcessUnlock();
}

void AchivementUnlockedManager::OnNext() {
    if (leaving_) return;
    leaving_ = true;
    if (auto* b = nextButton.Get()) b->interactable = false;
    RunFlow::ChangeScene(NextScene());
}

std::string AchivementUnlockedManager::NextScene() {
    // Waiting announcements come before the other destinations, so several unlocks are shown one
    // after another.
    if (AchievementManager::GetInstance().HasUnlockedAchivementThisSession()) return SCENE_NAME;
    if (engine::SceneManager::Exists(RunFlow::GENERAL_SELECTION_SCENE)) return RunFlow::GENERAL_SELECTION_SCENE;
    return MENU_SCENE;
}
