/*
 * Runs the main menu from its timed reveal to a single exit. Start hides everything and launches
 * two timed routines, while Update lets input get there first; ShowTitle and ShowButtons each act
 * once, so whichever comes second does nothing. Whether a complete save exists decides if Continue
 * is offered and if a new game asks for confirmation. The choices that leave the menu end in
 * Leave, which sets leaving_ and hands the scene name to RunFlow.
 */
#include "meta/menu/MenuManager.h"

#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/RunFlow.h"
#include "meta/AchievementManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundManager.h"

MenuManager* MenuManager::instance = nullptr;

namespace {
constexpr int TEAM_ALLY = 1;
constexpr int MENU_CHANNEL = 2;

void Bip(SoundId id) { SoundManager::PlaySingle(MusicManager::GetInstance().GetSFXSource(), id, false); }

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Walks the key codes from Space to Z, so a key outside that range does not skip the wait. It
// relies on the order of the values in engine::Key.
bool AnyKeyDown() {
    for (int k = static_cast<int>(engine::Key::Space); k <= static_cast<int>(engine::Key::Z); ++k)
        if (engine::Input::GetKeyDown(static_cast<engine::Key>(k))) return true;
    return false;
}
}  // namespace

void MenuManager::Awake() {
    // An earlier menu keeps its place only while it is alive and not already marked as destroyed;
    // otherwise this one takes over. OnDestroy compares pointers for the same reason: a rejected
    // duplicate must not clear the survivor's entry.
    if (instance && instance != this && instance->IsAlive() && !instance->gameObject()->IsDestroyed()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuManager::Start() {
    SetShown(title.Get(), false);
    SetShown(credits.Get(), false);
    SetShown(version.Get(), false);
    for (engine::UIButton* b : {newGameButton.Get(), continueButton.Get(), achievementButton.Get()})
        if (b) b->gameObject()->SetActive(false);
    if (auto* d = confirmNewGameDialog.Get()) {
        d->transform().localPosition = {CONFIRM_HIDDEN_X, 0, 0};
        d->SetActive(false);
    }
    // Both waits count from here, so the buttons follow the title by 5.05 - 2.5 = 2.55 seconds.
    engine::Routines::Start(this, TitleRoutine());
    engine::Routines::Start(this, ButtonsRoutine());
    MusicManager& music = MusicManager::GetInstance();
    music.CrossFade(MENU_CHANNEL);
    music.PlayTrack(MusicManager::MENU_THEME, MENU_CHANNEL);
}

void MenuManager::Update() {
    // Once the buttons are up, taps and keys belong to them and the skip no longer applies.
    if (buttonsShown_) return;
    // A player who knows the way need not sit through the title.
    if (engine::Input::GetMouseButtonDown(0) || AnyKeyDown()) {
        ShowTitle();
        ShowButtons();
    }
}

engine::Routine MenuManager::TitleRoutine() {
    co_await engine::WaitSeconds{TITLE_WAIT};
    ShowTitle();
}

engine::Routine MenuManager::ButtonsRoutine() {
    co_await engine::WaitSeconds{BUTTONS_WAIT};
    ShowButtons();
}

void MenuManager::ShowTitle() {
    if (titleShown_) return;
    titleShown_ = true;
    SetShown(title.Get(), true);
}

void MenuManager::ShowButtons() {
    if (buttonsShown_) return;
    buttonsShown_ = true;
    SetShown(credits.Get(), true);
    SetShown(version.Get(), true);
    float y = FIRST_BUTTON_Y;
    // Only a button that is placed uses up a slot, so the stack has no gaps. With all three the
    // heights are 10, -142 and -294; without a save, achievements moves up to -142.
    auto place = [&y](engine::UIButton* b) {
        b->gameObject()->SetActive(true);
        b->transform().localPosition = {0, y, 0};
        y -= BUTTON_STEP;
    };
    if (auto* b = newGameButton.Get()) place(b);
    if (engine::UIButton* b = continueButton.Get()) {
        if (HasSaveFile()) {
            if (auto* label = continueLabel.Get()) label->text = ContinueLabel(GetDay());
            place(b);
        } else {
            // Without a save the button is removed for good rather than left hidden. The reference
            // is cleared with it, so Leave passes over it.
            engine::Destroy(b->gameObject());
            continueButton.Reset();
        }
    }
    if (auto* b = achievementButton.Get())
        if (AchievementManager::GetInstance().HasCompletedAnyAchievement()) place(b);
}

// With a save present nothing is deleted yet: the dialog's Confirm button calls StartNewGame
// directly, without coming back through this check.
void MenuManager::OnClickNewGame() {
    if (leaving_) return;
    if (HasSaveFile())
        ShowConfirmNewGameDialog();
    else
        StartNewGame();
}

void MenuManager::ShowConfirmNewGameDialog() {
    if (auto* d = confirmNewGameDialog.Get()) {
        d->SetActive(true);
        d->transform().localPosition = {0, 0, 0};
    }
    Bip(SoundId::BIP);
}

void MenuManager::HideConfirmNewGameDialog() {
    if (auto* d = confirmNewGameDialog.Get()) {
        d->transform().localPosition = {CONFIRM_HIDDEN_X, 0, 0};
        d->SetActive(false);
    }
    Bip(SoundId::BIP_CANCEL);
}

bool MenuManager::IsConfirmShown() const {
    const engine::GameObject* d = confirmNewGameDialog.Get();
    return d && d->activeSelf();
}

void MenuManager::StartNewGame() {
    if (leaving_) return;
    // The old save goes before NewGameScene is asked, because that call may already start the new
    // run and a later deletion could hit the new run's data.
    DeleteSaveFile();
    Leave(NewGameScene());
}

void MenuManager::ContinueGame() {
    if (leaving_) return;
    Leave(ContinueScene());
}

void MenuManager::Achievements() {
    if (leaving_) return;
    Leave(ACHIEVEMENT_LIST_SCENE);
}

// The flag is set before the scene change so that a second choice, including Confirm in the
// dialog, returns early. Disabling the buttons covers only the three in the menu.
void MenuManager::Leave(const std::string& scene) {
    leaving_ = true;
    for (engine::UIButton* b : {newGameButton.Get(), continueButton.Get(), achievementButton.Get()})
        if (b) b->interactable = false;
    RunFlow::ChangeScene(scene);
}

// All three parts must exist. A partial save counts as none: Continue is not offered, and a new
// game replaces it without asking.
bool MenuManager::HasSaveFile() {
    return PlayerTeamSave::HasSaveFile(TEAM_ALLY) && PlayerTeamSave::HasRelicSaveFile(TEAM_ALLY) &&
           PlayerUnitSlots::HasSaveFile();
}

int32_t MenuManager::GetDay() { return PlayerRunData::GetDay(); }

std::string MenuManager::ContinueLabel(int32_t day) { return "CONTINUE [DAY " + std::to_string(day) + "]"; }

void MenuManager::DeleteSaveFile() { RunFlow::DeleteSave(); }

// Not a plain query: when neither scene exists it starts a run before returning, so call it only
// when really leaving. The order matters too, as an achievement unlocked this session takes
// precedence over the general selection.
std::string MenuManager::NewGameScene() {
    if (AchievementManager::GetInstance().HasUnlockedAchivementThisSession() &&
        engine::SceneManager::Exists(RunFlow::ACHIEVEMENT_SCENE))
        return RunFlow::ACHIEVEMENT_SCENE;
    if (engine::SceneManager::Exists(RunFlow::GENERAL_SELECTION_SCENE)) return RunFlow::GENERAL_SELECTION_SCENE;
    RunFlow::StartNewRun();
    return RunFlow::BATTLE_SCENE;
}

std::string MenuManager::ContinueScene() {
    std::string scene = PlayerRunData::GetActiveScene();
    if (!engine::SceneManager::Exists(scene)) {
        engine::Log::Info("Continuing in " + std::string(RunFlow::BATTLE_SCENE) + ": \"" + scene + "\" is not built");
        scene = RunFlow::BATTLE_SCENE;
    }
    return scene;
}
