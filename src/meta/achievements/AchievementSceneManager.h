#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
}  // namespace engine
class AchievementPanel;

// The scene "AchievementScene": every achievement in list order with its progress (a completed one shows
// what it unlocked), a header with the count, and back to the menu (once).
class AchievementSceneManager : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "AchievementScene";
    static constexpr const char* MENU_SCENE = "Menu";
    static constexpr int COLUMNS = 3;
    static constexpr float COLUMN_STEP = 622;
    static constexpr float ROW_STEP = 152;
    static constexpr float FIRST_ROW_Y = 340;

    engine::Ref<engine::GameObject> list;
    engine::Ref<engine::UIText> header;
    engine::Ref<engine::UIButton> backButton;

    void Start() override;
    void BackToMenu();

    const std::vector<engine::Ref<AchievementPanel>>& Panels() const { return panels_; }
    static std::string HeaderText(int completed, int total);

private:
    std::vector<engine::Ref<AchievementPanel>> panels_;
    bool leaving_ = false;
};
