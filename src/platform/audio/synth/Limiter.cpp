#include "platform/audio/synth/Limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Loudness.h"

namespace engine::synth {

void LimitPeaks(std::vector<float>& x, float ceiling, int sampleRate) {
    if (x.empty() || ceiling <= 0) return;
    std::vector<float> gain(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const float a = std::fabs(x[i]);
        gain[i] = a > ceiling ? ceiling / a : 1.0f;
    }
    // Backwards, the gain may only return to 1 at the attack rate, so forwards it eases down into a peak;
    // then forwards at the release rate. Each pass only lowers the gain, so no sample ends over the ceiling.
    const float attack = static_cast<float>(1.0 - std::exp(-1.0 / (0.0015 * sampleRate)));
    const float release = static_cast<float>(1.0 - std::exp(-1.0 / (0.040 * sampleRate)));
    for (size_t i = x.size() - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + (1.0f - gain[i + 1]) * attack);
    for (size_t i = 1; i < x.size(); ++i) gain[i] = std::min(gain[i], gain[i - 1] + (1.0f - gain[i - 1]) * release);
    for (size_t i = 0; i < x.size(); ++i) x[i] *= gain[i];
}

double NormalizeLoudness(std::vector<float>& x, double targetLufs, double ceilingDb, int sampleRate) {
    const double start = ClipLoudness(x, sampleRate);
    if (start == kGatedLufs) return kGatedLufs;
    const float ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20.0));
    auto render = [&](double gainDb, std::vector<float>& y) {
        const float g = static_cast<float>(std::pow(10.0, gainDb / 20.0));
        y.resize(x.size());
        for (size_t i = 0; i < x.size(); ++i) y[i] = x[i] * g;
        LimitPeaks(y, ceiling, sampleRate);
        // The limiter holds the samples; the wave between them can still rise a little over the ceiling.
        const double over = TruePeakDb(y, 1) - ceilingDb;
        if (over > 0) {
            const float down = static_cast<float>(std::pow(10.0, -over / 20.0));
            for (float& v : y) v *= down;
        }
        return ClipLoudness(y, sampleRate);
    };
    // Limiting makes loudness grow slower than gain: after a first plain step, step by the slope seen so far
    // (a secant search). At most 40 dB of limiting: past that a sound is all peak and cannot get louder.
    float inputPeak = 0;
    for (float v : x) inputPeak = std::max(inputPeak, std::fabs(v));
    const double maxGain = ceilingDb - 20.0 * std::log10(inputPeak) + 40.0;
    std::vector<float> y;
    double gain = std::min(targetLufs - start, maxGain), reached = render(gain, y);
    double lastGain = 0, lastReached = 0;
    for (int i = 0; i < 16 && std::fabs(reached - targetLufs) > 0.03; ++i) {
        const double step = gain - lastGain;
        const double slope =
            i > 0 && std::fabs(step) > 1e-9 ? std::clamp((reached - lastReached) / step, 0.05, 1.0) : 1.0;
        lastGain = gain;
        lastReached = reached;
        gain = std::min(gain + (targetLufs - reached) / slope, maxGain);
        if (gain == lastGain) break;
        reached = render(gain, y);
    }
    x = std::move(y);
    return reached;
}

}  // namespace engine::synth
