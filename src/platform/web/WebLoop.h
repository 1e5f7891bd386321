// The browser owns the main loop: the engine's frames run from its animation-frame callback.
#pragma once
#include <functional>

namespace engine::web {

// Runs `frame(realDelta)` once per browser frame until it returns false. `fixedDelta` > 0 gives every frame
// that delta (fixed-time runs); otherwise the measured one, capped like the desktop loop. Never returns to
// the caller: the browser's loop takes over, the caller's locals stay alive.
void RunBrowserLoop(std::function<bool(float)> frame, float fixedDelta);

// Milliseconds the last 120 frames spent in the engine (not waiting for the browser): their mean and worst.
double FrameWorkMeanMs();
double FrameWorkMaxMs();

}  // namespace engine::web
