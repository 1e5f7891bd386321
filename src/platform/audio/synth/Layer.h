#pragma once
// One layer of a sound: an oscillator shaped by pitch and amplitude envelopes, an optional swept filter,
// distortion, bit reduction, repeats and an echo. Effects are a list of layers; so is every music instrument.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::synth {

enum class Osc { Sine, Square, Saw, Triangle, Noise, FilteredNoise };
enum class Curve { Linear, Exp };
enum class FilterType { None, LowPass, HighPass, BandPass };

// A value moving from `start` to `end` over `time` seconds (time <= 0: over the layer's gate).
struct Sweep {
    double start = 0, end = 0, time = 0, shape = 1;
    Curve curve = Curve::Exp;
    double At(double t, double gate) const;
};

struct LayerSpec {
    Osc osc = Osc::Sine;
    double gain = 1.0;
    double offset = 0.0;     // seconds after the sound (or note) starts
    double duration = -1.0;  // gate in seconds; < 0 in an instrument: the note's length
    Sweep pitch;             // Hz in an effect or a fixed-pitch layer; multiples of the note otherwise
    bool fixedPitch = false;
    double detune = 0.0;     // cents
    double duty = 0.5;       // square pulse width
    double q = 2.0;          // band width of filtered noise
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;  // Hz, cents, seconds
    double attack = 0.002, decay = 0.1, sustain = 1.0, release = 0.05;
    FilterType filter = FilterType::None;
    Sweep cutoff;
    double filterQ = 0.707;
    bool filterTrack = false;  // cutoff in multiples of the note
    double drive = 0.0;
    int crushBits = 0;
    double crushRate = 0.0;
    int repeatCount = 1;
    double repeatInterval = 0.0, repeatJitter = 0.0, repeatDecay = 1.0, repeatDetune = 0.0;
    double echoDelay = 0.0, echoFeedback = 0.0, echoMix = 0.5, echoDamp = 0.0;
    uint32_t seed = 1;
};

enum class LayerContext { Effect, Instrument };

// Reads one layer; errors name the field under `path` (e.g. "layers[1]").
bool ParseLayer(const nlohmann::json& j, LayerContext context, const std::string& path, uint32_t defaultSeed,
                LayerSpec& out, std::string& error);

// Seconds from the sound's start to the end of the layer's last echo, for a note gate of `noteGate`.
double LayerLength(const LayerSpec& layer, double noteGate);

// Adds the layer into `out` (resized as needed), sample 0 being the sound's start. `noteHz` is the note's
// frequency (ignored by fixed-pitch layers and effects).
void RenderLayer(const LayerSpec& layer, double noteHz, double noteGate, int sampleRate, std::vector<float>& out);

}  // namespace engine::synth
