#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIImage;
}
class Relic;

// One relic icon of the recap, or an empty place. A tap hands the relic to the recap dialog.
class RecapRelic : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/UI/RecapRelic";
    static constexpr const char* VOID_ICON = "UI/void-icon";
    static constexpr float OUTLINE_WIDTH = 3.0f;

    const Relic* relic = nullptr;
    engine::Ref<engine::UIImage> image;

    void SetRelic(const Relic* r);
    void OnClick();
    void SetOutline();
    void ResetOutline();
    float GetOutlineWidth() const;

    static engine::GameObject* Build(engine::Transform* parent, float size);
};
