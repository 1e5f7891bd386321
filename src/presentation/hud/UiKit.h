#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/UI.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Small builders for interface objects laid out in canvas units (origin at the centre, y up).
namespace uikit {

// Palette of the interface (assets/STYLE.md).
inline constexpr engine::Color INK{0.169f, 0.149f, 0.125f, 1};
inline constexpr engine::Color PAPER{0.914f, 0.886f, 0.812f, 1};
inline constexpr engine::Color PAPER_LIGHT{0.957f, 0.937f, 0.882f, 1};
inline constexpr engine::Color GOLD{0.851f, 0.663f, 0.231f, 1};
inline constexpr engine::Color UI_DARK{0.184f, 0.204f, 0.188f, 1};

// Nine-slice inset of the kit's panels and buttons.
inline constexpr float KIT_SLICE = 24.0f;

engine::GameObject* MakeObject(const std::string& name, engine::Transform* parent, engine::Vector2 pos);
// An image; `sprite` empty draws a flat panel in the element's colour.
engine::UIImage* MakeImage(engine::Transform* parent, const std::string& name, const std::string& sprite,
                           engine::Vector2 pos, engine::Vector2 size, float slice = 0);
engine::UIText* MakeText(engine::Transform* parent, const std::string& name, const std::string& text,
                         engine::Vector2 pos, engine::Vector2 size, float fontSize,
                         engine::UIText::Align align = engine::UIText::Align::Center);
// A button showing "<base>-normal", "<base>-pressed" and "<base>-disabled" (UI/kit/button-play ...).
engine::UIButton* MakeButton(engine::Transform* parent, const std::string& name, const std::string& spriteBase,
                             engine::Vector2 pos, engine::Vector2 size, float slice = 0);

}  // namespace uikit
