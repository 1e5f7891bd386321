/*
 * Fills the achievement list scene when it starts and leaves it on request. Start walks the
 * manager's list once, building a panel for each achievement and counting the completed ones, so
 * the header can only be written after the loop.
 */
#include "meta/achievements/AchievementSceneManager.h"

#include "campaign/RunFlow.h"
#include "meta/AchievementManager.h"
#include "meta/achievements/AchievementPanel.h"
#include "meta/menu/MenuTexts.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

void AchievementSceneManager::Start() {
    engine::Transform* parent = list.Get() ? &list.Get()->transform() : &transform();
    int completed = 0, index = 0;
    const std::vector<Achievement*> all = AchievementManager::GetInstance().GetAchievements();
    for (Achievement* a : all) {
        // Centres the columns around zero: indices 0, 1 and 2 give -622, 0 and 622.
        const float x = (index % COLUMNS - (COLUMNS - 1) / 2.0f) * COLUMN_STEP;
        // Integer division starts a new row after three panels, so index 4 lies in row 1 at y 188.
        const float y = FIRST_ROW_Y - static_cast<float>(index / COLUMNS) * ROW_STEP;
        ++index;
        AchievementPanel* panel = AchievementPanel::Build(parent, {x, y});
        panel->SetTitle(a->type);
        panel->SetDescription(a->instructions);
        if (a->IsCompleted()) {
            ++completed;
            panel->SetIcon(a->GetSprite());
            panel->SetProgression(0);
            panel->SetCount(MenuTexts::Get("completed"));
        } else {
            panel->SetProgression(a->GetProgressFraction());
            panel->SetCount(std::to_string(a->GetProgress()) + "/" + std::to_string(a->target));
        }
        panels_.emplace_back(panel);
    }
    if (auto* h = header.Get()) h->text = HeaderText(completed, static_cast<int>(all.size()));
}

void AchievementSceneManager::BackToMenu() {
    if (leaving_) return;
    // Not reset here, so a second tap cannot request another scene change.
    leaving_ = true;
    if (auto* b = backButton.Get()) b->interactable = false;
    RunFlow::ChangeScene(MENU_SCENE);
}

std::string AchievementSceneManager::HeaderText(int completed, int total) {
    return "ACHIEVEMENTS (" + std::to_string(completed) + "/" + std::to_string(total) + ")";
}
