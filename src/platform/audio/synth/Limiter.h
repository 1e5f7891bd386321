#pragma once
// Brings a rendered effect to a loudness, keeping its true peak under a ceiling: a short percussive sound
// only gets as loud as a sustained one when its first peaks are held down.
#include <vector>

namespace engine::synth {

// Holds every sample at or under `ceiling` (linear) with a smooth gain: it falls over about 1.5 ms before a
// peak (the buffer is offline, so it can look ahead) and recovers over about 40 ms after it. Samples
// already under the ceiling far from any peak are untouched.
void LimitPeaks(std::vector<float>& mono, float ceiling, int sampleRate);

// Scales `mono` to `targetLufs` (as ClipLoudness measures it), limiting what would rise over `ceilingDb`
// true peak. Returns the loudness reached: the target within 0.1 LU unless the sound is too peaky to get
// there within 40 dB of gain (then less), or kGatedLufs for a silent buffer, left as it was.
double NormalizeLoudness(std::vector<float>& mono, double targetLufs, double ceilingDb, int sampleRate);

}  // namespace engine::synth
