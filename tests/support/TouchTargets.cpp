/*
 * Measures the interface in the live world and returns one line of text for each breach of the
 * limits in ScreenSizes, or an empty list when there is none. The button check first gathers the
 * targets a tap can reach, then tests their sizes, then tests them in pairs, so a covered or faded
 * button neither fails nor crowds another. The text check is a single pass without a tap test.
 * Nothing is kept between calls, so the screen must be set up before asking.
 */
#include "support/TouchTargets.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/hud/CanvasGroup.h"

namespace support {

namespace {

// Built from the object upwards, each parent's name put in front: "Ok" under "Panel" under "Hud"
// gives "Hud/Panel/Ok".
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (engine::Transform* p = o.transform().parent(); p; p = p->gameObject()->transform().parent())
        path = p->gameObject()->name + "/" + path;
    return path;
}

// Faded out by a group it sits in.
bool FadedOut(const engine::GameObject& o) {
    // The walk starts at the object itself, so its own group counts too, and one faded group
    // anywhere above is enough.
    for (const engine::GameObject* p = &o; p;) {
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->alpha <= 0.01f) return true;
        engine::Transform* up = p->transform().parent();
        p = up ? up->gameObject() : nullptr;
    }
    return false;
}

// What a player can reach: active and not faded out by its group (a hit area may have no picture).
bool Visible(const engine::UIElement& e) { return e.gameObject()->activeInHierarchy() && !FadedOut(*e.gameObject()); }

struct Target {
    std::string name;
    engine::Rect rect;
};

}  // namespace

std::vector<std::string> TouchTargetFaults() {
    std::vector<Target> targets;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        auto* b = o.GetComponent<engine::UIButton>();
        if (!b || !b->raycastTarget || !Visible(*b)) return;
        // Under a dialog's shade a button takes no taps: only what a tap at its centre reaches counts.
        const engine::Rect r = b->CanvasRect();
        engine::UIElement* top = engine::UIInput::ElementAt({r.x + r.w / 2, r.y + r.h / 2});
        bool reached = false;
        // The tap may land on a label or icon inside the button, so the hit element's ancestors
        // are searched for the button. With nothing hit, the loop does not run and the button is
        // dropped.
        for (engine::GameObject* g = top ? top->gameObject() : nullptr; g && !reached;) {
            reached = g == &o;
            engine::Transform* up = g->transform().parent();
            g = up ? up->gameObject() : nullptr;
        }
        if (!reached) return;
        targets.push_back({PathOf(o), r});
    });
    std::vector<std::string> faults;
    for (const Target& t : targets) {
        const float side = std::min(t.rect.w, t.rect.h);
        // Half a pixel of slack for layout rounding: a side of 121.5 passes, 121.4 is reported.
        if (side + 0.5f < ScreenSizes::MIN_TARGET) {
            std::ostringstream s;
            s << t.name << ": " << t.rect.w << " x " << t.rect.h << " (smaller side under " << ScreenSizes::MIN_TARGET << ")";
            faults.push_back(s.str());
        }
    }
    // Starting j after i tests each pair once and never a button against itself.
    for (size_t i = 0; i < targets.size(); ++i)
        for (size_t j = i + 1; j < targets.size(); ++j) {
            const engine::Rect& a = targets[i].rect;
            const engine::Rect& b = targets[j].rect;
            // On each axis the larger difference is the distance between the facing edges. With a
            // at x 0 and b at x 130, both 100 wide, it is max(30, -230) = 30.
            const float gapX = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
            const float gapY = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
            // One clear axis is enough to separate two buttons, so the larger gap counts: 30
            // across and -80 down is 30 apart.
            const float gap = std::max(gapX, gapY);  // negative: they overlap
            if (gap + 0.5f < ScreenSizes::MIN_GAP) {
                std::ostringstream s;
                s << targets[i].name << " and " << targets[j].name << ": " << gap << " px apart";
                faults.push_back(s.str());
            }
        }
    return faults;
}

std::vector<std::string> TextSizeFaults() {
    std::vector<std::string> faults;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        auto* t = o.GetComponent<engine::UIText>();
        if (!t || !o.activeInHierarchy() || t->color.a <= 0.01f || t->text.empty() || FadedOut(o)) return;
        if (t->fontSize + 0.01f < ScreenSizes::MIN_TEXT) {
            std::ostringstream s;
            s << PathOf(o) << ": \"" << engine::UIText::PlainText(t->text).substr(0, 30) << "\" at " << t->fontSize << " px";
            faults.push_back(s.str());
        }
    });
    return faults;
}

}  // namespace support
