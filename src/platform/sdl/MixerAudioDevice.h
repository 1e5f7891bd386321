#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer. The mixer has no pitch control, so a clip is resampled once per pitch (rounded
// to 0.01) into the device format and kept as a chunk; one voice is one mixer channel.
class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; null (and `error`) when there is none.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    int Play(const AudioClipPtr& clip, float pitch, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float realDelta) override;
    bool IsSilent() const override { return false; }

    size_t ChunkCount() const { return chunks_.size(); }

private:
    MixerAudioDevice(int freq, uint16_t format, int channels);
    struct Chunk {
        AudioClipPtr clip;  // keeps the clip (and so the cache key's address) alive
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    int ChannelOf(int voice) const;

    int freq_;
    uint16_t format_;
    int deviceChannels_;
    std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
    std::map<int, int> voiceChannel_;
    std::vector<int> channelVoice_;
};

}  // namespace engine
