#pragma once
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace engine {

// The main orthographic camera. "Screen" points are reference pixels of the 1920×1080 canvas
// (origin top-left, y down); the window's letterboxing is handled by the backend.
class Camera {
public:
    static Camera& main();
    Vector3 position{7, 3.5f, -10};
    float orthographicSize = 5.4f;  // half the visible height in world units
    Color background{0.18f, 0.2f, 0.17f, 1};
    float Aspect() const { return 1920.0f / 1080.0f; }
    Vector2 ViewCenter() const;  // position plus the current shake offset
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector2 shakeOffset{0, 0};
    float shakeRotation = 0;
};

// Camera shakes: one-off shakes that fade in and out, and sustained ones faded out later.
class CameraShaker {
public:
    class ShakeInstance {
    public:
        void StartFadeOut(float fadeOutTime);
        void StartFadeIn(float fadeInTime);
        bool IsDone() const { return done_; }
        float CurrentAmount() const { return amount_; }

    private:
        friend class CameraShaker;
        float magnitude_ = 0, roughness_ = 0, fadeIn_ = 0, fadeOut_ = 0;
        float amount_ = 0, target_ = 1, rate_ = 0, tick_ = 0;
        bool sustain_ = false, done_ = false, fadingOut_ = false;
        float seed_ = 0;
    };
    using Handle = std::shared_ptr<ShakeInstance>;
    static CameraShaker& Instance();
    Handle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    Handle StartShake(float magnitude, float roughness, float fadeInTime);
    void Update(float dt);  // the engine calls it every frame with game time
    size_t ActiveCount() const { return shakes_.size(); }
    void Clear() { shakes_.clear(); }

private:
    std::vector<Handle> shakes_;
};

}  // namespace engine
