/*
 * Draws a dotted line and animates it while it is active. Dots computes the offsets, Create makes
 * one image for each and gives it a bounce track, and SetPathActive swaps the sprites and starts
 * the Bounce routine. The routine is not cancelled directly: generation_ changes with each switch,
 * and a routine holding an older number ends itself.
 */
#include "presentation/map/MapPath.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/hud/UiKit.h"
#include "presentation/hud/UiTween.h"

namespace {
constexpr const char* BOUNCE = "Bounce";
}  // namespace

std::vector<engine::Vector2> MapPath::Dots(engine::Vector2 from, engine::Vector2 to) {
    std::vector<engine::Vector2> dots;
    const engine::Vector2 v{to.x - from.x, to.y - from.y};
    // Length in steps. A line of 200 gives n = 5 and dots at 40, 80, 120 and 160; k = 5 fails
    // because 5.5 is not below 5. A line of zero length gives n = 0, so the loop ends before
    // anything is divided by n.
    const float n = std::sqrt(v.x * v.x + v.y * v.y) / STEP_LENGTH;
    for (int k = 1; static_cast<float>(k) + 0.5f < n; ++k)
        dots.push_back({v.x * (static_cast<float>(k) / n), v.y * (static_cast<float>(k) / n)});
    return dots;
}

MapPath* MapPath::Create(engine::Transform* parent, engine::Vector2 at, const std::vector<engine::Vector2>& offsets,
                         float dotSize, const std::string& dimSprite, const std::string& litSprite) {
    engine::GameObject* obj = uikit::MakeObject("MapPath", parent, at);
    auto* path = obj->AddComponent<MapPath>();
    path->dimSprite_ = dimSprite;
    path->litSprite_ = litSprite;
    for (const engine::Vector2& d : offsets) {
        engine::UIImage* dot = uikit::MakeImage(&obj->transform(), "MapPathDot", dimSprite, d, {dotSize, dotSize});
        // A quick swell and back, like a footstep.
        UiTween::On(dot->gameObject())->AddTrack(BOUNCE, BOUNCE_TIME, [](engine::GameObject& o, float t) {
            // The sine is 0 at t = 0, 1 at t = 0.5 and about 0 again at t = 1, so the scale goes
            // from 1 to BOUNCE_SCALE and back.
            const float s = 1.0f + (BOUNCE_SCALE - 1.0f) * std::sin(t * 3.14159265f);
            o.transform().localScale = {s, s, 1};
        });
        path->dots_.emplace_back(dot);
    }
    return path;
}

void MapPath::SetPathActive(bool active) {
    // A repeated call must not start a second routine beside the running one.
    if (active == isActive_) return;
    isActive_ = active;
    ++generation_;
    for (auto& dot : dots_)
        if (dot) dot->SetSprite(active ? litSprite_ : dimSprite_);
    if (!active) return;
    ++routines_;
    engine::Routines::Start(this, Bounce(generation_));
}

engine::Routine MapPath::Bounce(int generation) {
    co_await engine::WaitSeconds(FIRST_WAIT);
    while (generation == generation_) {
        for (auto& dot : dots_) {
            // The path may have been switched during the wait after the previous dot, so the
            // number is checked again before each bounce.
            if (generation != generation_) co_return;
            if (dot) {
                UiTween::On(dot->gameObject())->Play(BOUNCE);
                ++bounces_;
            }
            co_await engine::WaitSeconds(DOT_GAP);
        }
        // This wait also makes a path without dots pause on each pass; otherwise the loop would
        // spin without yielding.
        co_await engine::WaitSeconds(PASS_WAIT);
    }
}
