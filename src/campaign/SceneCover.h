#pragma once
#include <string>

// The cover the scene change closes before a load and opens after it. The interface draws it
// (TransitionManager); the scene flow only plays its stages. With no cover, scenes change uncovered.
class SceneCover {
public:
    static constexpr const char* IN = "In";        // close over the whole screen
    static constexpr const char* OUT = "Out";      // open again
    static constexpr const char* RESET = "Reset";  // back to the start, ready for the next change

    virtual ~SceneCover() = default;
    virtual void PlayTransition(const std::string& stage) = 0;

    // The cover of the open scene, or null.
    static inline SceneCover* current = nullptr;
};
