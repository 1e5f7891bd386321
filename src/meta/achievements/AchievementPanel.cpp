/*
 * Creates and updates one row of the achievement list. Build makes the object tree under a parent
 * and stores references to the parts that change. The setters write through those references and
 * skip a part that no longer exists, so they can be called in any order once Build has returned.
 */
#include "meta/achievements/AchievementPanel.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/hud/UiKit.h"

void AchievementPanel::SetIcon(engine::SpritePtr sprite) {
    if (auto* i = icon.Get()) i->sprite = std::move(sprite);
}

void AchievementPanel::SetTitle(const std::string& text) {
    if (auto* t = title.Get()) t->text = text;
}

void AchievementPanel::SetDescription(const std::string& text) {
    if (auto* t = description.Get()) t->text = text;
}

void AchievementPanel::SetProgression(float value) {
    // Out-of-range input is clamped, so 1.4 is stored as 1. The value is kept even when the bar is
    // gone, and Progression() still reports it.
    progression_ = std::clamp(value, 0.0f, 1.0f);
    if (auto* b = bar.Get()) b->fillAmount = progression_;
}

void AchievementPanel::SetCount(const std::string& text) {
    if (auto* t = count.Get()) t->text = text;
}

AchievementPanel* AchievementPanel::Build(engine::Transform* parent, engine::Vector2 pos) {
    engine::GameObject* o = uikit::MakeObject("Achievement", parent, pos);
    engine::Transform* t = &o->transform();
    uikit::MakeImage(t, "Back", "UI/kit/achievement-panel", {0, 0}, SIZE, uikit::KIT_SLICE);
    auto* panel = o->AddComponent<AchievementPanel>();
    // Children are placed from the panel's centre. With a width of 600 the left edge is -300, and
    // the icon spans -282 to -158.
    const float left = -SIZE.x / 2;
    engine::UIImage* icon = uikit::MakeImage(t, "Icon", "UI/kit/achievement-locked", {left + 80, 0}, {124, 124});
    icon->preserveAspect = true;
    panel->icon = icon;
    // The text column starts at -140 and is 420 wide, so its boxes are centred at 70 and end at
    // 280, 20 inside the panel's edge.
    const float textX = left + 160, textW = SIZE.x - 180;
    engine::UIText* title = uikit::MakeText(t, "Title", "", {textX + textW / 2, 50}, {textW, 42}, 36,
                                            engine::UIText::Align::Left);
    title->color = uikit::GOLD;
    title->outlineColor = uikit::INK;
    panel->title = title;
    engine::UIText* desc = uikit::MakeText(t, "Description", "", {textX + textW / 2, -6}, {textW, 72}, 32,
                                           engine::UIText::Align::Left);
    desc->color = uikit::PAPER;
    desc->bold = false;
    panel->description = desc;
    const float barY = -52;
    uikit::MakeImage(t, "BarBack", "UI/kit/gauge-back", {textX + BAR_WIDTH / 2, barY}, {BAR_WIDTH, 20});
    engine::UIImage* bar = uikit::MakeImage(t, "Bar", "UI/kit/gauge-fill", {textX + BAR_WIDTH / 2, barY}, {BAR_WIDTH, 20});
    panel->bar = bar;
    // Centred at 201 with a width of 150, the box runs from 126 to 276 and so begins 6 past the
    // bar's end at 120.
    engine::UIText* count = uikit::MakeText(t, "Count", "", {SIZE.x / 2 - 24 - 75, barY}, {150, 40}, 32,
                                            engine::UIText::Align::Right);
    count->color = uikit::PAPER;
    panel->count = count;
    return panel;
}
