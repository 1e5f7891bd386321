/*
 * Runs one story event from drawing it to leaving for the map. Start builds the widgets, opens the
 * visit and fills the widgets from the event, then starts a delayed reveal for each button. Taps
 * and number keys both end in OnChoice, which applies the choice, locks the buttons and changes
 * the scene. A null activeChoiceEvent is a valid state throughout: it means the event could not be
 * drawn, and the player gets a single button to move on.
 */
#include "presentation/choice/ChoiceSceneManager.h"

#include <exception>

#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "meta/menu/SettingsDialogView.h"
#include "campaign/choice/ChoiceVisit.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/CanvasGroup.h"
#include "presentation/hud/UiKit.h"
#include "presentation/hud/UiTween.h"
#include "presentation/hud/RunCounters.h"
#include "presentation/shop/ShopTexts.h"

using engine::Vector2;

ChoiceSceneManager* ChoiceSceneManager::instance = nullptr;

namespace {
constexpr Vector2 PANEL_SIZE{1640, 900};
constexpr Vector2 PICTURE_SIZE{720, 540};
constexpr Vector2 PICTURE_POS{-390, 0};
constexpr Vector2 BUTTON_SIZE{760, 150};
constexpr float BUTTONS_X = 380;
constexpr float BUTTON_TOP_Y = 130;
// The step is 150 + 30 = 180, which puts the three buttons at y 130, -50 and -230.
constexpr float BUTTON_STEP = BUTTON_SIZE.y + 30;
constexpr float SHOW_SECONDS = 0.3f;

// A choice button that fades and slides in on "Show" and is gone on "Hide".
engine::UIButton* MakeChoiceButton(engine::Transform* root, int index) {
    const float y = BUTTON_TOP_Y - static_cast<float>(index) * BUTTON_STEP;
    engine::UIButton* b = uikit::MakeButton(root, "ChoiceButton" + std::to_string(index + 1), "UI/kit/button",
                                            {BUTTONS_X, y}, BUTTON_SIZE, uikit::KIT_SLICE);
    auto* label = uikit::MakeText(&b->transform(), "Label", "", {0, 4}, {BUTTON_SIZE.x - 50, BUTTON_SIZE.y - 20}, 34);
    label->outlineColor = uikit::INK;
    b->gameObject()->AddComponent<engine::Animator>();
    CanvasGroup* group = CanvasGroup::On(b->gameObject());
    // The tracks hold a checked reference instead of the raw pointer, so a track that runs after
    // the group is gone does nothing to it.
    engine::Ref<CanvasGroup> g(group);
    auto* tw = UiTween::On(b->gameObject());
    // The slide starts 60 to the right, at x 440, and comes to rest at 380 as the eased value goes
    // from 0 to 1. The fade uses the plain t, so the two do not run at the same pace.
    tw->AddTrack("Show", SHOW_SECONDS, [g, y](engine::GameObject& o, float t) {
        if (g) g->alpha = t;
        o.transform().localPosition = {BUTTONS_X + 60.0f * (1.0f - tween::EaseOutCubic(t)), y, 0};
    });
    // Changes the opacity alone: the object stays active and keeps its place.
    tw->AddTrack("Hide", 0.01f, [g](engine::GameObject&, float) {
        if (g) g->alpha = 0;
    });
    return b;
}

// Takes the first text found under the button, or null when there is no button or no text.
engine::UIText* LabelOf(engine::UIButton* b) {
    if (!b) return nullptr;
    std::vector<engine::UIText*> texts;
    b->gameObject()->GetComponentsInChildren(texts);
    return texts.empty() ? nullptr : texts.front();
}
}  // namespace

// The first live controller keeps the role and a later one destroys its own object. An instance
// already marked destroyed does not count, so a new controller can take over while the old one is
// still being torn down.
void ChoiceSceneManager::Awake() {
    if (instance && instance != this && instance->IsAlive() && !instance->gameObject()->IsDestroyed()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void ChoiceSceneManager::OnDestroy() {
    // A rejected duplicate also ends up here and must not unregister the live controller.
    if (instance == this) instance = nullptr;
}

engine::UIButton* ChoiceSceneManager::Button(int index) const {
    switch (index) {
        case 0: return buttonOne.Get();
        case 1: return buttonTwo.Get();
        case 2: return buttonThree.Get();
        default: return nullptr;
    }
}

void ChoiceSceneManager::Start() {
    // Keeps a duplicate awaiting destruction from building a second interface or opening the visit
    // again.
    if (instance != this) return;
    PlayerRunData::SetActiveScene(SCENE_NAME);
    Build();
    // A failed draw is logged and leaves activeChoiceEvent null, which ShowEvent and OnChoice
    // handle, so the scene stays usable.
    try {
        activeChoiceEvent = ChoiceVisit::Open();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Choice event not drawn: ") + e.what());
    }
    ShowEvent();
}

void ChoiceSceneManager::Update() {
    if (instance != this) return;
    // Indexed up to CHOICE_COUNT, so this list and the cases in Button must grow together with
    // that constant.
    const engine::Key keys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3};
    for (int i = 0; i < MapChoiceEvent::CHOICE_COUNT; ++i) {
        engine::UIButton* b = Button(i);
        // As a tap would: a hidden or disabled button ignores it.
        if (b && b->gameObject()->activeInHierarchy() && engine::Input::GetKeyDown(keys[i])) b->Click();
    }
}

void ChoiceSceneManager::Build() {
    engine::GameObject* canvas = engine::Canvas::Main();
    // Without a canvas the widget references stay empty, which is why ShowEvent and DisableButtons
    // test them before use.
    if (!canvas) return;
    engine::Transform* root = &uikit::MakeObject("Choice", &canvas->transform(), {0, 0})->transform();
    uikit::MakeImage(root, "Backdrop", "", {0, 0}, {1920, 1080})->color = uikit::UI_DARK;
    RunCounters::Build(root);
    uikit::MakeImage(root, "Panel", "UI/kit/panel", {0, -40}, PANEL_SIZE, uikit::KIT_SLICE);
    title = uikit::MakeText(root, "Title", "", {0, 345}, {1400, 80}, 60);
    title->color = uikit::GOLD;
    title->outlineColor = uikit::INK;
    // The ink rectangle measures 736 x 556 against the picture's 720 x 540, which leaves a border
    // of 8 on each side.
    uikit::MakeImage(root, "PictureFrame", "", PICTURE_POS, {PICTURE_SIZE.x + 16, PICTURE_SIZE.y + 16})->color = uikit::INK;
    image = uikit::MakeImage(root, "Picture", "", PICTURE_POS, PICTURE_SIZE);
    prompt = uikit::MakeText(root, "Prompt", "", {0, -390}, {1480, 110}, 38);
    prompt->color = uikit::PAPER_LIGHT;
    prompt->bold = false;
    buttonOne = MakeChoiceButton(root, 0);
    buttonTwo = MakeChoiceButton(root, 1);
    buttonThree = MakeChoiceButton(root, 2);
    // The handlers live on the buttons, so they hold a checked reference and do nothing once the
    // controller is gone.
    engine::Ref<ChoiceSceneManager> self(this);
    buttonOne->onClick = [self] {
        if (self) self->OnChoiceOne();
    };
    buttonTwo->onClick = [self] {
        if (self) self->OnChoiceTwo();
    };
    buttonThree->onClick = [self] {
        if (self) self->OnChoiceThree();
    };
    BuildSettingsButton(root);
    BuildSettingsDialog(root);
}

void ChoiceSceneManager::ShowEvent() {
    MapChoiceEvent* event = activeChoiceEvent.get();
    for (int i = 0; i < MapChoiceEvent::CHOICE_COUNT; ++i) {
        engine::UIButton* b = Button(i);
        if (!b) continue;
        // Without an event this is false for all the buttons, so they are all switched off here
        // and the fallback below turns the first one back on.
        const bool has = event && event->HasChoice(i);
        b->gameObject()->SetActive(has);
        if (!has) continue;
        std::string text = event->GetChoicePrompt(i);
        // A recruit that cannot join says why; the credit and health costs speak for themselves.
        if (const std::string block = event->RecruitBlock(i); !block.empty())
            text += "<br><color=#e9e2cf>" + ShopTexts::Get("recruit." + block) + "</color>";
        if (auto* label = LabelOf(b)) label->text = text;
        // Worked out once, as the scene opens.
        b->interactable = !event->IsChoiceDisabled(i);
    }
    if (!event) {
        // No event to show: one way on, so the run does not stop here.
        if (title) title->text = ShopTexts::Get("noEvent");
        if (buttonOne) {
            buttonOne->gameObject()->SetActive(true);
            if (auto* label = LabelOf(buttonOne.Get())) label->text = ShopTexts::Get("moveOn");
        }
    } else {
        if (title) title->text = event->GetTitle();
        if (prompt) prompt->text = event->GetPrompt();
        if (image) image->SetSprite(event->GetSprite());
    }
    // Each button is made transparent at once and shown after its own delay: 0.75, 1.5 and 2.25
    // seconds for indices 0, 1 and 2. The delay depends on the index, not on how many buttons are
    // active, so a missing choice leaves its gap in the timing.
    for (int i = 0; i < MapChoiceEvent::CHOICE_COUNT; ++i) {
        engine::UIButton* b = Button(i);
        if (!b) continue;
        if (auto* an = b->gameObject()->GetComponent<engine::Animator>()) an->SetTrigger("Hide");
        engine::Routines::Start(this, ShowButtonAfterSeconds(b, REVEAL_STEP * static_cast<float>(i + 1)));
    }
}

engine::Routine ChoiceSceneManager::ShowButtonAfterSeconds(engine::Ref<engine::UIButton> button, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The button may have been destroyed during the wait, so the reference is tested after
    // resuming, not before.
    if (!button) co_return;
    if (auto* an = button->gameObject()->GetComponent<engine::Animator>()) an->SetTrigger("Show");
}

void ChoiceSceneManager::OnChoice(int index) {
    // Guards against a second choice while the scene change is under way. The flag is set further
    // down, after Choose has accepted, so a refused choice leaves the buttons working and the
    // player can pick another.
    if (chosen_) return;
    if (activeChoiceEvent) {
        if (!ChoiceVisit::Choose(*activeChoiceEvent, index)) return;
    } else {
        // The event could not be drawn: the day still ends.
        PlayerRunData::DeleteChoiceDraw();
        PlayerRunData::IncrementDay();
        PlayerRunData::SetActiveScene(RunFlow::MAP_SCENE);
    }
    chosen_ = true;
    DisableButtons();
    EndEvent();
}

void ChoiceSceneManager::DisableButtons() {
    for (int i = 0; i < MapChoiceEvent::CHOICE_COUNT; ++i)
        if (engine::UIButton* b = Button(i)) b->interactable = false;
}

// Reached with and without an event, so both ways out of the scene lead to the map.
void ChoiceSceneManager::EndEvent() { RunFlow::ChangeScene(RunFlow::MAP_SCENE); }
