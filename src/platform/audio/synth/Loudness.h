#pragma once
// Loudness meter: K-weighted, gated integrated loudness in LUFS as broadcast meters measure it, plus the true
// peak. The synthesizer balances its effects with it and the loudness table tool prints it.
#include <limits>
#include <vector>

#include "platform/audio/synth/Synth.h"

namespace engine::synth {

// What a signal with no block above the gates measures (silence, or shorter than one block).
inline constexpr double kGatedLufs = -std::numeric_limits<double>::infinity();

inline constexpr double kBlockSeconds = 0.4;  // gating block
inline constexpr double kStepSeconds = 0.1;   // blocks overlap by 75 %

// Integrated loudness of interleaved samples (full scale +-1; every channel weighted 1, as for mono and
// stereo). Blocks of 400 ms every 100 ms, absolute gate -70 LUFS, relative gate 10 LU under the mean of
// the blocks that pass the absolute gate. kGatedLufs when nothing passes.
double IntegratedLoudness(const std::vector<float>& interleaved, int channels, int sampleRate);
double IntegratedLoudness(const Pcm& pcm);

// Loudness of a sound effect: the clip followed by silence up to a whole number of 100 ms steps and at least
// one block. A click shorter than a block thus counts as its energy spread over 400 ms (what a meter's
// momentary reading shows for it), and a longer clip's last partial step is not left out of every block.
double ClipLoudness(const std::vector<float>& mono, int sampleRate);
double ClipLoudness(const Pcm& pcm);

// Highest level between samples too (4x oversampled), in dBFS; -inf for silence.
double TruePeakDb(const std::vector<float>& interleaved, int channels);
double TruePeakDb(const Pcm& pcm);

}  // namespace engine::synth
