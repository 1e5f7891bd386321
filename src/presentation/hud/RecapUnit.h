#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine
class UnitDescription;

// One unit icon of the recap: a unit type with its count label ("x3" from two on), or an empty place.
// A tap hands the type to the recap dialog.
class RecapUnit : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/UI/RecapUnit";
    static constexpr const char* VOID_ICON = "UI/void-icon";
    static constexpr float OUTLINE_WIDTH = 3.0f;

    const UnitDescription* unit = nullptr;
    engine::Ref<engine::UIText> text;
    engine::Ref<engine::UIImage> frame;  // carries the outline
    engine::Ref<engine::UIImage> icon;

    void SetUnit(const UnitDescription* record, int count);
    void OnClick();
    void SetOutline();
    void ResetOutline();
    float GetOutlineWidth() const;

    static std::string CountLabel(int count);
    // The template's object: frame, icon, count label and button, `size` across.
    static engine::GameObject* Build(engine::Transform* parent, float size);
};
