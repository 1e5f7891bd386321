#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
class UIButton;
class UIText;
}  // namespace engine

// The main menu "Menu": the title after a wait, then new game, continue (only for a stored run, with its day)
// and achievements (once one is completed). A tap or a key during the wait shows everything at once. Leaving
// goes through the scene flow, once: every button is unusable from the first choice on.
class MenuManager : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "Menu";
    static constexpr const char* ACHIEVEMENT_LIST_SCENE = "AchievementScene";
    static constexpr float TITLE_WAIT = 2.5f;
    static constexpr float BUTTONS_WAIT = 5.05f;
    static constexpr float CONFIRM_HIDDEN_X = -1500.0f;
    // Buttons stack down from here, one under the other, whichever are shown.
    static constexpr float FIRST_BUTTON_Y = 10.0f;
    static constexpr float BUTTON_STEP = 152.0f;

    static MenuManager* instance;

    engine::Ref<engine::UIButton> newGameButton, continueButton, achievementButton;
    engine::Ref<engine::UIText> continueLabel;
    engine::Ref<engine::GameObject> title, credits, version, confirmNewGameDialog;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickNewGame();
    void StartNewGame();
    void ShowConfirmNewGameDialog();
    void HideConfirmNewGameDialog();
    bool IsConfirmShown() const;
    void ContinueGame();
    void Achievements();

    // Shows the title and the buttons now (the end of the wait, or a player who skipped it).
    void ShowTitle();
    void ShowButtons();
    bool AreButtonsShown() const { return buttonsShown_; }
    bool IsLeaving() const { return leaving_; }

    // A run can be continued once its first battle phase saved the army, the relics and the slot bar.
    static bool HasSaveFile();
    static int32_t GetDay();
    static std::string ContinueLabel(int32_t day);
    // Deletes the stored run (and the pre-battle queue with it).
    static void DeleteSaveFile();
    // Where a new game goes: an announcement waiting, else the general selection; while neither is built, a
    // general-free run is started here and the battle named.
    static std::string NewGameScene();
    // The stored run scene; the battle when that scene is not built.
    static std::string ContinueScene();

private:
    engine::Routine TitleRoutine();
    engine::Routine ButtonsRoutine();
    void Leave(const std::string& scene);

    bool titleShown_ = false;
    bool buttonsShown_ = false;
    bool leaving_ = false;
};
