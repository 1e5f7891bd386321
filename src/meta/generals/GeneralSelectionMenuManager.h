#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

class General;
class GeneralButton;
class GeneralRelicDescription;
namespace engine {
class AudioSource;
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The general selection scene's controller: shows what the tapped general brings (or why it is locked),
// and Confirm starts a new run under an unlocked one, at the chosen promotion, then opens the battle.
class GeneralSelectionMenuManager : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "GeneralSelectionMenu";
    static constexpr const char* MENU_SCENE = "Menu";
    static constexpr float STAMP_WAIT = 0.2f;
    static constexpr float SHAKE_WAIT = 0.05f;
    static constexpr float LEAVE_WAIT = 0.65f;

    static GeneralSelectionMenuManager* instance;

    engine::UIButton* confirmButton = nullptr;
    const General* selectedGeneral = nullptr;
    engine::UIText* description = nullptr;
    engine::UIText* name = nullptr;
    std::vector<GeneralButton*> generalButtons;
    std::vector<GeneralRelicDescription*> generalRelicDescriptions;
    engine::GameObject* descriptionWrapper = nullptr;
    engine::GameObject* stamp = nullptr;
    engine::GameObject* background = nullptr;
    engine::UIButton* promotionButton = nullptr;
    engine::UIImage* promotionIcon = nullptr;
    engine::UIButton* backButton = nullptr;
    engine::AudioSource* sfx = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SelectGeneral(int32_t index);
    // Once only: later taps, and taps on a locked or missing general, do nothing.
    void StartNewGame();
    void BackToMenu();
    bool IsStarting() const { return leaving_; }

private:
    engine::Routine Stamp();
    bool leaving_ = false;
};
