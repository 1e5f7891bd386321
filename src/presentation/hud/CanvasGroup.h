#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class UIElement;
}  // namespace engine

// Fades an interface object and everything under it together: each element is drawn at its own opacity
// times `alpha`. Elements whose colour other code sets (counters going red) keep working: the opacity an
// element had when the group first saw it is its own.
class CanvasGroup : public engine::Component {
public:
    float alpha = 1.0f;
    // Below this the group's elements stop catching taps.
    static constexpr float RAYCAST_THRESHOLD = 0.05f;

    void Update() override { Apply(); }
    void Apply();

    static CanvasGroup* On(engine::GameObject* obj);

private:
    struct Entry {
        engine::Ref<engine::UIElement> element;
        float ownAlpha;
        bool ownRaycast;
    };
    std::vector<Entry> entries_;
};

// Sets the opacity of every element under an object directly (no group).
void SetElementsAlpha(engine::GameObject* obj, float alpha);
