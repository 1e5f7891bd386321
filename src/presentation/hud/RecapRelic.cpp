/*
 * Draws one relic icon and reports its taps to the recap dialog. Build assembles image, button and
 * component, and SetRelic then decides what the icon shows. The outline is a float on the image's
 * material, which the dialog switches on and off.
 */
#include "presentation/hud/RecapRelic.h"

#include "effects/Relic.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/RecapDialog.h"

void RecapRelic::SetRelic(const Relic* r) {
    relic = r;
    if (auto* img = image.Get()) {
        // A loaded sprite wins over a path; with neither, or with no relic, the place shows the
        // void icon.
        if (r && r->sprite)
            img->sprite = r->sprite;
        else
            img->SetSprite(r && !r->spritePath.empty() ? r->spritePath : VOID_ICON);
    }
}

void RecapRelic::OnClick() {
    // An empty place passes null, which the dialog ignores.
    if (RecapDialog::instance) RecapDialog::instance->OnClickRelic(relic);
}

void RecapRelic::SetOutline() {
    if (auto* img = image.Get()) img->material.SetFloat("_OutlineWidth", OUTLINE_WIDTH);
}

void RecapRelic::ResetOutline() {
    if (auto* img = image.Get()) img->material.SetFloat("_OutlineWidth", 0.0f);
}

float RecapRelic::GetOutlineWidth() const {
    const engine::UIImage* img = image.Get();
    return img ? img->material.GetFloat("_OutlineWidth") : 0.0f;
}

engine::GameObject* RecapRelic::Build(engine::Transform* parent, float size) {
    // These defaults hold when the prefab JSON is missing or lacks a key.
    std::string sprite = VOID_ICON, material = "Shaders/Outline";
    if (auto j = engine::Resources::LoadPrefabJson(PREFAB)) {
        sprite = j->value("sprite", sprite);
        material = j->value("material", material);
    }
    engine::GameObject* obj = engine::CreateObject("RecapRelic", parent);
    auto* img = obj->AddComponent<engine::UIImage>();
    img->SetSprite(sprite);
    img->size = {size, size};
    img->preserveAspect = true;
    img->material = engine::Material::FromPath(material);
    img->raycastTarget = true;
    auto* button = obj->AddComponent<engine::UIButton>();
    // The button matches the image, so the whole icon square takes the tap.
    button->size = img->size;
    auto* recap = obj->AddComponent<RecapRelic>();
    recap->image = img;
    engine::Ref<RecapRelic> self(recap);
    button->onClick = [self] {
        if (self) self->OnClick();
    };
    return obj;
}
