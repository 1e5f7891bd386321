#include "presentation/dialogue/SpeechBubbleLayer.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/dialogue/UnitDialogue.h"
#include "presentation/hud/UiKit.h"

namespace {
constexpr const char* BUBBLE_SPRITE = "UI/kit/speech-bubble";
// The picture's own size and layout (UI/kit/README.md): tail tip near (14, 93), text from x 16 to w - 16,
// from y 12 to h - 34; the tail lives in the 40-px bottom corner slice, so the slice is 40.
constexpr float BASE_W = 160.0f, BASE_H = 96.0f;
constexpr float TAIL_X = 14.0f;
constexpr float TEXT_PAD_X = 16.0f, TEXT_TOP = 12.0f, TEXT_BOTTOM = 34.0f;
constexpr float SLICE = 40.0f;
// A bold glyph is about this wide for its size; enough to size a bubble, not to lay out the text.
constexpr float GLYPH_WIDTH = 0.62f;
constexpr float MAX_W = 720.0f;
}  // namespace

void SpeechBubbleLayer::Awake() { SpeechBubbles::Set(this); }

void SpeechBubbleLayer::OnDestroy() { SpeechBubbles::Clear(this); }

engine::Vector2 SpeechBubbleLayer::BubbleSize(const std::string& text) {
    const float chars = static_cast<float>(engine::UIText::PlainText(text).size());
    const float textWidth = chars * FONT_SIZE * GLYPH_WIDTH;
    const float w = std::clamp(textWidth + 2 * TEXT_PAD_X, BASE_W, MAX_W);
    const float h = std::max(BASE_H, FONT_SIZE + TEXT_TOP + TEXT_BOTTOM + 8.0f);
    return {w, h};
}

engine::GameObject* SpeechBubbleLayer::Show(const std::string& text, engine::Vector2 layerPoint) {
    engine::GameObject* layer = engine::Canvas::Main();
    const engine::Vector2 size = BubbleSize(text);
    // The tail's tip sits on the point; the bubble grows up and to the right of it, or, mirrored, to the
    // left where the right would leave the screen.
    const bool mirrored = layerPoint.x - TAIL_X + size.x > engine::Canvas::kWidth / 2;
    const float centreX = mirrored ? layerPoint.x + TAIL_X - size.x / 2 : layerPoint.x - TAIL_X + size.x / 2;
    engine::Vector2 centre{centreX, layerPoint.y + size.y / 2};
    engine::UIImage* img = uikit::MakeImage(&layer->transform(), "UnitDialogue", BUBBLE_SPRITE, centre, size, SLICE);
    img->flipX = mirrored;
    engine::GameObject* bubble = img->gameObject();
    const float textH = size.y - TEXT_TOP - TEXT_BOTTOM;
    const float textY = size.y / 2 - TEXT_TOP - textH / 2;
    engine::UIText* label = uikit::MakeText(&bubble->transform(), "Text", text, {0, textY},
                                            {size.x - 2 * TEXT_PAD_X, textH}, FONT_SIZE);
    label->color = uikit::INK;
    label->wrap = false;
    bubble->AddComponent<UnitDialogue>();
    return bubble;
}
