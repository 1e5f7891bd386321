#pragma once
#include "platform/Math.h"

namespace engine {

// The 1920×1080 reference area fitted, centred, into an output of any size; the rest are black bars.
struct Letterbox {
    static constexpr float kRefWidth = 1920.0f;
    static constexpr float kRefHeight = 1080.0f;

    Rect content{0, 0, kRefWidth, kRefHeight};  // output pixels
    float scale = 1.0f;                          // output pixels per reference pixel

    static Letterbox Fit(int outputWidth, int outputHeight);
    // Output pixels to reference pixels (origin top-left, y down); points on the bars fall outside 0..1920×0..1080.
    Vector2 WindowToReference(float x, float y) const;
    Vector2 ReferenceToWindow(Vector2 ref) const {
        return {content.x + ref.x * scale, content.y + ref.y * scale};
    }
};

}  // namespace engine
