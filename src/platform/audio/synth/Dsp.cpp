/*
 * Builds the sine table on first use and computes the filter coefficients that the header's inline
 * code runs on.
 */
#include "platform/audio/synth/Dsp.h"

#include <algorithm>
#include <array>

namespace engine::synth {

const float* SineTable() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        // One entry past the cycle, so FastSin can interpolate from index 4095 towards 4096.
        for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineTableSize));
        return t;
    }();
    return table.data();
}

void Svf::Set(double cutoffHz, double q, double sampleRate) {
    // Below half the sample rate the tangent stays finite and positive: 48000 Hz caps the cutoff
    // at 23520 Hz.
    const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.49);
    const double g = std::tan(kPi * fc / sampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace engine::synth
