#include "campaign/SceneMaster.h"
#include "presentation/TransitionManager.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/SoundManager.h"
#include "presentation/hud/UiKit.h"
#include "presentation/hud/UiTween.h"

TransitionManager* TransitionManager::instance = nullptr;

namespace {
constexpr float PICTURE_W = 1920.0f, PICTURE_H = 1080.0f;
// Solid ink-dark band trailing the wipe picture, so the screen stays covered while the chevron is past
// the right edge.
constexpr float TAIL_W = 640.0f;
constexpr float CHEVRON_BASE = 1420.0f;  // where the picture's solid part ends and its chevron begins
constexpr engine::Color COVER_COLOUR{0.184f, 0.204f, 0.188f, 1};

// The picture is as wide as the screen, so the cover object's canvas x (its centre) is also where its left
// edge is, in reference pixels from the screen's left edge.
void Slide(engine::GameObject& obj, float from, float to, float k) { obj.transform().localPosition.x = from + (to - from) * k; }
}  // namespace

void TransitionManager::Awake() {
    if (instance && instance != this && instance->IsAlive() && !instance->gameObject()->IsDestroyed()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    SceneCover::current = this;
}

void TransitionManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (SceneCover::current == this) SceneCover::current = nullptr;
}

void TransitionManager::PlayTransition(const std::string& trigger) {
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (trigger == IN) SoundManager::PlaySingle(source, SoundManager::ID::WHOOSH, true);
    if (trigger == OUT) SoundManager::PlaySingle(source, SoundManager::ID::WHOOSH2, true);
    if (auto* an = transition.Get()) an->SetTrigger(trigger);
}

float TransitionManager::CoverX() const {
    if (auto* c = cover_.Get()) return c->transform().localPosition.x;
    return GONE_X;
}

bool TransitionManager::IsCovering() const {
    float left = CoverX();
    // Covered while the solid part spans the screen: tail start at or left of the left edge, and the
    // chevron's base past the right edge.
    return left - TAIL_W <= 0.5f && left + CHEVRON_BASE >= PICTURE_W - 0.5f;
}

TransitionManager* TransitionManager::Build() {
    engine::GameObject* canvasObj = engine::CreateObject("TransitionCanvas");
    canvasObj->AddComponent<engine::Canvas>()->sortingOrder = CANVAS_ORDER;
    canvasObj->AddComponent<engine::AudioSource>();

    engine::GameObject* cover = uikit::MakeObject("Transition", &canvasObj->transform(), {COVER_X, 0});
    auto* picture = cover->AddComponent<engine::UIImage>();
    picture->SetSprite("UI/kit/transition");
    picture->size = {PICTURE_W, PICTURE_H};
    picture->raycastTarget = true;  // no taps reach the scene while it is covered
    engine::UIImage* tail = uikit::MakeImage(&cover->transform(), "Tail", "", {-PICTURE_W / 2 - TAIL_W / 2 + 2, 0},
                                             {TAIL_W, PICTURE_H});
    tail->color = COVER_COLOUR;
    tail->raycastTarget = true;

    auto* animator = cover->AddComponent<engine::Animator>();
    auto* tw = cover->AddComponent<UiTween>();
    tw->AddTrack(IN, IN_SECONDS, [](engine::GameObject& o, float k) { Slide(o, WAITING_X, COVER_X, tween::EaseOutCubic(k)); });
    tw->AddTrack(OUT, OUT_SECONDS, [](engine::GameObject& o, float k) { Slide(o, COVER_X, GONE_X, tween::EaseInCubic(k)); });
    tw->AddTrack(RESET, 0.0f, [](engine::GameObject& o, float) { Slide(o, WAITING_X, WAITING_X, 1.0f); });

    auto* manager = canvasObj->AddComponent<TransitionManager>();
    manager->transition = animator;
    manager->cover_ = cover;
    return manager;
}

void BuildSceneFlow() {
    TransitionManager::Build();
    engine::CreateObject("SceneMaster")->AddComponent<SceneMaster>();
}
