/*
 * Plays timed callbacks when animator triggers fire. Advance first compares each track's trigger
 * count with the count it has seen and starts those that rose, then moves the running tracks on
 * and hands them their progress. Play starts tracks directly through the same Begin, leaving the
 * animator's counts alone. A negative elapsed time marks a track as idle.
 */
#include "presentation/hud/UiTween.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void UiTween::Awake() { baseScale = transform().localScale; }

engine::Animator* UiTween::FindAnimator() const { return gameObject()->GetComponent<engine::Animator>(); }

// Several tracks may share a trigger; they then start together and PlayCount adds up their plays.
void UiTween::AddTrack(const std::string& trigger, float duration, Apply apply) {
    Track t;
    t.trigger = trigger;
    t.duration = std::max(0.0f, duration);
    t.apply = std::move(apply);
    // Triggers set before the track existed are history, not a request to play.
    if (auto* an = FindAnimator()) t.seen = an->TriggerCount(trigger);
    tracks_.push_back(std::move(t));
}

// Starting a track that is already running sends it back to the beginning. One with no duration
// applies its end state here and is idle again at once.
void UiTween::Begin(Track& t) {
    t.elapsed = 0;
    ++t.plays;
    if (t.duration <= 0) {
        if (t.apply) t.apply(*gameObject(), 1.0f);
        t.elapsed = -1;
    }
}

void UiTween::Play(const std::string& trigger) {
    for (auto& t : tracks_)
        if (t.trigger == trigger) Begin(t);
}

bool UiTween::IsPlaying(const std::string& trigger) const {
    for (const auto& t : tracks_)
        if (t.trigger == trigger && t.elapsed >= 0) return true;
    return false;
}

int UiTween::PlayCount(const std::string& trigger) const {
    int n = 0;
    for (const auto& t : tracks_)
        if (t.trigger == trigger) n += t.plays;
    return n;
}

void UiTween::Update() { Advance(gameTime ? engine::Time::deltaTime : engine::Time::unscaledDeltaTime); }

void UiTween::Advance(float dt) {
    if (auto* an = FindAnimator()) {
        for (auto& t : tracks_) {
            int count = an->TriggerCount(t.trigger);
            // Triggers set several times between two updates give one play: a count going from 3
            // to 5 starts the track once.
            if (count > t.seen) {
                t.seen = count;
                Begin(t);
            }
        }
    }
    // A track started just above also advances in this call, so its first progress is dt, not 0.
    // Callbacks run while tracks_ is being walked, so they must not add tracks to this tween.
    for (auto& t : tracks_) {
        if (t.elapsed < 0) continue;
        t.elapsed += dt;
        // Capping at 1 gives a long frame the exact end state instead of overshooting it.
        float k = t.duration > 0 ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
        if (t.apply) t.apply(*gameObject(), k);
        if (k >= 1.0f) t.elapsed = -1;
    }
}

UiTween* UiTween::On(engine::GameObject* obj) {
    if (auto* tw = obj->GetComponent<UiTween>()) return tw;
    return obj->AddComponent<UiTween>();
}

namespace tween {

float EaseOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}
float EaseInCubic(float t) { return t * t * t; }
// Runs past the target and settles back: 0 at t = 0, about 1.1 near t = 0.58, and 1 at t = 1.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

void AddBeat(UiTween* tw, const std::string& trigger, float amount, float duration, int repeats) {
    // The callback holds a checked reference, so it does nothing once the tween is gone.
    engine::Ref<UiTween> self(tw);
    tw->AddTrack(trigger, duration, [self, amount, repeats](engine::GameObject& obj, float t) {
        if (!self) return;
        float phase = t * static_cast<float>(std::max(1, repeats));
        // The fractional part restarts the half sine for each repeat. With 2 repeats, t = 0.25
        // gives phase 0.5 and the full bump, t = 0.5 is back at rest, and t = 0.75 peaks again.
        float bump = std::sin(3.14159265f * (phase - std::floor(phase)));
        // The last call restores the base scale exactly, with no rounding left over from the sine.
        if (t >= 1.0f) bump = 0;
        float k = 1 + amount * bump;
        engine::Vector3 b = self->baseScale;
        obj.transform().localScale = {b.x * k, b.y * k, b.z};
    });
}

}  // namespace tween
