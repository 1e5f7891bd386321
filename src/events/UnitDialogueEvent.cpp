/*
 * Puts up a bubble once on start, then counts time without waiting for the bubble to go. The
 * bubble comes from the current SpeechBubbles if one is set; otherwise Start builds it from the
 * prefab on the main canvas.
 */
#include "events/UnitDialogueEvent.h"

#include <algorithm>

#include "events/EventUtil.h"
#include "events/SpeechBubbles.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {
// A bubble whose template brings no behaviour of its own still goes after its usual life.
constexpr float FALLBACK_LIFETIME = 3.0f;
}  // namespace

UnitDialogueEvent::UnitDialogueEvent(engine::Vector3 position_, std::string text_)
    : position(position_.x, position_.y + RAISE, position_.z), text(std::move(text_)) {}

engine::Vector2 UnitDialogueEvent::ToLayer(engine::Vector3 world, float width, float height) {
    engine::Vector3 v = engine::Camera::main().WorldToViewportPoint(world);
    // Moves the origin from the corner to the centre: with width 1000, a viewport x of 0.75
    // becomes 750 - 500 = 250.
    return {v.x * width - width / 2.0f, v.y * height - height / 2.0f};
}

void UnitDialogueEvent::Start() {
    MarkStarted();
    if (SpeechBubbles* bubbles = SpeechBubbles::Current()) {
        bubble = bubbles->Show(text, ToLayer(position, engine::Canvas::kWidth, engine::Canvas::kHeight));
        return;
    }
    engine::GameObject* layer = engine::Canvas::Main();
    engine::GameObject* obj = engine::Prefabs::Instantiate(PREFAB, {}, &layer->transform());
    bubble = obj;
    auto* label = obj->GetComponentInChildren<engine::UIText>();
    // A template without a text component gets a child with one, so there is a label to fill
    // either way.
    if (!label) {
        engine::GameObject* child = engine::World::Get().CreateObject("Text", &obj->transform());
        label = child->AddComponent<engine::UIText>();
    }
    label->text = text;
    engine::Vector2 at = ToLayer(position, engine::Canvas::kWidth, engine::Canvas::kHeight);
    obj->transform().localPosition = {at.x, at.y, 0.0f};
    // Only a path with no registered prefab gets the timed destroy; a registered one is left to
    // remove itself.
    const auto registered = engine::Prefabs::RegisteredPaths();
    if (std::find(registered.begin(), registered.end(), PREFAB) == registered.end())
        engine::Destroy(obj, FALLBACK_LIFETIME);
}

void UnitDialogueEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}

void UnitDialogueEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    out["cell"] = DescribeCell(position);
    out["text"] = text;
}
