#pragma once
#include "events/CallbackEvent.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/UI.h"

namespace dialoguetest {

// A battle event that counts how often the dialogue calls it back.
class CountingCallback : public CallbackEvent {
public:
    int calls = 0;
    void Callback() override {
        ++calls;
        CallbackEvent::Callback();
    }
};

// One tap at a screen point (reference pixels), pressed for one frame and released the next.
inline void TapAt(engine::Vector2 screen, float dt = 0.02f) {
    engine::Input::FeedPointerMove(screen);
    engine::Input::FeedPointerDown(screen);
    engine::Engine::Get().Frame(dt);
    engine::Input::FeedPointerUp(screen);
    engine::Engine::Get().Frame(dt);
}

}  // namespace dialoguetest
