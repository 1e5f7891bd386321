#include "presentation/dialogue/DialogueBox.h"

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/hud/UiKit.h"

namespace {
// The box picture is 1400x300 (UI/kit/README.md); it sits 40 px above the bottom edge.
constexpr float BOX_W = 1400.0f, BOX_H = 300.0f;
constexpr float BOX_Y = -engine::Canvas::kHeight / 2 + 40.0f + BOX_H / 2;
constexpr float TEXT_SIZE = 36.0f;

// The centre of a w x h piece placed at (x, y) of the box picture (origin top-left, y down), relative to
// the box's centre.
engine::Vector2 OnBox(float x, float y, float w, float h) { return {x + w / 2 - BOX_W / 2, BOX_H / 2 - y - h / 2}; }
}  // namespace

DialogueManager* BuildDialogueBox(engine::Transform* canvas) {
    engine::GameObject* root = uikit::MakeObject("Dialogue", canvas, {0, 0});
    auto* manager = root->AddComponent<DialogueManager>();

    engine::GameObject* box = uikit::MakeObject("DialogueBox", &root->transform(), {0, BOX_Y});
    // Invisible, but it is what a tap lands on while the box is open.
    engine::UIImage* cover = uikit::MakeImage(&box->transform(), "TapCover", "", {0, -BOX_Y},
                                              {engine::Canvas::kWidth, engine::Canvas::kHeight});
    cover->color = {0, 0, 0, 0};
    cover->raycastTarget = true;
    uikit::MakeImage(&box->transform(), "Panel", "UI/kit/dialogue-box", {0, 0}, {BOX_W, BOX_H});
    engine::UIImage* portrait =
        uikit::MakeImage(&box->transform(), "Portrait", "UI/portraits/commander", OnBox(22, 22, 256, 256), {256, 256});
    uikit::MakeImage(&box->transform(), "PortraitFrame", "UI/kit/portrait-frame", OnBox(6, 6, 288, 288), {288, 288});
    engine::UIText* text = uikit::MakeText(&box->transform(), "Text", "", OnBox(300, 36, 1064, 210), {1064, 210},
                                           TEXT_SIZE, engine::UIText::Align::Left);
    text->valign = engine::UIText::VAlign::Top;
    text->color = uikit::PAPER_LIGHT;
    engine::UIImage* marker =
        uikit::MakeImage(&box->transform(), "Continue", "UI/kit/continue-marker", OnBox(1340, 250, 32, 24), {32, 24});

    manager->box = box;
    manager->textbox = text;
    manager->portrait = portrait;
    manager->continueText = marker->gameObject();
    box->SetActive(false);
    marker->gameObject()->SetActive(false);
    return manager;
}
