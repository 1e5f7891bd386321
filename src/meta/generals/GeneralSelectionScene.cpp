/*
 * Builds the general selection scene in code and registers the builder under the scene's name. The
 * controller object comes first, because the portrait and description helpers store their parts in
 * its GeneralSelectionMenuManager. The promotion dialog is built separately and is reached through
 * its own static instance. Components are added before their fields are set, so the code relies on
 * their Start running only after the builder has filled them in.
 */
#include "meta/generals/GeneralSelectionScene.h"

#include <string>

#include "campaign/SceneMaster.h"
#include "campaign/generals/General.h"
#include "campaign/generals/Promotion.h"
#include "meta/generals/GeneralButton.h"
#include "meta/generals/GeneralRelicDescription.h"
#include "meta/generals/GeneralSelectionMenuManager.h"
#include "meta/generals/GeneralSelectionTexts.h"
#include "meta/generals/PromotionDialog.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"
#include "presentation/hud/UiKit.h"

namespace {
using engine::Vector2;
using T = GeneralSelectionTexts;

constexpr float PORTRAIT = 240.0f;
// Centre to centre: 240 wide faces leave 60 between them, and their 260 wide frames leave 40.
constexpr float PORTRAIT_STEP = 300.0f;
constexpr float PORTRAIT_Y = 250.0f;
constexpr engine::Color SUBTEXT{0.66f, 0.65f, 0.6f, 1};

engine::UIButton* LabelledButton(engine::Transform* parent, const std::string& name, const std::string& label,
                                 Vector2 pos, Vector2 size) {
    engine::UIButton* b = uikit::MakeButton(parent, name, "UI/kit/button", pos, size, uikit::KIT_SLICE);
    // The label's object is named after the button with "Label" appended;
    // BuildGeneralSelectionScene looks up "PromotionLabel" by that rule, so the two must change
    // together.
    uikit::MakeText(&b->transform(), name + "Label", label, {0, 4}, size, 40);
    return b;
}

void BuildPortraits(engine::Transform* root, GeneralSelectionMenuManager* menu) {
    const int count = static_cast<int>(General::GetAll().size());
    // Centres the row whatever the number of generals: four start at -450 and continue at -150,
    // 150 and 450, while a single one sits at 0.
    const float left = -PORTRAIT_STEP * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        Vector2 pos{left + PORTRAIT_STEP * static_cast<float>(i), PORTRAIT_Y};
        engine::UIImage* frame = uikit::MakeImage(root, "PortraitFrame" + std::to_string(i), "UI/kit/portrait-frame",
                                                  pos, {PORTRAIT + 20, PORTRAIT + 20}, uikit::KIT_SLICE);
        engine::UIImage* face = uikit::MakeImage(root, "General" + std::to_string(i), "", pos, {PORTRAIT, PORTRAIT});
        // The button is added to the image's own object, so the face itself has to take the taps.
        face->raycastTarget = true;
        auto* button = face->gameObject()->AddComponent<engine::UIButton>();
        button->size = face->size;
        auto* general = face->gameObject()->AddComponent<GeneralButton>();
        // The position in the list doubles as the index that GeneralButton::Start and
        // SelectGeneral pass to General::GetGeneral.
        general->generalIndex = i;
        general->menu = menu;
        general->button = button;
        general->portrait = face;
        general->frame = frame;

        // A child of the root and not of the face, so it needs the portrait's x and an absolute y.
        // Its centre at 95 puts the top of the bar at 110, 10 below the frame's lower edge at 120.
        engine::GameObject* gauge = uikit::MakeObject("Gauge" + std::to_string(i), root, {pos.x, PORTRAIT_Y - 155});
        uikit::MakeImage(&gauge->transform(), "GaugeBack", "UI/kit/gauge-back", {0, 0}, {PORTRAIT, 30});
        // Smaller than its back by 8 in both directions, which leaves a border of 4 all round.
        general->filledGauge = uikit::MakeImage(&gauge->transform(), "GaugeFill", "UI/kit/gauge-fill", {0, 0}, {PORTRAIT - 8, 22});
        general->gaugeText = uikit::MakeText(&gauge->transform(), "GaugeText", "", {0, -40}, {PORTRAIT + 40, 44}, 32);
        general->gauge = gauge;
        // SelectGeneral reaches the portraits through this list, so one left out would never be
        // highlighted or dimmed by it.
        menu->generalButtons.push_back(general);
    }
}

void BuildDescription(engine::Transform* root, GeneralSelectionMenuManager* menu) {
    engine::GameObject* wrapper = uikit::MakeObject("Description", root, {0, -180});
    engine::Transform* w = &wrapper->transform();
    uikit::MakeImage(w, "Panel", "UI/kit/panel", {0, 0}, {1500, 400}, uikit::KIT_SLICE);
    menu->name = uikit::MakeText(w, "Name", "", {-330, 150}, {760, 64}, 52, engine::UIText::Align::Left);
    menu->name->color = uikit::GOLD;
    menu->description = uikit::MakeText(w, "Text", "", {0, 80}, {1420, 84}, 32, engine::UIText::Align::Left);
    menu->description->color = uikit::PAPER;
    // Two rows, at y -5 and -115. SelectGeneral uses as many rows as are pushed here, so the count
    // can change without touching the manager.
    for (int k = 0; k < 2; ++k) {
        float y = -5 - 110.0f * static_cast<float>(k);
        engine::GameObject* row = uikit::MakeObject("Relic" + std::to_string(k), w, {0, y});
        auto* relic = row->AddComponent<GeneralRelicDescription>();
        relic->icon = uikit::MakeImage(&row->transform(), "Icon", "", {-650, -20}, {96, 96});
        relic->relicText = uikit::MakeText(&row->transform(), "Text", "", {60, 0}, {1300, 44}, 32, engine::UIText::Align::Left);
        relic->relicText->color = uikit::PAPER;
        relic->relicSubtext = uikit::MakeText(&row->transform(), "Subtext", "", {60, -42}, {1300, 40}, 32, engine::UIText::Align::Left);
        relic->relicSubtext->color = SUBTEXT;
        menu->generalRelicDescriptions.push_back(relic);
    }
    // Holds the panel, name, text and relic rows, so the manager can hide them together until a
    // general is tapped.
    menu->descriptionWrapper = wrapper;
    // Parented to the root and not to the wrapper, because the manager switches the stamp on
    // separately when a run starts.
    engine::UIImage* stamp = uikit::MakeImage(root, "Stamp", "UI/generals/stamp", {560, -150}, {300, 300});
    menu->stamp = stamp->gameObject();
}

void BuildPromotionDialog(engine::Transform* root, engine::AudioSource* sfx) {
    // The dialog starts at its hidden height. Everything below is its child and is placed relative
    // to it, so the whole dialog can be moved as one.
    engine::GameObject* dialog = uikit::MakeObject("PromotionDialog", root, {0, PromotionDialog::HIDDEN_Y});
    auto* picker = dialog->AddComponent<PromotionDialog>();
    picker->sfx = sfx;
    engine::Transform* d = &dialog->transform();
    engine::UIImage* dim = uikit::MakeImage(d, "Dim", "", {0, 0}, {engine::Canvas::kWidth, engine::Canvas::kHeight});
    dim->color = {0, 0, 0, 0.6f};
    dim->raycastTarget = true;  // taps behind the dialog stay behind it
    uikit::MakeImage(d, "Panel", "UI/kit/panel-dark", {0, 0}, {1400, 860}, uikit::KIT_SLICE);
    uikit::MakeText(d, "Title", T::Get("promotionTitle"), {0, 350}, {1200, 70}, 52);
    // The bar beside the levels rises to the chosen one.
    constexpr float BAR_BOTTOM = -180;
    // Placed by its centre, so it is raised by half its height to put its lower end at BAR_BOTTOM,
    // level with the foot of the gold bar.
    uikit::MakeImage(d, "BarBack", "", {-640, BAR_BOTTOM + PromotionDialog::BAR_HEIGHT / 2}, {30, PromotionDialog::BAR_HEIGHT})
        ->color = uikit::UI_DARK;
    // Starts with no height. The pivot at the bottom edge keeps the foot at -180 while the bar
    // grows, where a centred one would spread it both up and down.
    picker->bar = uikit::MakeImage(d, "Bar", "", {-640, BAR_BOTTOM}, {30, 0});
    picker->bar->pivot = {0.5f, 0};
    picker->bar->color = uikit::GOLD;
    // Two columns of three, lowest level at the top left.
    constexpr engine::Vector2 LEVEL_SIZE{540, 130};
    for (int i = 0; i < PromotionDialog::LEVELS; ++i) {
        // Levels 0 to 2 fill the left column and 3 to 5 the right. Level 4 lands at x 290, y 48;
        // rows 152 apart leave 22 between buttons 130 high.
        float x = i < 3 ? -290.0f : 290.0f;
        float y = 200 - 152.0f * static_cast<float>(i % 3);
        engine::UIButton* b = uikit::MakeButton(d, "Level" + std::to_string(i), "UI/kit/button", {x, y}, LEVEL_SIZE,
                                                uikit::KIT_SLICE);
        // Button, badge and text share the level as their array index, so the three arrays must
        // stay in step.
        picker->buttons[i] = b;
        picker->badges[i] = uikit::MakeImage(&b->transform(), "Badge", Promotion::BadgePath(i), {-205, 2}, {96, 96});
        picker->texts[i] = uikit::MakeText(&b->transform(), "Text", T::Get("promotion" + std::to_string(i)), {60, 2},
                                           {400, 120}, 32, engine::UIText::Align::Left);
    }
    engine::UIButton* close = LabelledButton(d, "Close", T::Get("close"), {0, -320}, {320, 122});
    close->onClick = [picker] { picker->OnClose(); };
}
}  // namespace

void BuildGeneralSelectionScene() {
    BuildSceneFlow();
    engine::Camera::main().background = uikit::UI_DARK;

    engine::GameObject* canvas = engine::Canvas::Main();
    engine::Transform* root = &canvas->transform();
    // Made before the other widgets and as large as the canvas. The manager keeps its object as
    // the target of the shake.
    engine::UIImage* background = uikit::MakeImage(root, "Background", "", {0, 0}, {engine::Canvas::kWidth, engine::Canvas::kHeight});
    background->color = uikit::UI_DARK;

    engine::GameObject* controller = engine::CreateObject("GeneralSelectionMenuManager");
    // One audio source serves both the menu and the promotion dialog, which receives the same
    // pointer further down.
    auto* sfx = controller->AddComponent<engine::AudioSource>();
    auto* menu = controller->AddComponent<GeneralSelectionMenuManager>();
    menu->sfx = sfx;
    menu->background = background->gameObject();

    uikit::MakeText(root, "Title", T::Get("title"), {0, 470}, {1600, 80}, 60);
    BuildPortraits(root, menu);
    BuildDescription(root, menu);

    menu->backButton = LabelledButton(root, "Back", T::Get("back"), {-720, -455}, {300, 122});
    menu->promotionButton = LabelledButton(root, "Promotion", T::Get("promotion"), {-60, -455}, {460, 122});
    // Starts with the badge of level 0; the manager's Update replaces it when the player's
    // promotion has a different one.
    menu->promotionIcon = uikit::MakeImage(&menu->promotionButton->transform(), "Badge",
                                           Promotion::BadgePath(0), {-170, 4}, {84, 84});
    // Shifts the text right to make room for the badge, which spans -212 to -128 on the button. If
    // the label is not found, it just stays centred.
    if (engine::Transform* label = menu->promotionButton->transform().Find("PromotionLabel"))
        label->localPosition.x = 50;
    menu->confirmButton = LabelledButton(root, "Confirm", T::Get("confirm"), {680, -455}, {400, 122});

    BuildPromotionDialog(root, sfx);
    // The dialog is looked up at tap time instead of being captured, so a tap without a dialog
    // does nothing.
    menu->promotionButton->onClick = [] {
        if (PromotionDialog::instance) PromotionDialog::instance->Show();
    };
}

void RegisterGeneralSelectionScene() {
    engine::SceneManager::Register(GeneralSelectionMenuManager::SCENE_NAME, BuildGeneralSelectionScene);
}
