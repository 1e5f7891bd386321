#include "platform/AudioRender.h"

#include "platform/audio/synth/Synth.h"

namespace engine {

bool RenderAudio(std::string_view kind, std::string_view source, const std::string& cacheDir, AudioClip& out,
                 std::string& error) {
    synth::Pcm pcm;
    if (!synth::RenderCached(kind, source, cacheDir, pcm, error)) return false;
    out.sampleRate = pcm.sampleRate;
    out.channels = pcm.channels;
    out.samples = std::move(pcm.samples);
    return true;
}

}  // namespace engine
