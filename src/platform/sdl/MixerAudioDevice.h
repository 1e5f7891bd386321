#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer, which is loaded when the device opens, not at start. The mixer has no pitch
// control, so a clip is resampled once per pitch (rounded to 0.01) into the device format and kept as a chunk;
// one voice is one mixer channel. A clip already in the device's format at pitch 1 is played from its own
// samples, so a music track is in memory once.
class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device now; null (and `error`) when there is none.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    // A device that opens on a thread of its own once the first frame is on screen (its second Update); it is
    // silent until then, and stays so (with a log line) when there is no sound.
    static std::unique_ptr<MixerAudioDevice> OpenAfterFirstFrame();
    ~MixerAudioDevice() override;

    int Play(const AudioClipPtr& clip, float pitch, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float realDelta) override;
    bool IsSilent() const override { return state_.load(std::memory_order_acquire) != State::Open; }

    size_t ChunkCount() const { return chunks_.size(); }
    // Bytes the device holds in converted chunks (the clips' own samples not counted).
    size_t ConvertedBytes() const;

private:
    enum class State { Waiting, Opening, Open, Failed };
    MixerAudioDevice() : channelVoice_(kChannels, 0) {}
    bool OpenNow(std::string& error);
    bool IsOpen() const { return state_.load(std::memory_order_acquire) == State::Open; }
    struct Chunk {
        AudioClipPtr clip;  // keeps the clip (and so the cache key's address) alive
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    int ChannelOf(int voice) const;

    std::atomic<State> state_{State::Waiting};
    std::thread opener_;
    std::string openError_;  // written by the opener before it sets Failed
    bool deferred_ = false, failureLogged_ = false;
    int updates_ = 0;
    int freq_ = 0;
    uint16_t format_ = 0;
    int deviceChannels_ = 0;
    std::map<std::pair<const AudioClip*, int>, Chunk> chunks_;
    std::map<int, int> voiceChannel_;
    std::vector<int> channelVoice_;
};

}  // namespace engine
