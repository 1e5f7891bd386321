// What the page may ask the running game, for the browser test and the page's own status: the active scene,
// the frame count and frame cost, and where a button is (so a test taps it by touch like a player). Linked into the web
// program itself, since nothing in the game calls these.
#include <emscripten.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "platform/web/WebLoop.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* trenchline_scene() { return engine::SceneManager::ActiveScene().c_str(); }

EMSCRIPTEN_KEEPALIVE double trenchline_frames() { return static_cast<double>(engine::Time::frameCount); }

// The engine's own time per frame over the last frames (the rest of a frame is the browser's).
EMSCRIPTEN_KEEPALIVE double trenchline_frame_work_mean_ms() { return engine::web::FrameWorkMeanMs(); }
EMSCRIPTEN_KEEPALIVE double trenchline_frame_work_max_ms() { return engine::web::FrameWorkMaxMs(); }

// The centre of the first usable button whose object is called `name` (a trailing '*' matches any ending),
// in reference pixels (1920x1080, top-left origin), as "x y"; empty when none is on screen.
EMSCRIPTEN_KEEPALIVE const char* trenchline_button(const char* name) {
    static std::string out;
    out.clear();
    std::string wanted = name ? name : "";
    const bool prefix = !wanted.empty() && wanted.back() == '*';
    const std::string stem = prefix ? wanted.substr(0, wanted.size() - 1) : wanted;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        if (!out.empty() || !o.activeInHierarchy()) return;
        if (prefix ? o.name.compare(0, stem.size(), stem) != 0 : o.name != wanted) return;
        auto* b = o.GetComponent<engine::UIButton>();
        if (!b || !b->interactable) return;
        engine::Rect r = b->CanvasRect();
        engine::Vector2 at = engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
        out = std::to_string(at.x) + " " + std::to_string(at.y);
    });
    return out.c_str();
}

}  // extern "C"
