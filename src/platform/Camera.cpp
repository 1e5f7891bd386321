/*
 * Maps points between the world, the viewport and the 1920 by 1080 canvas, and moves the view with
 * shakes. CameraShaker's Update advances each shake, sums them and overwrites the camera's shake
 * offset and rotation. The conversions read that offset through ViewCenter, so they follow the
 * shaken view, but they leave the rotation out.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"

namespace engine {

Camera& Camera::main() {
    static Camera c;
    return c;
}

Vector2 Camera::ViewCenter() const { return {position.x + shakeOffset.x, position.y + shakeOffset.y}; }

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    Vector2 c = ViewCenter();
    // With the default camera, halfW is 9.6 and the centre x is 7, so world x 7 gives 0.5 and x
    // 16.6, the right edge, gives 1.
    return {(w.x - (c.x - halfW)) / (2 * halfW), (w.y - (c.y - halfH)) / (2 * halfH), w.z - position.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    Vector2 c = ViewCenter();
    return {c.x - halfW + v.x * 2 * halfW, c.y - halfH + v.y * 2 * halfH, 0};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 s) const {
    // Screen y runs down and viewport y up, hence the flip: y 0 becomes 1.
    return ViewportToWorldPoint({s.x / 1920.0f, 1.0f - s.y / 1080.0f, 0});
}

Vector2 Camera::WorldToScreenPoint(Vector3 w) const {
    Vector3 v = WorldToViewportPoint(w);
    return {v.x * 1920.0f, (1.0f - v.y) * 1080.0f};
}

// ---- shakes ----

void CameraShaker::ShakeInstance::StartFadeOut(float t) {
    fadingOut_ = true;
    sustain_ = false;
    target_ = 0;
    // The rate covers the full range, so a 2 second fade started at amount 0.5 ends after 1
    // second.
    rate_ = t > 0 ? 1.0f / t : 1e9f;
}

void CameraShaker::ShakeInstance::StartFadeIn(float t) {
    fadingOut_ = false;
    target_ = 1;
    rate_ = t > 0 ? 1.0f / t : 1e9f;
}

CameraShaker& CameraShaker::Instance() {
    static CameraShaker s;
    return s;
}

CameraShaker::Handle CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
    auto h = std::make_shared<ShakeInstance>();
    h->magnitude_ = magnitude;
    h->roughness_ = roughness;
    h->fadeIn_ = fadeIn;
    h->fadeOut_ = fadeOut;
    h->seed_ = VisualRandom::Range(0.0f, 1000.0f);
    h->StartFadeIn(fadeIn);
    shakes_.push_back(h);
    return h;
}

CameraShaker::Handle CameraShaker::StartShake(float magnitude, float roughness, float fadeIn) {
    auto h = ShakeOnce(magnitude, roughness, fadeIn, 0);
    // Has to be set before the shake reaches full amount, or Update would start fading it out
    // there.
    h->sustain_ = true;
    return h;
}

void CameraShaker::Update(float dt) {
    Vector2 offset{0, 0};
    float rot = 0;
    for (auto& h : shakes_) {
        auto& s = *h;
        if (s.target_ > s.amount_) {
            s.amount_ = std::min(1.0f, s.amount_ + dt * s.rate_);
            if (s.amount_ >= 1.0f && !s.sustain_) s.StartFadeOut(s.fadeOut_);
        } else if (s.target_ < s.amount_ || s.fadingOut_) {
            // A fade-out also comes here when the amount is already 0, so a shake ended before it
            // rose is still marked done.
            s.amount_ = std::max(0.0f, s.amount_ - dt * s.rate_);
            if (s.amount_ <= 0.0f) s.done_ = true;
        }
        s.tick_ += dt * s.roughness_;
        // Smooth pseudo-noise from a few sines; roughness speeds it up.
        float t = s.tick_ * 6.0f + s.seed_;
        float nx = std::sin(t * 1.7f) * 0.6f + std::sin(t * 3.1f + 1.3f) * 0.4f;
        float ny = std::sin(t * 2.3f + 0.7f) * 0.6f + std::sin(t * 4.1f + 2.1f) * 0.4f;
        float k = s.magnitude_ * s.amount_ * 0.1f;  // magnitude 1.5 moves about 0.15 world units
        offset += Vector2{nx * k, ny * k};
        rot += std::sin(t * 1.1f) * s.magnitude_ * s.amount_ * 0.3f;
    }
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(), [](const Handle& h) { return h->done_; }), shakes_.end());
    // Written even with no shakes left, which returns the view to rest.
    Camera::main().shakeOffset = offset;
    Camera::main().shakeRotation = rot;
}

}  // namespace engine
