#pragma once
#include <string>

#include "platform/Math.h"

namespace engine {
class GameObject;
}

// Where units' speech bubbles are drawn. The battle scene sets one; without it a speech event puts up the
// plain bubble template itself (the battle sandbox, tests).
class SpeechBubbles {
public:
    virtual ~SpeechBubbles() = default;
    // Puts up a bubble saying `text` with its tail at `layerPoint` (interface layer, origin at its centre).
    // The bubble removes itself; the object is returned for those who watch it.
    virtual engine::GameObject* Show(const std::string& text, engine::Vector2 layerPoint) = 0;

    static SpeechBubbles* Current() { return current_; }
    static void Set(SpeechBubbles* bubbles) { current_ = bubbles; }
    // Clears the current one only if it is still `bubbles` (a newer scene may have set its own).
    static void Clear(SpeechBubbles* bubbles) {
        if (current_ == bubbles) current_ = nullptr;
    }

private:
    static inline SpeechBubbles* current_ = nullptr;
};
