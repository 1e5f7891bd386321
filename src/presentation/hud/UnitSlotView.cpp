/*
 * Dresses a slot's own object with a frame, an icon and a button, then repaints them from the
 * slot's state on each Update. Decorate does the building and returns the view already there on a
 * repeated call, so running it again adds no second set of parts. Afterwards the slot need not
 * notify the view: Update polls its outline width, the button's press and whether the slot is
 * empty.
 */
#include "presentation/hud/UnitSlotView.h"

#include "campaign/UnitSlot.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "presentation/hud/UiKit.h"
#include "presentation/hud/UiTween.h"

namespace {
constexpr float PRESSED_DIM = 0.85f;
constexpr float EMPTY_ICON_ALPHA = 0.6f;
}  // namespace

UnitSlotView* UnitSlotView::Decorate(UnitSlot* slot, engine::Vector2 size) {
    engine::GameObject* obj = slot->gameObject();
    if (auto* existing = obj->GetComponent<UnitSlotView>()) return existing;

    // The frame sits on the slot's own object, so the icon (a child) draws over it.
    auto* frame = obj->GetComponent<engine::UIImage>();
    // An image that already serves as the slot's icon cannot double as its frame, so a second
    // image is added in that case.
    if (!frame || frame == slot->unitIcon.Get()) frame = obj->AddComponent<engine::UIImage>();
    frame->SetSprite(FRAME_SPRITE);
    frame->size = size;
    frame->raycastTarget = true;

    engine::UIImage* icon = slot->unitIcon.Get();
    if (!icon || icon == frame) {
        icon = uikit::MakeImage(&obj->transform(), "Icon", "", {0, 0}, size * ICON_RATIO);
        icon->preserveAspect = true;
        slot->unitIcon = icon;
    }
    slot->SetUnitType(slot->GetUnitType());  // shows the icon of what the slot holds

    auto* button = obj->GetComponent<engine::UIButton>();
    if (!button) button = obj->AddComponent<engine::UIButton>();
    button->size = size;
    engine::Ref<UnitSlot> target(slot);
    button->onClick = [target] {
        if (target) target->OnClick();
    };

    auto* view = obj->AddComponent<UnitSlotView>();
    view->slot = slot;
    view->frame = frame;
    view->icon = icon;
    view->button = button;
    tween::AddBeat(UiTween::On(obj), UnitSlot::PULSE_TRIGGER, 0.25f, 0.8f, 2);
    return view;
}

void UnitSlotView::Update() {
    UnitSlot* s = slot.Get();
    engine::UIImage* f = frame.Get();
    if (!s || !f) return;
    const bool selected = s->GetOutlineWidth() > 0;
    // selected_ starts false, matching the FRAME_SPRITE set by Decorate, and the sprite is swapped
    // only when the outline appears or goes.
    if (selected != selected_) {
        selected_ = selected;
        f->SetSprite(selected ? SELECTED_SPRITE : FRAME_SPRITE);
    }
    const bool pressed = button && button->pressed;
    const float shade = pressed ? PRESSED_DIM : 1.0f;
    // The frame keeps whatever alpha it has now, while the icon's alpha is rewritten below on each
    // Update.
    f->color = {shade, shade, shade, f->color.a};
    if (auto* i = icon.Get()) {
        i->color = {shade, shade, shade, s->IsEmpty() ? EMPTY_ICON_ALPHA : 1.0f};
        i->raycastTarget = false;
    }
}
