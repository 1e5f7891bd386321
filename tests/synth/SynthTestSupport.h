#pragma once
// Shared helpers of the synthesizer tests: the shipped sound list, file reading and small signal measures.
#include <complex>
#include <string>
#include <vector>

#include "platform/audio/synth/Synth.h"

namespace synthtest {

std::string AssetsDir();
std::string ReadText(const std::string& path);
std::string EffectText(const std::string& name);  // "rifle" -> the text of Audio/sfx/rifle.sfx.json
std::string MusicText(const std::string& name);   // "Tarrowind" -> the text of Audio/music/Tarrowind.music

const std::vector<std::string>& EffectNames();  // the 24 effects the game loads
const std::vector<std::string>& TrackNames();   // the 6 music tracks

engine::synth::Pcm RenderEffectOrFail(const std::string& name);

// The loudness (LUFS) and true-peak ceiling (dBFS) an effect's file asks for, defaults filled in.
struct EffectLevels {
    double loudness = 0, peak = 0;
};
EffectLevels DeclaredLevels(const std::string& name);

// Channel `channel` as floats in [-1, 1].
std::vector<double> Channel(const engine::synth::Pcm& pcm, int channel = 0);
double Peak(const std::vector<double>& x);
double Rms(const std::vector<double>& x, size_t begin = 0, size_t end = SIZE_MAX);

// Magnitude spectrum of x[begin, begin + n) (n a power of two, Hann window); bin k is k * rate / n Hz.
std::vector<double> Spectrum(const std::vector<double>& x, size_t begin, size_t n);
// Energy-weighted mean frequency over the whole signal, in Hz.
double SpectralCentroid(const std::vector<double>& x, int rate);
// Fraction of the signal's energy below `hz`.
double EnergyBelow(const std::vector<double>& x, int rate, double hz);
// Frequency of the strongest bin in x[begin, begin + n).
double DominantHz(const std::vector<double>& x, int rate, size_t begin, size_t n);
// Number of separate bursts: the 5 ms envelope rising above `threshold` of its maximum.
int CountBursts(const std::vector<double>& x, int rate, double threshold);

}  // namespace synthtest
