/*
 * Turns samples into two readings, a gated loudness and a peak level. For loudness, each channel
 * runs through two filters, its squared output is summed into 100 ms steps, and overlapping blocks
 * of four steps are averaged twice, the first average setting the gate for the second. The
 * integrated and clip readings differ only in how many steps they ask for. The peak reading takes
 * the unfiltered samples and interpolates between them. The Pcm overloads convert to float and
 * forward.
 */
#include "platform/audio/synth/Loudness.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Dsp.h"

namespace engine::synth {

namespace {

// Second-order filter with its coefficients already divided by a0. It remembers the last two
// inputs and outputs, so each channel needs a fresh one and samples must arrive in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages from their analog prototypes, so any sample rate gets the curve the 48 kHz
// reference coefficients describe: a +4 dB high shelf (the head's effect) and a 38 Hz high-pass.
Biquad HighShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent prewarps the corner, so the bilinear transform leaves it at f0 whatever the
    // rate.
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator stays undivided by a0, as in the 48 kHz reference coefficients; dividing it
    // would shift the readings slightly.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// A mean square of 0.1 gives -10.691. Zero is caught first because it has no logarithm.
double ToLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : kGatedLufs; }

// K-weighted energy (summed over channels) of each 100 ms step; `steps` of them, silence past the end.
std::vector<double> StepEnergies(const std::vector<float>& x, int channels, int rate, size_t steps, size_t step) {
    std::vector<double> energy(steps, 0.0);
    const size_t frames = x.size() / static_cast<size_t>(channels);
    for (int c = 0; c < channels; ++c) {
        Biquad shelf = HighShelf(rate), highPass = HighPass(rate);
        // May fall short of the input, dropping its tail, or run past it, where zeros let the
        // filters ring out into the last steps.
        const size_t end = steps * step;
        for (size_t i = 0; i < end; ++i) {
            const double in = i < frames ? x[i * channels + c] : 0.0;
            const double y = highPass.Process(shelf.Process(in));
            energy[i / step] += y * y;
        }
    }
    return energy;
}

// Blocks start one step apart, so six steps give three blocks: 0-3, 1-4 and 2-5. Each is divided
// by its length in frames to become a mean square.
double GatedMean(const std::vector<double>& stepEnergy, size_t step) {
    constexpr size_t kStepsPerBlock = 4;
    if (stepEnergy.size() < kStepsPerBlock) return kGatedLufs;
    std::vector<double> blocks;
    for (size_t j = 0; j + kStepsPerBlock <= stepEnergy.size(); ++j) {
        double sum = 0;
        for (size_t k = 0; k < kStepsPerBlock; ++k) sum += stepEnergy[j + k];
        blocks.push_back(sum / static_cast<double>(kStepsPerBlock * step));
    }
    // Averages energies, not decibels, over the blocks strictly above the gate; 0 means that none
    // passed.
    auto meanAbove = [&](double gateLufs) {
        double sum = 0;
        size_t n = 0;
        for (double z : blocks)
            if (ToLufs(z) > gateLufs) {
                sum += z;
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double absolute = meanAbove(-70.0);
    if (absolute <= 0) return kGatedLufs;
    // A first mean of -20 puts the gate at -30. One of -65 would put it at -75, so the max keeps
    // -70 in force. The loudest block is never below the mean, so something still passes.
    return ToLufs(meanAbove(std::max(-70.0, ToLufs(absolute) - 10.0)));
}

size_t StepLength(int rate) { return static_cast<size_t>(std::lround(rate * kStepSeconds)); }

std::vector<float> ToFloat(const Pcm& pcm) {
    std::vector<float> x(pcm.samples.size());
    for (size_t i = 0; i < x.size(); ++i) x[i] = pcm.samples[i] / 32767.0f;
    return x;
}

}  // namespace

double IntegratedLoudness(const std::vector<float>& interleaved, int channels, int sampleRate) {
    // The rate limit also keeps a step at 100 frames or more, so the division by it below is
    // sound.
    if (channels < 1 || sampleRate < 1000) return kGatedLufs;
    const size_t step = StepLength(sampleRate);
    const size_t steps = interleaved.size() / static_cast<size_t>(channels) / step;
    return GatedMean(StepEnergies(interleaved, channels, sampleRate, steps, step), step);
}

double IntegratedLoudness(const Pcm& pcm) { return IntegratedLoudness(ToFloat(pcm), pcm.channels, pcm.sampleRate); }

double ClipLoudness(const std::vector<float>& mono, int sampleRate) {
    if (sampleRate < 1000) return kGatedLufs;
    const size_t step = StepLength(sampleRate);
    // Rounds up: at 48 kHz a step is 4800 samples, so 30000 samples take 7 steps, while 12000 need
    // 3 and are raised to 4, one full block.
    const size_t steps = std::max<size_t>(4, (mono.size() + step - 1) / step);
    return GatedMean(StepEnergies(mono, 1, sampleRate, steps, step), step);
}

double ClipLoudness(const Pcm& pcm) {
    if (pcm.channels != 1) return IntegratedLoudness(pcm);
    return ClipLoudness(ToFloat(pcm), pcm.sampleRate);
}

double TruePeakDb(const std::vector<float>& interleaved, int channels) {
    // 4x oversampling through a Hann-windowed sinc, 16 samples each side.
    constexpr int kFactor = 4, kHalf = 16;
    struct Taps {
        std::vector<double> taps = std::vector<double>(static_cast<size_t>(kFactor * 2 * kHalf));
        double gain = 0;  // the most any interpolated point can exceed its neighbours by
    };
    static const Taps filter = [] {
        Taps f;
        for (int phase = 1; phase < kFactor; ++phase) {
            double sum = 0;
            for (int k = -kHalf + 1; k <= kHalf; ++k) {
                // Phase 0 is left out, so d is never zero and the division below is defined. It
                // stays within 15.75 of zero, inside the window's half width.
                const double d = k - static_cast<double>(phase) / kFactor;  // distance to the sample k
                const double w = 0.5 + 0.5 * std::cos(kPi * d / kHalf);
                const double t = std::sin(kPi * d) / (kPi * d) * w;
                // One row of 32 taps per phase, with k = -15 in column 0 and k = 16 in column 31.
                f.taps[static_cast<size_t>(phase * 2 * kHalf + k + kHalf - 1)] = t;
                sum += std::fabs(t);
            }
            // An interpolated value cannot exceed the loudest sample in its window times the sum
            // of the absolute taps; the largest sum covers all phases.
            f.gain = std::max(f.gain, sum);
        }
        return f;
    }();
    if (channels < 1) return kGatedLufs;
    const long frames = static_cast<long>(interleaved.size() / static_cast<size_t>(channels));
    double peak = 0;
    // Starting from the sample peak covers phase 0 and lets the skip below work from the first
    // window.
    for (float v : interleaved) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    // One channel at a time, with kHalf samples of silence on each side.
    std::vector<float> x(static_cast<size_t>(frames + 2 * kHalf), 0.0f);
    // The loudest sample of each run of kHalf: where a window's neighbours are too quiet to rise over the
    // peak found so far, the points between them are not worth computing.
    std::vector<float> runMax(static_cast<size_t>(frames / kHalf + 1));
    for (int c = 0; c < channels; ++c) {
        // Runs must be cleared for each channel, or a louder earlier one would defeat the skip.
        // The silence around x is never overwritten.
        std::fill(runMax.begin(), runMax.end(), 0.0f);
        for (long i = 0; i < frames; ++i) {
            const float v = interleaved[static_cast<size_t>(i * channels + c)];
            x[static_cast<size_t>(i + kHalf)] = v;
            float& m = runMax[static_cast<size_t>(i / kHalf)];
            m = std::max(m, std::fabs(v));
        }
        for (long i = 0; i < frames; ++i) {
            float near = 0;
            // For i = 40 the window is samples 25 to 56, so runs 1 to 3 are checked. Whole runs
            // may reach outside the window, which can only overstate the level and so never skips
            // a point that matters.
            for (long r = std::max(0L, (i - kHalf + 1) / kHalf); r <= std::min(frames - 1, i + kHalf) / kHalf; ++r)
                near = std::max(near, runMax[static_cast<size_t>(r)]);
            if (near * filter.gain <= peak) continue;
            const float* window = &x[static_cast<size_t>(i + 1)];  // the samples i - kHalf + 1 .. i + kHalf
            for (int phase = 1; phase < kFactor; ++phase) {
                const double* t = &filter.taps[static_cast<size_t>(phase * 2 * kHalf)];
                double v = 0;
                for (int k = 0; k < 2 * kHalf; ++k) v += window[k] * t[k];
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    return peak > 0 ? 20.0 * std::log10(peak) : kGatedLufs;
}

double TruePeakDb(const Pcm& pcm) { return TruePeakDb(ToFloat(pcm), pcm.channels); }

}  // namespace engine::synth
