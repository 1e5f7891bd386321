/*
 * Runs the engine's frames from the browser's callback and measures their cost. RunBrowserLoop
 * fills one static state, which OneFrame uses to pick the delta, call the frame and record its
 * time. The two statistics functions read those times back.
 */
#include "platform/web/WebLoop.h"

#include <emscripten.h>

namespace engine::web {
namespace {

constexpr int kWindow = 120;

struct LoopState {
    std::function<bool(float)> frame;
    float fixedDelta = 0;
    double last = 0;
    double work[kWindow] = {};
    int worked = 0;
};

LoopState state;

void OneFrame(void* arg) {
    auto* s = static_cast<LoopState*>(arg);
    double now = emscripten_get_now();
    float dt = s->fixedDelta;
    if (dt <= 0) {
        // The first frame has no earlier timestamp and gets 1/60 s; after that, 20 ms apart gives
        // 0.02.
        dt = s->last > 0 ? static_cast<float>((now - s->last) / 1000.0) : 1.0f / 60.0f;
        if (dt > 0.1f) dt = 0.1f;  // a hidden tab is not a long frame
    }
    s->last = now;
    const bool more = s->frame(dt);
    // A ring: the 121st frame overwrites slot 0.
    s->work[s->worked++ % kWindow] = emscripten_get_now() - now;
    if (!more) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(std::function<bool(float)> frame, float fixedDelta) {
    state.frame = std::move(frame);
    state.fixedDelta = fixedDelta;
    // 0 fps: the browser's own frame rate (requestAnimationFrame).
    emscripten_set_main_loop_arg(&OneFrame, &state, 0, 1);
}

double FrameWorkMeanMs() {
    const int n = state.worked < kWindow ? state.worked : kWindow;
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += state.work[i];
    return n > 0 ? sum / n : 0.0;
}

double FrameWorkMaxMs() {
    double worst = 0;
    // Slots not yet filled hold 0 and cannot raise the maximum.
    for (double w : state.work) worst = w > worst ? w : worst;
    return worst;
}

}  // namespace engine::web
