#include "platform/web/WebLoop.h"

#include <emscripten.h>

namespace engine::web {
namespace {

struct LoopState {
    std::function<bool(float)> frame;
    float fixedDelta = 0;
    double last = 0;
};

void OneFrame(void* arg) {
    auto* s = static_cast<LoopState*>(arg);
    double now = emscripten_get_now();
    float dt = s->fixedDelta;
    if (dt <= 0) {
        dt = s->last > 0 ? static_cast<float>((now - s->last) / 1000.0) : 1.0f / 60.0f;
        if (dt > 0.1f) dt = 0.1f;  // a hidden tab is not a long frame
    }
    s->last = now;
    if (!s->frame(dt)) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(std::function<bool(float)> frame, float fixedDelta) {
    static LoopState state;
    state.frame = std::move(frame);
    state.fixedDelta = fixedDelta;
    // 0 fps: the browser's own frame rate (requestAnimationFrame).
    emscripten_set_main_loop_arg(&OneFrame, &state, 0, 1);
}

}  // namespace engine::web
