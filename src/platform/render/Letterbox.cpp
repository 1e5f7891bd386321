/*
 * Fits the reference area into an output and maps window points back into it.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    float w = static_cast<float>(std::max(1, outputWidth));
    float h = static_cast<float>(std::max(1, outputHeight));
    // The tighter axis decides: 1600 x 1200 gives min(0.833, 1.111), so 1600 x 900 with 150 pixels
    // above and below.
    box.scale = std::min(w / kRefWidth, h / kRefHeight);
    box.content.w = kRefWidth * box.scale;
    box.content.h = kRefHeight * box.scale;
    box.content.x = (w - box.content.w) * 0.5f;
    box.content.y = (h - box.content.h) * 0.5f;
    return box;
}

Vector2 Letterbox::WindowToReference(float x, float y) const {
    return {(x - content.x) / scale, (y - content.y) / scale};
}

}  // namespace engine
