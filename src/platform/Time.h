#pragma once

namespace engine {

// Game time. During FixedUpdate, deltaTime is the fixed step.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;
    static inline float deltaTime = 0.0f;          // scaled time of this frame (or the fixed step)
    static inline float unscaledDeltaTime = 0.0f;  // real time of this frame
    static inline float timeScale = 1.0f;          // 0 pauses, 1 plays, 2 is fast
    static inline double time = 0.0;               // scaled time since start
    static inline double unscaledTime = 0.0;
    static inline long long frameCount = 0;
    static inline long long fixedStepCount = 0;
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = unscaledTime = 0.0;
        frameCount = fixedStepCount = 0;
    }
};

}  // namespace engine
