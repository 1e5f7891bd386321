#pragma once
#include <string>

#include "campaign/SceneCover.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The covering transition of the scene: a wipe that closes over the whole screen ("In"), opens again
// ("Out") and goes back to its start ("Reset"). It sits on its own canvas, drawn over everything.
class TransitionManager : public engine::Component, public SceneCover {
public:
    static TransitionManager* instance;
    static constexpr int CANVAS_ORDER = 1000;
    // Where the wipe picture's left edge is, in reference pixels from the screen's left edge: waiting off
    // screen to the left (chevron tip included), covering (chevron past the right edge, its solid tail over
    // the left part), gone to the right (tail included).
    static constexpr float WAITING_X = -1950.0f;
    static constexpr float COVER_X = 500.0f;
    static constexpr float GONE_X = 2600.0f;
    static constexpr float IN_SECONDS = 0.4f;
    static constexpr float OUT_SECONDS = 0.5f;

    engine::Ref<engine::Animator> transition;  // the cover's animator

    void Awake() override;  // registers; a second one removes itself
    void OnDestroy() override;

    // "In" plays the whoosh, "Out" the second whoosh (both at a random pitch); then fires the trigger.
    void PlayTransition(const std::string& trigger) override;

    // Where the cover is now (canvas x of its picture's left edge) and whether it hides the screen.
    float CoverX() const;
    bool IsCovering() const;

    // The transition canvas with its cover, covering the screen as a scene opens.
    static TransitionManager* Build();

private:
    engine::Ref<engine::GameObject> cover_;
};

// Makes the current scene's SceneMaster and its covering transition. Every scene builder calls it once.
void BuildSceneFlow();
