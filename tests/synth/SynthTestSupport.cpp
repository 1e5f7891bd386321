/*
 * Gives the synth tests their inputs and their measurements. Definitions are read from the assets
 * folder by name and rendered, Channel turns one channel of the result into doubles, and the level
 * and spectrum functions work on that vector. The spectral measures share one path: a windowed
 * slice goes through an in-place FFT, and bin k of the result stands for k * rate / n Hz. Slice
 * lengths must therefore be powers of two.
 */
#include "SynthTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <nlohmann/json.hpp>
#include <sstream>

namespace synthtest {

std::string AssetsDir() { return std::string(TRENCHLINE_TEST_DIR) + "/../assets"; }

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, which RenderEffectOrFail reports as missing.
std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string EffectText(const std::string& name) { return ReadText(AssetsDir() + "/Audio/sfx/" + name + ".sfx.json"); }
std::string MusicText(const std::string& name) { return ReadText(AssetsDir() + "/Audio/music/" + name + ".music"); }

// File names without their ending. They also serve as test names, so each must be unique and hold
// only letters, digits or underscores.
const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = {
        "rifle", "hmg",  "flamethrower", "shotgun", "sniper", "mortar",    "throw", "tank",
        "megatank", "explosion", "bazooka", "stamp", "Bip", "BoopUp", "BoopDown", "Ching",
        "Whoosh", "Whoosh2", "BipCancel", "Boom", "Boom2", "flak", "jetpack", "mechtrooper"};
    return names;
}

// Spaces and brackets must match the file names. The track tests drop them for test names, so two
// tracks must still differ without them.
const std::vector<std::string>& TrackNames() {
    static const std::vector<std::string> names = {
        "Tarrowind", "Siege (Preparation)", "Siege (Battle)", "Under the Rain (Preparation)",
        "Under the Rain (Battle)", "Along the Road (Map)"};
    return names;
}

// The checks do not stop the test, so a failed render still returns its Pcm and callers must look
// for empty samples.
engine::synth::Pcm RenderEffectOrFail(const std::string& name) {
    engine::synth::Pcm pcm;
    std::string error;
    const std::string text = EffectText(name);
    EXPECT_FALSE(text.empty()) << name << " is missing";
    EXPECT_TRUE(engine::synth::RenderEffect(text, pcm, error)) << name << ": " << error;
    return pcm;
}

EffectLevels DeclaredLevels(const std::string& name) {
    // With exceptions off, bad JSON yields a discarded value, which is_object() turns down below.
    const auto doc = nlohmann::json::parse(EffectText(name), nullptr, false);
    EffectLevels out{engine::synth::kDefaultEffectLoudness, engine::synth::kDefaultEffectPeak};
    if (!doc.is_object()) {
        ADD_FAILURE() << name << " is not a JSON object";
        return out;
    }
    // An absent key keeps the default already in out.
    out.loudness = doc.value("loudness", out.loudness);
    out.peak = doc.value("peak", out.peak);
    return out;
}

std::vector<double> Channel(const engine::synth::Pcm& pcm, int channel) {
    std::vector<double> out;
    out.reserve(pcm.samples.size() / pcm.channels);
    // Samples are interleaved, so channel 1 of a stereo Pcm takes indices 1, 3, 5 and so on. The
    // division maps them to -1 up to just under 1.
    for (size_t i = channel; i < pcm.samples.size(); i += pcm.channels) out.push_back(pcm.samples[i] / 32768.0);
    return out;
}

double Peak(const std::vector<double>& x) {
    double p = 0;
    for (double v : x) p = std::max(p, std::fabs(v));
    return p;
}

double Rms(const std::vector<double>& x, size_t begin, size_t end) {
    // An end past the signal is cut back, and an empty range returns 0 before the division.
    end = std::min(end, x.size());
    if (end <= begin) return 0;
    double s = 0;
    for (size_t i = begin; i < end; ++i) s += x[i] * x[i];
    return std::sqrt(s / (end - begin));
}

namespace {
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, with j as the reverse of i: for n = 8 it runs 4, 2, 6,
    // 1, 5, 3, 7. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double ang = -2 * std::numbers::pi / len;
        const std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                // u and v are copies, so overwriting a[i + k] does not disturb the second result.
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}
}  // namespace

std::vector<double> Spectrum(const std::vector<double>& x, size_t begin, size_t n) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) {
        // The Hann window falls to 0 at both ends, so a slice that cuts through a wave leaks less
        // into other bins.
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
        a[i] = begin + i < x.size() ? x[begin + i] * w : 0.0;
    }
    Fft(a);
    // For real input the upper half mirrors the lower, so n / 2 bins are enough.
    std::vector<double> mag(n / 2);
    for (size_t k = 0; k < n / 2; ++k) mag[k] = std::abs(a[k]);
    return mag;
}

namespace {
// Power per bin summed over consecutive windows covering the whole signal.
std::vector<double> PowerSpectrum(const std::vector<double>& x, size_t n) {
    // Windows do not overlap, and Spectrum fills the last one up with zeros.
    std::vector<double> power(n / 2, 0.0);
    for (size_t begin = 0; begin < x.size(); begin += n) {
        const auto mag = Spectrum(x, begin, n);
        for (size_t k = 0; k < mag.size(); ++k) power[k] += mag[k] * mag[k];
    }
    return power;
}
}  // namespace

double SpectralCentroid(const std::vector<double>& x, int rate) {
    const size_t n = 4096;
    const auto power = PowerSpectrum(x, n);
    double num = 0, den = 0;
    // Bin 0 is skipped, so a constant offset does not pull the average down.
    for (size_t k = 1; k < power.size(); ++k) {
        num += power[k] * k * rate / static_cast<double>(n);
        den += power[k];
    }
    return den > 0 ? num / den : 0;
}

double EnergyBelow(const std::vector<double>& x, int rate, double hz) {
    const size_t n = 4096;
    const auto power = PowerSpectrum(x, n);
    double below = 0, total = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        total += power[k];
        // At 44100 Hz a bin is 10.77 Hz wide: for hz = 200, bin 18 (193.8 Hz) counts and bin 19
        // (204.6 Hz) does not.
        if (k * rate / static_cast<double>(n) < hz) below += power[k];
    }
    return total > 0 ? below / total : 0;
}

double DominantHz(const std::vector<double>& x, int rate, size_t begin, size_t n) {
    const auto mag = Spectrum(x, begin, n);
    // The answer is a whole bin: with n = 4096 at 44100 Hz, a 440 Hz tone reads as bin 41, 441.4
    // Hz.
    const size_t k = std::max_element(mag.begin() + 1, mag.end()) - mag.begin();
    return k * rate / static_cast<double>(n);
}

int CountBursts(const std::vector<double>& x, int rate, double threshold) {
    // Windows of 5 ms, 220 samples at 44100 Hz. The rate must be at least 200, or w is 0 and the
    // loop below never advances.
    const size_t w = rate / 200;
    std::vector<double> env;
    for (size_t i = 0; i + w <= x.size(); i += w) env.push_back(Rms(x, i, i + w));
    const double top = env.empty() ? 0 : *std::max_element(env.begin(), env.end());
    int bursts = 0;
    bool above = false;
    for (double e : env) {
        // A burst starts above threshold and ends below half of it, so a wobble around one level
        // is not counted twice. With top 0.8 and threshold 0.5 these are 0.4 and 0.2.
        if (!above && e > threshold * top) {
            ++bursts;
            above = true;
        } else if (above && e < threshold * top * 0.5) {
            above = false;
        }
    }
    return bursts;
}

}  // namespace synthtest
