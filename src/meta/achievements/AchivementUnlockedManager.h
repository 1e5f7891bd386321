#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine
class Achievement;

// The scene "AchievementUnlocked": announces one achievement completed during this run of the program per
// visit (its picture, title and instructions) and marks it announced; next opens the scene again while
// another one waits, else the general selection (the menu while that is not built). Next works once.
class AchivementUnlockedManager : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "AchievementUnlocked";
    static constexpr const char* MENU_SCENE = "Menu";

    engine::Ref<engine::UIImage> picture;
    engine::Ref<engine::UIText> title, description;
    engine::Ref<engine::UIButton> nextButton;

    void Start() override;
    void OnNext();

    // What this visit shows (null when nothing waited).
    const Achievement* Shown() const { return shown_; }
    static std::string NextScene();

private:
    const Achievement* shown_ = nullptr;
    bool leaving_ = false;
};
