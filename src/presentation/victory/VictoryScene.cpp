/*
 * Builds the victory screen in code and hands its widgets to the VictoryManager it creates. The
 * manager's Awake uses none of these widgets but its Start hides them, so every reference has to
 * be set before Start runs. The builder places the pieces in their final positions; when they
 * appear is left to the manager. The rank stamp is the one piece whose motion is defined here, and
 * the manager sets it off by trigger name.
 */
#include "presentation/victory/VictoryScene.h"

#include "campaign/victory/VictoryRank.h"
#include "meta/menu/SettingsDialogView.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"
#include "presentation/hud/UiKit.h"
#include "presentation/hud/UiTween.h"
#include "presentation/victory/VictoryManager.h"
#include "presentation/victory/VictoryTexts.h"

namespace {
constexpr engine::Color STAMP_RED{0.710f, 0.271f, 0.184f, 1};  // interface red
constexpr float COUNTER_X = -420, COUNTER_WIDTH = 900, COUNTER_FONT = 52;

// MakeText gets the middle of the box, so the left edge is turned into a centre: -420 + 900 / 2 =
// 30. All counters thus start at the same x. The formatted 0 stays on screen when the count is 0,
// because CountUp then writes nothing.
engine::UIText* CounterText(engine::Transform* root, const std::string& name, const char* prefix, float y) {
    engine::UIText* t = uikit::MakeText(root, name, prefix + VictoryRank::FormatNumber(0),
                                        {COUNTER_X + COUNTER_WIDTH / 2, y}, {COUNTER_WIDTH, 70}, COUNTER_FONT,
                                        engine::UIText::Align::Left);
    t->color = uikit::PAPER_LIGHT;
    t->outlineColor = uikit::INK;
    return t;
}
}  // namespace

void BuildVictoryScene() {
    BuildSceneFlow();
    engine::Camera::main().background = uikit::UI_DARK;
    engine::Transform* root = &engine::Canvas::Main()->transform();

    auto* manager = engine::CreateObject("VictoryManager")->AddComponent<VictoryManager>();
    uikit::MakeImage(root, "Panel", "UI/kit/panel", {0, -40}, {1300, 860}, uikit::KIT_SLICE);

    engine::GameObject* title = uikit::MakeObject("Title", root, {0, 390});
    uikit::MakeImage(&title->transform(), "Ribbon", "UI/kit/banner", {0, 0}, {1100, 196});
    engine::UIText* heading = uikit::MakeText(&title->transform(), "Text", VictoryTexts::Get("title"), {0, 12},
                                              {780, 110}, 64);
    heading->color = uikit::GOLD;
    heading->outlineColor = uikit::INK;
    manager->title = title;

    engine::GameObject* promotion = uikit::MakeObject("PromotionWrapper", root, {0, 215});
    // The placeholder picture is replaced in Animate when the promotion level has a sprite.
    engine::UIImage* badge = uikit::MakeImage(&promotion->transform(), "Badge", "UI/void-icon", {0, 0}, {130, 130});
    badge->preserveAspect = true;
    manager->promotionWrapper = promotion;
    manager->promotionImage = badge;

    // The three rows are 85 apart and 70 high, which leaves a gap of 15 between them.
    manager->allyCasualties = CounterText(root, "AllyCasualties", VictoryManager::ALLY_PREFIX, 110);
    manager->enemyCasualties = CounterText(root, "EnemyCasualties", VictoryManager::ENEMY_PREFIX, 25);
    manager->remainingMoney = CounterText(root, "RemainingMoney", VictoryManager::MONEY_PREFIX, -60);

    engine::UIText* rankHeading = uikit::MakeText(root, "RankWrapperText", VictoryTexts::Get("rank"), {-170, -215},
                                                  {420, 80}, 60, engine::UIText::Align::Right);
    rankHeading->color = uikit::PAPER;
    rankHeading->outlineColor = uikit::INK;
    manager->rankWrapperText = rankHeading->gameObject();

    engine::GameObject* rank = uikit::MakeObject("Rank", root, {150, -215});
    uikit::MakeImage(&rank->transform(), "Stamp", "UI/kit/rank-stamp", {0, 0}, {210, 210});
    // Empty here; the manager's Start fills in the rank through rankText.
    engine::UIText* letter = uikit::MakeText(&rank->transform(), "Letter", "", {0, 4}, {170, 160}, 128);
    letter->color = STAMP_RED;
    // The stamp comes down: large and quick, settling on the paper.
    rank->AddComponent<engine::Animator>();
    // The track carries the same name as the trigger Animate sets on this object's Animator; if
    // the two differ, the stamp appears without its motion.
    UiTween::On(rank)->AddTrack(VictoryManager::STAMP_TRIGGER, 0.22f, [](engine::GameObject& o, float t) {
        // The scale falls from 1.8 at t = 0 to 1 at t = 1, most of it early: halfway the cubic
        // ease has reached 0.875, so k is already 1.1.
        const float k = 1.8f - 0.8f * tween::EaseOutCubic(t);
        o.transform().localScale = {k, k, 1};
    });
    manager->rank = rank;
    manager->rankText = letter;

    engine::UIButton* next = uikit::MakeButton(root, "NextButton", "UI/kit/button", {0, -410}, {460, 130},
                                               uikit::KIT_SLICE);
    engine::UIText* label = uikit::MakeText(&next->transform(), "Label", VictoryTexts::Get("next"), {0, 4},
                                            {420, 64}, 44);
    label->outlineColor = uikit::INK;
    engine::Ref<VictoryManager> ref(manager);
    // The handler keeps a Ref and tests it on each press before it calls the manager.
    next->onClick = [ref] {
        if (ref) ref->OnContinue();
    };
    // Both references lead to the same button: the object is hidden and shown, the control is
    // disabled once the player leaves.
    manager->nextButton = next->gameObject();
    manager->nextButtonControl = next;
    BuildSettingsButton(root);
    BuildSettingsDialog(root);
}

void RegisterVictoryScene() { engine::SceneManager::Register(VictoryManager::SCENE_NAME, BuildVictoryScene); }
