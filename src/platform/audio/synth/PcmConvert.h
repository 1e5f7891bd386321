#pragma once
#include <cstdint>
#include <vector>

namespace engine::synth {

// Removes DC offset (a gentle 20 Hz high-pass), which an asymmetric noise burst can leave behind.
void RemoveDc(std::vector<float>& buffer, int sampleRate);
void ToInt16(const std::vector<float>& in, std::vector<int16_t>& out);

// Full scale is +-1.0; rounds to nearest and clips.
inline int16_t SampleToInt16(float v) {
    float s = v * 32767.0f;
    s = s > 32767.0f ? 32767.0f : (s < -32767.0f ? -32767.0f : s);
    return static_cast<int16_t>(static_cast<int>(s + (s >= 0 ? 0.5f : -0.5f)));
}

}  // namespace engine::synth
