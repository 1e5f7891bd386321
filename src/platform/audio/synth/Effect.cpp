// Sound effects: a JSON object with a list of layers, mixed, cleaned of DC and brought to a loudness.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/synth/JsonFields.h"
#include "platform/audio/synth/Layer.h"
#include "platform/audio/synth/Limiter.h"
#include "platform/audio/synth/Loudness.h"
#include "platform/audio/synth/PcmConvert.h"
#include "platform/audio/synth/Synth.h"

namespace engine::synth {

bool RenderEffect(std::string_view jsonText, Pcm& out, std::string& error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    JsonFields f(doc, "", error);
    if (!f.Ok()) return false;
    std::string description;
    double loudness = kDefaultEffectLoudness, peakDb = kDefaultEffectPeak;
    if (!f.String("description", description) || !f.Number("loudness", loudness, -40, -6) ||
        !f.Number("peak", peakDb, -40, 0))
        return false;
    const nlohmann::json* layersJson = f.Child("layers");
    if (!layersJson) return f.Fail("layers", "required");
    if (!layersJson->is_array() || layersJson->empty()) return f.Fail("layers", "expected a non-empty list");
    if (layersJson->size() > 32) return f.Fail("layers", "at most 32 layers");
    if (!f.Finish()) return false;

    std::vector<LayerSpec> layers(layersJson->size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const std::string path = "layers[" + std::to_string(i) + "]";
        if (!ParseLayer((*layersJson)[i], LayerContext::Effect, path, static_cast<uint32_t>(i + 1), layers[i], error))
            return false;
        const double length = LayerLength(layers[i], 0);
        if (length > kMaxEffectSeconds) {
            error = path + ": lasts " + FormatNumber(length) + " s (offset, repeats, duration, release and echo), " +
                    "longer than the " + FormatNumber(kMaxEffectSeconds) + " s limit";
            return false;
        }
    }

    std::vector<float> mix;
    for (const auto& layer : layers) RenderLayer(layer, 0, 0, kSampleRate, mix);
    RemoveDc(mix, kSampleRate);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    if (peak <= 1e-9f) {
        error = "layers: the effect renders silent";
        return false;
    }
    // Trailing near-silence (an envelope already at zero, the last quiet echoes) is dropped.
    const float floor = peak * static_cast<float>(std::pow(10.0, -66.0 / 20.0));
    size_t end = mix.size();
    while (end > 1 && std::fabs(mix[end - 1]) < floor) --end;
    mix.resize(std::max<size_t>(end, std::min<size_t>(mix.size(), kSampleRate / 20)));
    // A short fade keeps a truncated echo or release from ending on a click.
    const size_t fade = std::min<size_t>(mix.size(), kSampleRate / 200);
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / fade;
    // Measured at full scale, so even a very quiet definition clears the meter's silence gate.
    for (float& v : mix) v /= peak;
    if (NormalizeLoudness(mix, loudness, peakDb, kSampleRate) == kGatedLufs) {
        error = "layers: the effect renders silent";
        return false;
    }

    out.sampleRate = kSampleRate;
    out.channels = 1;
    ToInt16(mix, out.samples);
    return true;
}

}  // namespace engine::synth
