/*
 * Fills, builds and highlights one tappable unit icon. Build assembles the object and wires its
 * button to OnClick, which hands the stored unit pointer to the current RecapDialog, if there is
 * one. SetUnit sets that pointer together with the picture and the count. The outline lives as a
 * float on the frame image's material, so setting, resetting and reading it all go through the
 * same property.
 */
#include "presentation/hud/RecapUnit.h"

#include "battle/UnitDescription.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/RecapDialog.h"
#include "presentation/hud/UiKit.h"

// Counts below two, zero and negatives included, give an empty string.
std::string RecapUnit::CountLabel(int count) { return count >= 2 ? "x" + std::to_string(count) : std::string(); }

void RecapUnit::SetUnit(const UnitDescription* record, int count) {
    unit = record;
    if (auto* i = icon.Get()) {
        // A sprite already held by the record wins over its path; a null record, or one with
        // neither, falls back to the void icon.
        if (record && record->icon)
            i->sprite = record->icon;
        else
            i->SetSprite(record && !record->iconPath.empty() ? record->iconPath : VOID_ICON);
    }
    if (auto* t = text.Get()) t->text = record ? CountLabel(count) : std::string();
}

void RecapUnit::OnClick() {
    if (RecapDialog::instance) RecapDialog::instance->OnClickUnit(unit);
}

void RecapUnit::SetOutline() {
    if (auto* f = frame.Get()) f->material.SetFloat("_OutlineWidth", OUTLINE_WIDTH);
}

void RecapUnit::ResetOutline() {
    if (auto* f = frame.Get()) f->material.SetFloat("_OutlineWidth", 0.0f);
}

float RecapUnit::GetOutlineWidth() const {
    const engine::UIImage* f = frame.Get();
    return f ? f->material.GetFloat("_OutlineWidth") : 0.0f;
}

engine::GameObject* RecapUnit::Build(engine::Transform* parent, float size) {
    std::string frameSprite = "UI/kit/slot", material = "Shaders/Outline", iconSprite = VOID_ICON;
    // The values above stay in force when the prefab or one of its keys is missing.
    if (auto j = engine::Resources::LoadPrefabJson(PREFAB)) {
        frameSprite = j->value("sprite", frameSprite);
        material = j->value("material", material);
        // Only the first child is read for the icon, and the type checks must come before the
        // indexing.
        if (j->contains("children") && (*j)["children"].is_array() && !(*j)["children"].empty() &&
            (*j)["children"][0].is_object())
            iconSprite = (*j)["children"][0].value("sprite", iconSprite);
    }
    engine::GameObject* obj = engine::CreateObject("RecapUnit", parent);
    auto* img = obj->AddComponent<engine::UIImage>();
    img->SetSprite(frameSprite);
    img->size = {size, size};
    img->material = engine::Material::FromPath(material);
    img->raycastTarget = true;
    auto* button = obj->AddComponent<engine::UIButton>();
    button->size = img->size;
    // Everything scales with `size`: at 100 the picture is 80 across and the label is centred at
    // (22, -32).
    engine::UIImage* pic = uikit::MakeImage(&obj->transform(), "Icon", iconSprite, {0, 4}, {size * 0.8f, size * 0.8f});
    pic->preserveAspect = true;
    pic->raycastTarget = false;
    engine::UIText* label = uikit::MakeText(&obj->transform(), "Count", "", {size * 0.22f, -size * 0.32f},
                                            {size * 0.6f, 40}, 34, engine::UIText::Align::Right);
    label->outlineColor = uikit::INK;
    auto* recap = obj->AddComponent<RecapUnit>();
    recap->frame = img;
    recap->icon = pic;
    recap->text = label;
    // The click handler holds a Ref and tests it on each tap, so it does nothing once the
    // component is gone.
    engine::Ref<RecapUnit> self(recap);
    button->onClick = [self] {
        if (self) self->OnClick();
    };
    return obj;
}
