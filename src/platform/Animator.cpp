/*
 * Runs a state machine over sprite clips and writes the current frame to the object's
 * SpriteRenderer. Setters only store parameters; Advance, called from Update, reads them, takes at
 * most one parameter transition, moves the state's clock, follows a finished clip to its next
 * state and draws through Apply. States are entered through Enter, which restarts the clock.
 * OneShotAnimation does without states and walks a single clip on its own clock.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace engine {

void Animator::SetController(AnimatorPtr controller) {
    controller_ = std::move(controller);
    state_.clear();
    if (controller_) Enter(controller_->defaultState);
}

void Animator::SetTrigger(const std::string& name) {
    // The flag lasts until a transition consumes it, ResetTrigger lowers it or the next Advance
    // ends; the count is never lowered.
    triggers_[name] = true;
    ++triggerCounts_[name];
}
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }
void Animator::SetBool(const std::string& name, bool v) { bools_[name] = v; }
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetInteger(const std::string& name, int v) { ints_[name] = v; }
int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it != ints_.end() ? it->second : 0;
}
int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it != triggerCounts_.end() ? it->second : 0;
}

void Animator::Play(const std::string& state) { Enter(state); }

void Animator::Enter(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
    Apply();
}

bool Animator::IsClipFinished() const {
    if (!controller_) return true;
    const auto* st = controller_->Find(state_);
    // A missing controller, state or clip counts as finished, while a looping clip never does.
    if (!st || !st->clip) return true;
    return !st->clip->loop && stateTime_ >= st->clip->Length();
}

void Animator::Start() {
    if (controller_ && state_.empty()) Enter(controller_->defaultState);
    Apply();
}

void Animator::Update() { Advance((unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed); }

void Animator::Advance(float dt) {
    if (!controller_) {
        triggers_.clear();
        return;
    }
    using K = AnimatorController::Transition::Kind;
    for (const auto& t : controller_->transitions) {
        if (!t.from.empty() && t.from != state_) continue;
        bool fire = false;
        switch (t.kind) {
            case K::Trigger:
                if (auto it = triggers_.find(t.parameter); it != triggers_.end() && it->second) {
                    it->second = false;
                    fire = true;
                }
                break;
            // Without the check on the target, a value that stays set could re-enter the same
            // state on each step and keep restarting its clock.
            case K::Bool: fire = GetBool(t.parameter) == t.boolValue && state_ != t.to; break;
            case K::Int: fire = GetInteger(t.parameter) == t.intValue && state_ != t.to; break;
        }
        if (fire && controller_->Find(t.to)) {
            Enter(t.to);
            break;
        }
    }
    triggers_.clear();  // triggers not consumed this frame are dropped, as a frame-based animator does
    // Added after the transitions, so a state they entered in this step is already dt into its
    // clip.
    stateTime_ += dt;
    if (const auto* st = controller_->Find(state_); st && st->clip && !st->clip->loop &&
                                                      stateTime_ >= st->clip->Length() && !st->next.empty()) {
        Enter(st->next);
    }
    Apply();
}

void Animator::Apply() {
    if (!controller_) return;
    SpriteRenderer* sr = renderer_.Get();
    if (!sr && gameObject()) {
        sr = gameObject()->GetComponent<SpriteRenderer>();
        renderer_ = Ref<SpriteRenderer>(sr);
    }
    if (!sr) return;
    const auto* st = controller_->Find(state_);
    if (!st || !st->clip || st->clip->frames.empty()) return;
    const auto& clip = *st->clip;
    float len = clip.Length();
    float t = stateTime_;
    if (clip.loop && len > 0) t = std::fmod(t, len);
    // The last frame stands unless the walk finds an earlier one, so a finished clip holds its
    // final picture. With frames of 0.1 and 0.3 seconds, time 0.2 is past the first sum, 0.1, and
    // picks the second at 0.4.
    size_t idx = clip.frames.size() - 1;
    float acc = 0;
    for (size_t i = 0; i < clip.frames.size(); ++i) {
        acc += clip.FrameDuration(i);
        if (t < acc) {
            idx = i;
            break;
        }
    }
    const auto& f = clip.frames[idx];
    if (f.sprite) sr->sprite = f.sprite;
    sr->animDx = f.dx;
    sr->animDy = f.dy;
    sr->animRot = f.rot;
    sr->animSx = f.sx;
    sr->animSy = f.sy;
    sr->animAlpha = f.alpha;
}

void OneShotAnimation::Start() {
    elapsed = 0;
    Update();
}

void OneShotAnimation::Update() {
    if (!clip || clip->frames.empty()) {
        if (destroyWhenDone) World::Get().Destroy(gameObject());
        return;
    }
    auto* sr = gameObject()->GetComponent<SpriteRenderer>();
    // Read before the clock moves, so the call from Start draws time zero and the first frame
    // shows.
    float t = elapsed;
    elapsed += Time::deltaTime;
    if (t >= clip->Length()) {
        if (destroyWhenDone) World::Get().Destroy(gameObject());
        return;
    }
    if (!sr) return;
    float acc = 0;
    for (const auto& f : clip->frames) {
        // A frame without its own duration lasts one tick of the clip's rate: 0.1 seconds at 10
        // fps.
        acc += f.duration > 0 ? f.duration : 1.0f / clip->fps;
        if (t < acc) {
            if (f.sprite) sr->sprite = f.sprite;
            sr->animDx = f.dx;
            sr->animDy = f.dy;
            sr->animRot = f.rot;
            sr->animSx = f.sx;
            sr->animSy = f.sy;
            sr->animAlpha = f.alpha;
            break;
        }
    }
}

}  // namespace engine
