/*
 * Conditions float audio buffers: RemoveDc filters in place, while ToInt16 resizes its output and
 * quantizes each sample.
 */
#include "platform/audio/synth/PcmConvert.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Dsp.h"

namespace engine::synth {

void RemoveDc(std::vector<float>& buffer, int sampleRate) {
    // Feedback just below 1: about 0.99715 at 44100 Hz.
    const float r = static_cast<float>(1.0 - 2.0 * kPi * 20.0 / sampleRate);
    float x1 = 0, y1 = 0;
    for (float& v : buffer) {
        const float y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
}

void ToInt16(const std::vector<float>& in, std::vector<int16_t>& out) {
    out.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = SampleToInt16(in[i]);
}

}  // namespace engine::synth
