#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "presentation/dialogue/Typewriter.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine
class CallbackEvent;

// The commander's dialogue box over the battle: a queue of lines typed out one by one over a darkened board.
// A tap while a line types finishes it, a tap on a finished line goes to the next, and the tap after the
// last line closes the box and resumes the battle event that waits on it.
class DialogueManager : public engine::Component {
public:
    static DialogueManager* instance;
    static constexpr const char* PORTRAIT_MATERIAL = "Shaders/TVGlitch_Mat";
    // How far past the board the darkening reaches: as far as the scenery (what any screen shows), no further,
    // since each cell is one overlay object.
    static constexpr int OVERLAY_MARGIN = 10;

    // Set by the scene's builder.
    engine::Ref<engine::GameObject> box;  // shown while open
    engine::Ref<engine::UIText> textbox;
    engine::Ref<engine::GameObject> continueText;
    engine::Ref<engine::UIImage> portrait;

    std::deque<std::string> textToDisplay;
    bool isOpen = false;
    bool skipText = false;
    bool isDisplayingText = false;
    CallbackEvent* callbackEvent = nullptr;

    static std::vector<std::string> GetWelcomeText();
    static std::vector<std::string> GetLastDayText();
    // The first line names the robot of the run's boss (0: the walking one).
    static std::vector<std::string> GetBossWarning(int boss);
    // One of two wordings, drawn from the visual random source.
    static std::vector<std::string> GetSquadUpgradeText();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the box on `lines`; `callback` (may be null) is called when it closes. Opening it while open
    // replaces the lines, and the callback it was holding is called first so that its event never hangs.
    void Show(std::vector<std::string> lines, CallbackEvent* callback = nullptr);
    // What a tap does while the box is open.
    void Next();
    void Close();
    bool IsOpen() const { return isOpen; }
    // The box takes this frame's taps: it is open, or a tap closed it during this frame.
    bool TakesTaps() const;
    // Lets `seconds` of game time pass for the typing (Update calls it with the frame's scaled time).
    void Advance(float seconds);

private:
    void ShowTyped();
    void DarkenBoard();
    void SetContinueShown(bool shown);
    Typewriter typewriter_;
    long long closedOnFrame_ = -1;
};
