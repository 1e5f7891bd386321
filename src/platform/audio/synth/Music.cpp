// Music: the score's events rendered note by note into a stereo loop. Notes that repeat (drum hits,
// ostinatos) are rendered once and mixed many times; tails that run past the loop's end wrap to its start,
// so the loop point is seamless.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/synth/MusicScore.h"
#include "platform/audio/synth/PcmConvert.h"
#include "platform/audio/synth/Synth.h"

namespace engine::synth {

bool DescribeMusic(std::string_view text, MusicInfo& out, std::string& error) {
    Score score;
    if (!ParseScore(text, score, error)) return false;
    out.tempo = score.tempo;
    out.key = score.key;
    out.beatsPerBar = score.beatsPerBar;
    out.bars = score.TotalBars();
    out.seconds = out.bars * score.BarSeconds();
    return true;
}

namespace {

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

class NoteCache {
public:
    const std::vector<float>& Get(const Instrument& inst, int instIndex, int midi, long gateSamples) {
        auto key = std::make_tuple(instIndex, midi, gateSamples);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        std::vector<float> buf;
        const double gate = static_cast<double>(gateSamples) / kSampleRate;
        for (const auto& layer : inst.layers) RenderLayer(layer, NoteHz(midi), gate, kSampleRate, buf);
        // The last stretch of a release or echo is below hearing; not mixing it saves most of the mixing time.
        size_t end = buf.size();
        while (end > 0 && std::fabs(buf[end - 1]) < 1e-4f) --end;
        buf.resize(end);
        return cache_.emplace(key, std::move(buf)).first->second;
    }

private:
    std::map<std::tuple<int, int, long>, std::vector<float>> cache_;
};

// Written four at a time so that an -O2 build turns it into vector instructions (it is the mixing hot spot).
void AddScaled(float* __restrict dst, const float* __restrict src, size_t n, float gain) {
    size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        dst[k] += src[k] * gain;
        dst[k + 1] += src[k + 1] * gain;
        dst[k + 2] += src[k + 2] * gain;
        dst[k + 3] += src[k + 3] * gain;
    }
    for (; k < n; ++k) dst[k] += src[k] * gain;
}

// dst[(at + i) % loop] += src[i] * gain, in straight runs.
void AddWrapped(std::vector<float>& dst, size_t at, const float* src, size_t n, float gain) {
    const size_t loop = dst.size();
    while (n > 0) {
        const size_t run = std::min(n, loop - at);
        AddScaled(dst.data() + at, src, run, gain);
        src += run;
        n -= run;
        at = 0;
    }
}

// A feedback echo on a looping signal, in place. The delay line is first run over the loop's last
// stretch, so the echoes of the loop's end are heard at its start.
void LoopEcho(std::vector<float>& bus, const Instrument& inst) {
    const size_t loop = bus.size();
    const size_t d = std::min(loop, std::max<size_t>(1, static_cast<size_t>(inst.echoDelay * kSampleRate)));
    const float fb = static_cast<float>(inst.echoFeedback), damp = static_cast<float>(inst.echoDamp);
    const float mix = static_cast<float>(inst.echoMix);
    int echoes = 1;
    if (fb > 0) echoes = static_cast<int>(std::ceil(std::log(1e-4) / std::log(fb)));
    const size_t warm = std::min(loop, d * static_cast<size_t>(std::max(echoes, 1)));
    // Rings of the last d dry inputs and echo outputs.
    std::vector<float> dryRing(d, 0.0f), wetRing(d, 0.0f);
    float lp = 0;
    size_t r = 0;
    auto step = [&](size_t i, bool write) {
        const float in = dryRing[r] + fb * wetRing[r];  // the values of d samples ago
        lp = in + damp * (lp - in);
        dryRing[r] = bus[i];
        wetRing[r] = lp;
        if (++r == d) r = 0;
        if (write) bus[i] += mix * lp;
    };
    for (size_t i = loop - warm; i < loop; ++i) step(i, false);
    for (size_t i = 0; i < loop; ++i) step(i, true);
}

}  // namespace

bool RenderMusic(std::string_view text, Pcm& out, std::string& error) {
    Score score;
    if (!ParseScore(text, score, error)) return false;
    const double barSec = score.BarSeconds();
    const size_t loop = static_cast<size_t>(std::llround(score.TotalBars() * barSec * kSampleRate));
    if (loop == 0) {
        error = "line 1: the song is empty";
        return false;
    }
    std::vector<float> left(loop, 0.0f), right(loop, 0.0f);

    struct Gains {
        float l, r;
        size_t lag;
    };
    std::vector<Gains> gains;
    for (const auto& inst : score.instruments) {
        const double angle = (inst.pan + 1.0) * 0.25 * 3.14159265358979323846;
        gains.push_back({static_cast<float>(std::cos(angle) * inst.gain), static_cast<float>(std::sin(angle) * inst.gain),
                         static_cast<size_t>(inst.spread * 0.001 * kSampleRate) % loop});
    }

    for (size_t ii = 0; ii < score.instruments.size(); ++ii) {
        const Instrument& inst = score.instruments[ii];
        bool plays = false;
        for (int p : score.order)
            for (const NoteEvent& ev : score.patterns[p].events) plays = plays || ev.instrument == static_cast<int>(ii);
        if (!plays) continue;
        NoteCache cache;  // per instrument, so its memory is reused by the next one
        const bool echo = inst.echoDelay > 0 && inst.echoMix > 0;
        // An instrument with an echo is mixed mono onto its own bus first; the others go straight to the mix.
        std::vector<float> bus(echo ? loop : 0, 0.0f);
        int barStart = 0;
        for (int p : score.order) {
            const Pattern& pattern = score.patterns[p];
            for (const NoteEvent& ev : pattern.events) {
                if (ev.instrument != static_cast<int>(ii)) continue;
                const size_t at = static_cast<size_t>(std::llround((barStart + ev.start) * barSec * kSampleRate)) % loop;
                const long gate = std::lround(ev.length * barSec * inst.legato * kSampleRate);
                for (int midi : ev.notes) {
                    const auto& buf = cache.Get(inst, static_cast<int>(ii), midi, gate);
                    if (echo) {
                        AddWrapped(bus, at, buf.data(), buf.size(), ev.velocity);
                    } else {
                        AddWrapped(left, at, buf.data(), buf.size(), gains[ii].l * ev.velocity);
                        AddWrapped(right, (at + gains[ii].lag) % loop, buf.data(), buf.size(), gains[ii].r * ev.velocity);
                    }
                }
            }
            barStart += pattern.bars;
        }
        if (echo) {
            LoopEcho(bus, inst);
            AddWrapped(left, 0, bus.data(), loop, gains[ii].l);
            AddWrapped(right, gains[ii].lag, bus.data(), loop, gains[ii].r);
        }
    }

    // One scale for both channels keeps the balance.
    float peak = 0;
    for (size_t i = 0; i < loop; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    if (peak <= 1e-9f) {
        error = "line 1: the song renders silent";
        return false;
    }
    const float scale = static_cast<float>(std::pow(10.0, score.peakDb / 20.0) / peak);
    out.sampleRate = kSampleRate;
    out.channels = 2;
    out.samples.resize(loop * 2);
    for (size_t i = 0; i < loop; ++i) {
        out.samples[2 * i] = SampleToInt16(left[i] * scale);
        out.samples[2 * i + 1] = SampleToInt16(right[i] * scale);
    }
    return true;
}

}  // namespace engine::synth
