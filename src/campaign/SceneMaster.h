#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

// One per scene: runs the covering transition (SceneCover) when the scene opens and every change to another
// scene.
class SceneMaster : public engine::Component {
public:
    static SceneMaster* instance;
    static constexpr float WAIT_BEFORE_COVER = 0.25f;
    static constexpr float WAIT_BEFORE_LOAD = 0.5f;
    static constexpr float WAIT_BEFORE_RESET = 1.5f;

    void Awake() override;  // registers; a second one in the scene removes itself
    void Start() override;  // starts PlaySceneTransition
    void OnDestroy() override;

    // The scene-change routine: wait, cover the screen, wait, load `sceneName`. Only one runs at a time:
    // a routine made while another is under way ends at once (the first load would cut it off mid-way, and
    // a double tap must not open two scenes).
    engine::Routine LoadScene(std::string sceneName);
    // The opening routine: uncover, wait, reset the cover for the next change.
    engine::Routine PlaySceneTransition();

    // Starts the scene-change routine; false (with a log line) while another change is under way.
    bool StartSceneChange(const std::string& sceneName);
    bool IsChangingScene() const { return changing_; }
    const std::string& PendingScene() const { return pending_; }

    // Through the scene's scene master; a scene without one loads the scene directly.
    static bool ChangeScene(const std::string& sceneName);

private:
    bool changing_ = false;
    std::string pending_;
};
