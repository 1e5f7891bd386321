#pragma once
#include <string>

#include "events/SpeechBubbles.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
}

// The battle scene's speech bubbles: a picture sized to the line with the line over it, tail on the speaker,
// on the interface layer. While it lives, speech events draw through it.
class SpeechBubbleLayer : public engine::Component, public SpeechBubbles {
public:
    static constexpr float FONT_SIZE = 32.0f;

    void Awake() override;
    void OnDestroy() override;
    engine::GameObject* Show(const std::string& text, engine::Vector2 layerPoint) override;

    // The bubble's picture size for a line: wide enough for the text, never smaller than the picture.
    static engine::Vector2 BubbleSize(const std::string& text);
};
