#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// Code-driven interface animations keyed by animator trigger names ("beat", "Pulse", "Trigger", "In", ...).
// Game code sets the trigger on the object's engine::Animator as it would for any animation; this component
// sees the trigger count rise and plays the matching track. Tracks run in real time, so the interface still
// moves while the battle is paused.
class UiTween : public engine::Component {
public:
    UiTween() { MarkPresentationOnly(); }
    // t runs from 0 to 1 over the track's duration; the last call is always with t = 1.
    using Apply = std::function<void(engine::GameObject& obj, float t)>;

    void AddTrack(const std::string& trigger, float duration, Apply apply);
    // Plays a track at once, without going through an animator.
    void Play(const std::string& trigger);
    bool IsPlaying(const std::string& trigger) const;
    int PlayCount(const std::string& trigger) const;

    // The scale the object had when the tween was made; scale tracks work around it.
    engine::Vector3 baseScale{1, 1, 1};
    // Tracks keep pace with the battle (its speed and pause) instead of real time.
    bool gameTime = false;

    void Awake() override;
    void Update() override;
    // Advances every running track by dt seconds (Update does it with the frame's real time).
    void Advance(float dt);

    // The tween on an object, made when missing.
    static UiTween* On(engine::GameObject* obj);

private:
    struct Track {
        std::string trigger;
        float duration = 0.3f;
        Apply apply;
        int seen = 0;        // animator trigger count already played
        float elapsed = -1;  // < 0: not running
        int plays = 0;
    };
    engine::Animator* FindAnimator() const;
    void Begin(Track& t);
    std::vector<Track> tracks_;
};

namespace tween {
float EaseOutCubic(float t);
float EaseInCubic(float t);
float EaseOutBack(float t);
// A scale bump: 1 → 1 + amount → 1, `repeats` times over the duration.
void AddBeat(UiTween* tw, const std::string& trigger, float amount, float duration, int repeats = 1);
}  // namespace tween
