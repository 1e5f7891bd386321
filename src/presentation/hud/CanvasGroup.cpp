/*
 * Applies one shared opacity to all interface elements under an object, remembering each element's
 * own values so they can be restored.
 */
#include "presentation/hud/CanvasGroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UI.h"

void CanvasGroup::Apply() {
    std::vector<engine::UIElement*> found;
    gameObject()->GetComponentsInChildren<engine::UIElement>(found);
    // Entries of destroyed elements are dropped before the search.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.element; }),
                   entries_.end());
    for (engine::UIElement* e : found) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [e](const Entry& x) { return x.element.Get() == e; });
        if (it == entries_.end()) {
            entries_.push_back({engine::Ref<engine::UIElement>(e), e->color.a, e->raycastTarget});
            it = entries_.end() - 1;
        }
        // Computed from the stored opacity, not the current one, so repeated calls do not
        // compound: 0.8 at alpha 0.5 stays 0.4.
        e->color.a = it->ownAlpha * alpha;
        e->raycastTarget = it->ownRaycast && alpha >= RAYCAST_THRESHOLD;
    }
}

CanvasGroup* CanvasGroup::On(engine::GameObject* obj) {
    if (auto* g = obj->GetComponent<CanvasGroup>()) return g;
    return obj->AddComponent<CanvasGroup>();
}

// Under a CanvasGroup, its next Apply overwrites this for elements it has already recorded.
void SetElementsAlpha(engine::GameObject* obj, float alpha) {
    std::vector<engine::UIElement*> found;
    obj->GetComponentsInChildren<engine::UIElement>(found);
    for (auto* e : found) e->color.a = alpha;
}
