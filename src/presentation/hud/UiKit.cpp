/*
 * Creates interface objects from code, each helper building on the simpler one: MakeButton starts
 * from MakeImage, which starts from MakeObject, as MakeText does. The component is returned so
 * that the caller can adjust what the arguments don't cover, such as colour or wrapping.
 */
#include "presentation/hud/UiKit.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace uikit {

engine::GameObject* MakeObject(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
    engine::GameObject* o = engine::CreateObject(name, parent);
    // The position is relative to the parent, so a child placed at {0, 0} sits on its parent's
    // origin.
    o->transform().localPosition = {pos.x, pos.y, 0};
    return o;
}

engine::UIImage* MakeImage(engine::Transform* parent, const std::string& name, const std::string& sprite,
                           engine::Vector2 pos, engine::Vector2 size, float slice) {
    auto* img = MakeObject(name, parent, pos)->AddComponent<engine::UIImage>();
    if (!sprite.empty()) img->SetSprite(sprite);
    img->size = size;
    img->sliceBorder = slice;
    // Pictures let taps through unless the caller turns this back on, so decoration does not cover
    // the controls behind it.
    img->raycastTarget = false;
    return img;
}

engine::UIText* MakeText(engine::Transform* parent, const std::string& name, const std::string& text,
                         engine::Vector2 pos, engine::Vector2 size, float fontSize, engine::UIText::Align align) {
    auto* t = MakeObject(name, parent, pos)->AddComponent<engine::UIText>();
    t->text = text;
    t->size = size;
    t->fontSize = fontSize;
    t->align = align;
    return t;
}

engine::UIButton* MakeButton(engine::Transform* parent, const std::string& name, const std::string& spriteBase,
                             engine::Vector2 pos, engine::Vector2 size, float slice) {
    engine::UIImage* img = MakeImage(parent, name, spriteBase + "-normal", pos, size, slice);
    // Undoes MakeImage's default, since a button's picture has to receive taps.
    img->raycastTarget = true;
    auto* b = img->gameObject()->AddComponent<engine::UIButton>();
    b->size = size;
    // The base name must have all three variants: "UI/kit/button-play" loads
    // "UI/kit/button-play-normal", "-pressed" and "-disabled".
    b->normalSprite = engine::Resources::LoadSprite(spriteBase + "-normal");
    b->pressedSprite = engine::Resources::LoadSprite(spriteBase + "-pressed");
    b->disabledSprite = engine::Resources::LoadSprite(spriteBase + "-disabled");
    return b;
}

}  // namespace uikit
