#pragma once
// Small building blocks shared by effects and instruments. Everything here is deterministic.
#include <cmath>
#include <cstdint>

namespace engine::synth {

inline constexpr double kPi = 3.14159265358979323846;

// The synthesizer's own noise: a fixed-seed xorshift, so a sound is identical every time it is rendered.
// (The game's random source is for gameplay draws; sounds must not consume or depend on it.)
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextU32() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Next() { return static_cast<float>(static_cast<int32_t>(NextU32())) * (1.0f / 2147483648.0f); }  // [-1, 1)
    double Uniform01() { return NextU32() * (1.0 / 4294967296.0); }

private:
    uint32_t state_;
};

inline constexpr int kSineTableSize = 4096;
const float* SineTable();  // kSineTableSize + 1 entries, one cycle

// Table sine with linear interpolation; phase in cycles (any value, wrapped).
// (Wrapping by integer conversion: std::floor is a library call on a baseline x86-64 build.)
inline double Wrap01(double phase) {
    double w = phase - static_cast<double>(static_cast<int64_t>(phase));
    return w < 0 ? w + 1.0 : w;
}

inline float FastSin(double phase) {
    const double x = Wrap01(phase) * kSineTableSize;
    int i = static_cast<int>(x);
    if (i >= kSineTableSize) i = kSineTableSize - 1;
    const float f = static_cast<float>(x - i);
    const float* t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Band-limited step correction for saw and square (removes most of the aliasing of naive waveforms).
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The same for the corners of a triangle (integrated step correction).
inline double PolyBlamp(double t, double dt) {
    if (t < dt) {
        t = t / dt - 1.0;
        return -t * t * t / 3.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt + 1.0;
        return t * t * t / 3.0;
    }
    return 0.0;
}

// Trapezoidal state-variable filter: stable under fast cutoff sweeps, which the effects rely on.
class Svf {
public:
    enum class Mode { LowPass, HighPass, BandPass };
    void Set(double cutoffHz, double q, double sampleRate);
    float Process(float x, Mode mode) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode) {
            case Mode::LowPass: return static_cast<float>(v2);
            case Mode::HighPass: return static_cast<float>(x - k_ * v1 - v2);
            case Mode::BandPass: return static_cast<float>(v1);
        }
        return static_cast<float>(v2);
    }

private:
    double ic1_ = 0, ic2_ = 0, a1_ = 1, a2_ = 0, a3_ = 0, k_ = 1;
};

// FNV-1a 64-bit, the cache's file naming hash.
inline uint64_t Fnv1a64(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace engine::synth
