#pragma once
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace engine {

class SpriteRenderer;

// Plays the clips of an animator controller on the object's sprite, driven by named triggers, booleans and integers.
// Without a controller it still keeps its parameters, so game code may set them on any object.
class Animator : public Component {
public:
    Animator() { MarkPresentationOnly(); }
    explicit Animator(AnimatorPtr controller) : controller_(std::move(controller)) { MarkPresentationOnly(); }

    void SetController(AnimatorPtr controller);
    const AnimatorPtr& controller() const { return controller_; }
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;
    void Play(const std::string& state);
    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return stateTime_; }
    bool IsClipFinished() const;  // a non-looping clip has played to its end
    float speed = 1.0f;
    bool unscaledTime = false;  // interface animations keep playing while the game is paused

    // Counts every trigger ever set, by name (tests and the HUD read it).
    int TriggerCount(const std::string& name) const;

    void Start() override;
    void Update() override;
    void Advance(float dt);  // steps the animation; Update calls it with the frame time

private:
    void Enter(const std::string& state);
    void Apply();
    AnimatorPtr controller_;
    Ref<SpriteRenderer> renderer_;  // the sprite it drives, found once
    std::map<std::string, bool> triggers_, bools_;
    std::map<std::string, int> ints_, triggerCounts_;
    std::string state_;
    float stateTime_ = 0;
};

// Plays one clip once on the object's sprite, then removes the object.
class OneShotAnimation : public Component {
public:
    explicit OneShotAnimation(ClipPtr clip = nullptr) : clip(std::move(clip)) {}
    ClipPtr clip;
    bool destroyWhenDone = true;
    void Start() override;
    void Update() override;
    float elapsed = 0;
};

}  // namespace engine
