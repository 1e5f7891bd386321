/*
 * Parses one layer of a sound from JSON and renders it into a float mix. ParseLayer fills a
 * LayerSpec, LayerLength gives the time it can occupy, and RenderLayer adds its repeats to the
 * output, each through RenderVoice, followed by an optional echo. A voice runs in blocks of 16
 * samples through oscillator, filter, envelope, drive and crush, in that order. A note frequency
 * of 0 means pitches are in Hz, as for effects; otherwise they are multiples of the note unless
 * the layer is fixed.
 */
#include "platform/audio/synth/Layer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/Dsp.h"
#include "platform/audio/synth/JsonFields.h"
#include "platform/audio/synth/Synth.h"

namespace engine::synth {

// Value at t seconds into a voice. Without a time of its own the sweep spans the gate, and past
// its span it stays at the end value.
double Sweep::At(double t, double gate) const {
    const double span = time > 0 ? time : gate;
    // With no span to divide by, the sweep is a jump: start at t = 0, end afterwards.
    if (span <= 0 || start == end) return t > 0 && span <= 0 ? end : start;
    double p = std::clamp(t / span, 0.0, 1.0);
    // A shape above 1 holds the change back: shape 2 turns the halfway point 0.5 into 0.25.
    if (shape != 1.0) p = std::pow(p, shape);
    // Moves by equal ratios: halfway from 100 to 400 is 200, where the linear curve gives 250. A
    // ratio needs both ends above zero, so other sweeps fall through to linear.
    if (curve == Curve::Exp && start > 0 && end > 0) return start * std::pow(end / start, p);
    return start + (end - start) * p;
}

namespace {

bool ParseCurve(JsonFields& f, Sweep& s) {
    std::string curve = s.curve == Curve::Exp ? "exp" : "linear";
    if (!f.String("curve", curve)) return false;
    if (curve == "exp") s.curve = Curve::Exp;
    else if (curve == "linear") s.curve = Curve::Linear;
    else return f.Fail("curve", "unknown curve '" + curve + "' (linear, exp)");
    return true;
}

// A sweep is either a bare number (constant) or {"start", "end", "time", "curve", "shape"}.
bool ParseSweep(const nlohmann::json* j, const std::string& path, double lo, double hi, Sweep& s, std::string& error) {
    // An absent field keeps the defaults the caller has put in the sweep.
    if (!j) return true;
    if (j->is_number()) {
        const double v = j->get<double>();
        // Written as a negated test so that a NaN would be refused too.
        if (!(v >= lo && v <= hi)) {
            error = path + ": " + FormatNumber(v) + " is outside " + FormatNumber(lo) + " to " + FormatNumber(hi);
            return false;
        }
        s.start = s.end = v;
        return true;
    }
    JsonFields f(*j, path, error);
    if (!f.Ok()) {
        // Replaces the reader's "expected an object", since a bare number is allowed here as well.
        error = path + ": expected a number or {\"start\", \"end\", ...}";
        return false;
    }
    const bool hadEnd = f.Has("end");
    if (!f.Number("start", s.start, lo, hi)) return false;
    // A start without an end is a constant. This has to come before "end" is read, or the default
    // end (440 for a pitch in Hz) would turn it into a sweep.
    if (!hadEnd) s.end = s.start;
    return f.Number("end", s.end, lo, hi) && f.Number("time", s.time, 0, kMaxEffectSeconds) &&
           f.Number("shape", s.shape, 0.05, 20) && ParseCurve(f, s) && f.Finish();
}

bool ParseOsc(const std::string& name, Osc& osc) {
    static const std::pair<const char*, Osc> kNames[] = {
        {"sine", Osc::Sine},   {"square", Osc::Square}, {"saw", Osc::Saw},
        {"triangle", Osc::Triangle}, {"noise", Osc::Noise}, {"filtered-noise", Osc::FilteredNoise}};
    for (const auto& [n, o] : kNames) {
        if (name == n) {
            osc = o;
            return true;
        }
    }
    return false;
}

// Seconds of echo to leave room for: enough repeats for the feedback to fall to a thousandth.
// Feedback 0.5 needs 10 echoes, which at a 0.25 s delay makes 2.5 s. Without feedback there is one
// echo.
double EchoTail(const LayerSpec& l) {
    if (l.echoDelay <= 0 || l.echoMix <= 0) return 0;
    int echoes = 1;
    if (l.echoFeedback > 0) echoes = static_cast<int>(std::ceil(std::log(1e-3) / std::log(l.echoFeedback)));
    return std::min(l.echoDelay * std::max(echoes, 1), kMaxEffectSeconds);
}

}  // namespace

// Replaces whatever l held. After a false return l may be partly filled and must not be rendered;
// error then names the field by its path.
bool ParseLayer(const nlohmann::json& j, LayerContext context, const std::string& path, uint32_t defaultSeed,
                LayerSpec& l, std::string& error) {
    JsonFields f(j, path, error);
    if (!f.Ok()) return false;
    l = LayerSpec{};
    l.seed = defaultSeed;

    std::string osc = "sine";
    if (!f.String("osc", osc)) return false;
    if (!f.Has("osc") && context == LayerContext::Effect) return f.Fail("osc", "required");
    if (!ParseOsc(osc, l.osc))
        return f.Fail("osc", "unknown oscillator '" + osc + "' (sine, square, saw, triangle, noise, filtered-noise)");

    const double maxT = kMaxEffectSeconds;
    // Masked to 31 bits to fit the signed range that Integer accepts below.
    int seed = static_cast<int>(defaultSeed & 0x7fffffff);
    if (!f.Number("gain", l.gain, 0, 16) || !f.Number("offset", l.offset, 0, maxT) ||
        !f.Number("duration", l.duration, 0, maxT) || !f.Bool("fixed", l.fixedPitch) ||
        !f.Number("detune", l.detune, -2400, 2400) || !f.Number("duty", l.duty, 0.01, 0.99) ||
        !f.Number("q", l.q, 0.1, 50) || !f.Number("drive", l.drive, 0, 100) ||
        !f.Integer("seed", seed, 0, 0x7fffffff))
        return false;
    // Multiplying by an odd number modulo 2^32 is one to one, so different seeds stay different
    // while neighbours such as 1 and 2 land far apart.
    l.seed = static_cast<uint32_t>(seed) * 2654435761u + 1u;
    if (context == LayerContext::Effect && !f.Has("duration")) return f.Fail("duration", "required");

    // Depends on "fixed", so it must follow the reads above. It decides the unit and the allowed
    // range of both pitch and cutoff.
    const bool hz = context == LayerContext::Effect || l.fixedPitch;
    const bool needsPitch = l.osc != Osc::Noise;
    const nlohmann::json* pitch = f.Child("pitch");
    if (hz) {
        if (needsPitch && !pitch) return f.Fail("pitch", "required for a " + osc + " (Hz)");
        l.pitch.start = l.pitch.end = 440;
        if (!ParseSweep(pitch, f.PathOf("pitch"), 1, 20000, l.pitch, error)) return false;
    } else {
        // Multiples of the note: 1 plays it as written, 2 an octave higher.
        l.pitch.start = l.pitch.end = 1;
        if (!ParseSweep(pitch, f.PathOf("pitch"), 0.01, 64, l.pitch, error)) return false;
    }

    if (const auto* vib = f.Child("vibrato")) {
        JsonFields v(*vib, f.PathOf("vibrato"), error);
        if (!v.Number("rate", l.vibratoRate, 0, 40) || !v.Number("depth", l.vibratoDepth, 0, 1200) ||
            !v.Number("delay", l.vibratoDelay, 0, maxT) || !v.Finish())
            return false;
    }
    if (const auto* amp = f.Child("amp")) {
        JsonFields a(*amp, f.PathOf("amp"), error);
        if (!a.Number("attack", l.attack, 0, maxT) || !a.Number("decay", l.decay, 0, maxT) ||
            !a.Number("sustain", l.sustain, 0, 1) || !a.Number("release", l.release, 0, maxT) || !a.Finish())
            return false;
    }
    if (const auto* flt = f.Child("filter")) {
        JsonFields a(*flt, f.PathOf("filter"), error);
        std::string type;
        if (!a.String("type", type)) return false;
        if (type == "lowpass") l.filter = FilterType::LowPass;
        else if (type == "highpass") l.filter = FilterType::HighPass;
        else if (type == "bandpass") l.filter = FilterType::BandPass;
        else return a.Fail("type", "unknown filter '" + type + "' (lowpass, highpass, bandpass)");
        if (!a.Bool("track", l.filterTrack) || !a.Number("q", l.filterQ, 0.1, 30)) return false;
        if (!a.Has("cutoff")) return a.Fail("cutoff", "required");
        // A tracking cutoff on a pitched note is a multiple of the note's frequency, hence the
        // different range. RenderVoice applies the matching scale, and the two conditions have to
        // agree.
        const bool relative = l.filterTrack && !hz;
        if (!ParseSweep(a.Child("cutoff"), a.PathOf("cutoff"), relative ? 0.05 : 10, relative ? 200 : 22000,
                        l.cutoff, error))
            return false;
        if (!a.Finish()) return false;
    }
    if (const auto* crush = f.Child("crush")) {
        JsonFields c(*crush, f.PathOf("crush"), error);
        // The presence of "crush" switches the stage on, because RenderVoice runs it for a bit
        // count above 0. Fields left out then get the mildest setting.
        l.crushBits = 16;
        l.crushRate = kSampleRate;
        if (!c.Integer("bits", l.crushBits, 1, 16) || !c.Number("rate", l.crushRate, 100, kSampleRate) ||
            !c.Finish())
            return false;
    }
    if (const auto* rep = f.Child("repeat")) {
        JsonFields r(*rep, f.PathOf("repeat"), error);
        if (!r.Integer("count", l.repeatCount, 1, 64) || !r.Number("interval", l.repeatInterval, 0, maxT) ||
            !r.Number("jitter", l.repeatJitter, 0, 1) || !r.Number("decay", l.repeatDecay, 0, 2) ||
            !r.Number("detune", l.repeatDetune, 0, 1200) || !r.Finish())
            return false;
    }
    if (const auto* echo = f.Child("echo")) {
        JsonFields e(*echo, f.PathOf("echo"), error);
        if (!e.Ok()) return false;
        if (!e.Has("delay")) return e.Fail("delay", "required");
        if (!e.Number("delay", l.echoDelay, 0.001, 2) || !e.Number("feedback", l.echoFeedback, 0, 0.95) ||
            !e.Number("mix", l.echoMix, 0, 1) || !e.Number("damp", l.echoDamp, 0, 0.99) || !e.Finish())
            return false;
    }
    // Comes last, when each known field, including the optional groups, has been asked for.
    return f.Finish();
}

// Upper bound in seconds, used to size buffers. Offset 0.1, three repeats 0.2 apart, jitter 0.05,
// duration 0.3 and release 0.1 without echo give 0.1 + 0.4 + 0.05 + 0.3 + 0.1 = 0.95. Jitter
// counts once because each repeat is moved from its own nominal start, not from the one before.
double LayerLength(const LayerSpec& l, double noteGate) {
    const double gate = l.duration >= 0 ? l.duration : noteGate;
    return l.offset + (l.repeatCount - 1) * l.repeatInterval + l.repeatJitter + gate + l.release + EchoTail(l);
}

namespace {

// Linear attack to 1, cubic decay to the sustain level, then a squared release once the gate has
// passed. Zero attack, decay or release skips its stage without dividing by zero.
float EnvelopeAt(const LayerSpec& l, double t, double gate) {
    auto held = [&](double u) -> double {
        if (u < l.attack) return u / l.attack;
        const double x = l.decay > 0 ? (u - l.attack) / l.decay : 1.0;
        if (x >= 1.0) return l.sustain;
        const double r = 1.0 - x;
        // With sustain 0.5, halfway through the decay gives 0.5 + 0.5 * 0.125 = 0.5625.
        return l.sustain + (1.0 - l.sustain) * r * r * r;
    };
    if (t < gate) return static_cast<float>(held(t));
    if (l.release <= 0) return 0.0f;
    const double x = (t - gate) / l.release;
    if (x >= 1.0) return 0.0f;
    const double r = 1.0 - x;
    // Releases from the level reached at the gate, so a note let go during its attack or decay
    // does not jump.
    return static_cast<float>(held(gate) * r * r);
}

constexpr size_t kBlock = 16;  // envelopes, pitch and filter cutoff are updated once per block

// The oscillator's raw samples for one block at a fixed frequency.
template <Osc kOsc>
void OscBlock(double& phase, double dt, double duty, Noise& noise, Svf& band, float* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        phase += dt;
        // RenderVoice limits dt to 0.45, so phase stays within [0, 1) between samples, as the
        // corrections below require.
        if (phase >= 1.0) phase = Wrap01(phase);
        double s = 0;
        if constexpr (kOsc == Osc::Sine) {
            s = FastSin(phase);
        } else if constexpr (kOsc == Osc::Saw) {
            s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        } else if constexpr (kOsc == Osc::Square) {
            // Phase counted from the falling edge: with duty 0.25 it is 0 when phase is 0.25. The
            // second correction then smooths that edge as the first does the rising one.
            double p2 = phase + 1.0 - duty;
            if (p2 >= 1.0) p2 -= 1.0;
            s = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(p2, dt);
        } else if constexpr (kOsc == Osc::Triangle) {
            double p2 = phase + 0.5;
            if (p2 >= 1.0) p2 -= 1.0;
            // Peaks at phase 0 and bottoms at 0.5; p2 is 0 at the lower corner. With dt = 0.01 the
            // peak is rounded from 1 to about 0.973.
            s = 4.0 * std::fabs(phase - 0.5) - 1.0 - 8.0 * dt * PolyBlamp(phase, dt) + 8.0 * dt * PolyBlamp(p2, dt);
        } else if constexpr (kOsc == Osc::Noise) {
            s = noise.Next();
        } else {
            s = band.Process(noise.Next(), Svf::Mode::BandPass) * 2.0f;
        }
        out[i] = static_cast<float>(s);
    }
}

// Chooses the waveform once per block, so the sample loop inside has no switch.
void Oscillate(Osc osc, double& phase, double dt, double duty, Noise& noise, Svf& band, float* out, size_t n) {
    switch (osc) {
        case Osc::Sine: OscBlock<Osc::Sine>(phase, dt, duty, noise, band, out, n); break;
        case Osc::Saw: OscBlock<Osc::Saw>(phase, dt, duty, noise, band, out, n); break;
        case Osc::Square: OscBlock<Osc::Square>(phase, dt, duty, noise, band, out, n); break;
        case Osc::Triangle: OscBlock<Osc::Triangle>(phase, dt, duty, noise, band, out, n); break;
        case Osc::Noise: OscBlock<Osc::Noise>(phase, dt, duty, noise, band, out, n); break;
        case Osc::FilteredNoise: OscBlock<Osc::FilteredNoise>(phase, dt, duty, noise, band, out, n); break;
    }
}

// One voice of the layer (one repeat), added at out[0..).
void RenderVoice(const LayerSpec& l, double noteHz, double gate, int sr, uint32_t seed, double pitchMul, float gain,
                 float* out, size_t n) {
    Noise noise(seed);
    Svf filter, band;
    // Same split as in ParseLayer: when true, the pitch is already in Hz and the note frequency is
    // left out.
    const bool hz = l.fixedPitch || noteHz <= 0;
    const double baseMul = std::pow(2.0, l.detune / 1200.0) * pitchMul * (hz ? 1.0 : noteHz);
    const double invSr = 1.0 / sr;
    const Svf::Mode mode = l.filter == FilterType::HighPass  ? Svf::Mode::HighPass
                           : l.filter == FilterType::BandPass ? Svf::Mode::BandPass
                                                               : Svf::Mode::LowPass;
    const double cutoffScale = l.filterTrack && !hz ? noteHz : 1.0;
    const bool sweepFilter = l.cutoff.start != l.cutoff.end;
    const bool sweepPitch = l.pitch.start != l.pitch.end || l.vibratoDepth > 0;
    // Steps on each side of zero: 4 bits give 8, 16 bits give 32768.
    const float crushLevels = l.crushBits > 0 ? static_cast<float>(1 << (l.crushBits - 1)) : 0.0f;
    const double crushStep = l.crushBits > 0 ? static_cast<double>(sr) / l.crushRate : 0.0;
    const float drive = static_cast<float>(l.drive);
    // Scales the tanh so that a full-scale sample stays at full scale. With drive 2, an input of 1
    // gives 1 and 0.5 gives about 0.79.
    const float driveNorm = l.drive > 0 ? static_cast<float>(1.0 / std::tanh(l.drive)) : 1.0f;
    double crushClock = 0;
    float held = 0;
    double phase = 0;
    double freq = 0;
    float buf[kBlock];
    float envNext = EnvelopeAt(l, 0.0, gate);
    for (size_t b = 0; b < n; b += kBlock) {
        const size_t m = std::min(kBlock, n - b);
        const double t = b * invSr;
        // A constant pitch is worked out once, in the first block; vibrato counts as a sweep.
        if (b == 0 || sweepPitch) {
            freq = l.pitch.At(t, gate) * baseMul;
            if (l.vibratoDepth > 0 && t > l.vibratoDelay) {
                // Vibrato fades in over a quarter of a second after its delay and its sine starts
                // at 0, so the pitch does not jump.
                const double ramp = std::min(1.0, (t - l.vibratoDelay) / 0.25);
                freq *= std::pow(2.0, ramp * l.vibratoDepth / 1200.0 * FastSin(l.vibratoRate * (t - l.vibratoDelay)));
            }
            // Keeps dt at or below 0.45, so the correction zones at the two ends of a cycle do not
            // overlap. At 44100 Hz the limit is 19845 Hz.
            freq = std::clamp(freq, 1.0, sr * 0.45);
            if (l.osc == Osc::FilteredNoise) band.Set(freq, l.q, sr);
        }
        if (l.filter != FilterType::None && (b == 0 || sweepFilter))
            filter.Set(l.cutoff.At(t, gate) * cutoffScale, l.filterQ, sr);
        Oscillate(l.osc, phase, freq * invSr, l.duty, noise, band, buf, m);
        if (l.filter != FilterType::None)
            for (size_t i = 0; i < m; ++i) buf[i] = filter.Process(buf[i], mode);
        // The envelope moves linearly within a block (0.36 ms at 44.1 kHz), which is inaudible.
        const float env0 = envNext;
        // Taken at the end of the block and reused as the next block's start, so the gain is
        // continuous. The last block may be shorter, hence m rather than kBlock.
        envNext = EnvelopeAt(l, (b + m) * invSr, gate);
        const float envStep = (envNext - env0) / static_cast<float>(m);
        for (size_t i = 0; i < m; ++i) buf[i] *= env0 + envStep * static_cast<float>(i);
        if (l.drive > 0)
            for (size_t i = 0; i < m; ++i) buf[i] = std::tanh(buf[i] * drive) * driveNorm;
        if (crushLevels > 0) {
            for (size_t i = 0; i < m; ++i) {
                crushClock -= 1.0;
                if (crushClock <= 0) {
                    // Adding the step instead of resetting the clock carries its fraction over: a
                    // step of 2.5 alternates between holds of 2 and 3 samples.
                    crushClock += crushStep;
                    // Rounding follows the envelope, so a fading tail drops to zero below half a
                    // step: under 1/16 at 4 bits.
                    held = std::round(buf[i] * crushLevels) / crushLevels;
                }
                buf[i] = held;
            }
        }
        // Adds rather than assigns, because repeats may overlap and the buffer may already hold
        // other layers.
        for (size_t i = 0; i < m; ++i) out[b + i] += buf[i] * gain;
    }
}

}  // namespace

// Adds the layer to out, which is lengthened when needed but not shortened, so layers of different
// lengths can share one mix.
void RenderLayer(const LayerSpec& l, double noteHz, double noteGate, int sr, std::vector<float>& out) {
    const double gate = l.duration >= 0 ? l.duration : noteGate;
    const size_t total = static_cast<size_t>(std::ceil(LayerLength(l, noteGate) * sr)) + 1;
    const size_t voiceLen = static_cast<size_t>(std::ceil((gate + l.release) * sr)) + 1;
    // Must come before the data pointer is taken below, since growing the vector may move its
    // storage.
    if (out.size() < total) out.resize(total, 0.0f);
    const bool echo = l.echoDelay > 0 && l.echoMix > 0;
    // Without an echo the voices go straight into the mix.
    std::vector<float> dryBuffer(echo ? total : 0, 0.0f);
    float* dry = echo ? dryBuffer.data() : out.data();
    // Separate from the voices' noise, so the timing of repeats does not depend on how many
    // samples a voice draws.
    Noise jitter(l.seed ^ 0xA5A5F00Du);
    float gain = static_cast<float>(l.gain);
    for (int r = 0; r < l.repeatCount; ++r) {
        double start = l.offset + r * l.repeatInterval;
        double pitchMul = 1.0;
        // The first voice keeps its exact start and pitch. Later ones draw both random numbers
        // even when a depth is 0, so changing the detune leaves the start times as they were.
        if (r > 0) {
            start += l.repeatJitter * (2.0 * jitter.Uniform01() - 1.0);
            pitchMul = std::pow(2.0, l.repeatDetune * (2.0 * jitter.Uniform01() - 1.0) / 1200.0);
        }
        const size_t at = static_cast<size_t>(std::max(0.0, start) * sr);
        if (at >= total) break;
        // Cuts a voice that would run past the end of the buffer.
        const size_t n = std::min(voiceLen, total - at);
        RenderVoice(l, noteHz, gate, sr, l.seed + 7919u * static_cast<uint32_t>(r), pitchMul, gain, dry + at, n);
        // Compounds: a decay of 0.5 plays repeats at 1, 0.5 and 0.25 of the gain, and a value
        // above 1 makes them grow.
        gain *= static_cast<float>(l.repeatDecay);
    }
    if (!echo) return;
    // Feedback delay with a damping low-pass inside the loop: each echo a little darker than the last.
    const size_t d = std::max<size_t>(1, static_cast<size_t>(l.echoDelay * sr));
    std::vector<float> wet(total, 0.0f);
    float lp = 0;
    const float damp = static_cast<float>(l.echoDamp);
    const float fb = static_cast<float>(l.echoFeedback);
    const float mix = static_cast<float>(l.echoMix);
    // Starting at d keeps i - d in range. As d is at least 1, wet[i - d] has been computed by the
    // time it is fed back.
    for (size_t i = d; i < total; ++i) {
        const float in = dry[i - d] + fb * wet[i - d];
        // A damp of 0 passes the input unchanged, and higher values lean on the previous output.
        // The low-pass does not amplify, so with feedback of at most 0.95 the echoes die away.
        lp = in + damp * (lp - in);
        wet[i] = lp;
    }
    // With an echo the voices went only to the side buffer, so the dry signal is added here too.
    for (size_t i = 0; i < total; ++i) out[i] += dry[i] + mix * wet[i];
}

}  // namespace engine::synth
