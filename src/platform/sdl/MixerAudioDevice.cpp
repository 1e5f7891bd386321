#include "platform/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace engine {

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
        error = std::string("audio device gave no format: ") + Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(freq, format, channels));
}

MixerAudioDevice::MixerAudioDevice(int freq, uint16_t format, int channels)
    : freq_(freq), format_(format), deviceChannels_(channels), channelVoice_(kChannels, 0) {}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);  // no channel may read a chunk while it is freed
    for (auto& [key, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClipPtr& clip, float pitch) {
    if (!clip || clip->missing || clip->samples.empty() || clip->channels <= 0 || clip->sampleRate <= 0) return nullptr;
    int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 10, 400);
    auto key = std::make_pair(clip.get(), hundredths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

    Chunk c;
    c.clip = clip;
    // Played back at the device rate, a clip "recorded" at rate×pitch sounds pitch times higher and shorter.
    int srcRate = std::max(1, static_cast<int>(std::lround(clip->sampleRate * (hundredths / 100.0))));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels), srcRate, format_,
                           static_cast<Uint8>(deviceChannels_), freq_);
    if (!stream) {
        Log::Once("audio-convert", std::string("A sound could not be converted: ") + SDL_GetError());
        chunks_[key] = std::move(c);
        return nullptr;
    }
    SDL_AudioStreamPut(stream, clip->samples.data(), static_cast<int>(clip->samples.size() * sizeof(int16_t)));
    SDL_AudioStreamFlush(stream);
    c.data.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
    int got = c.data.empty() ? 0 : SDL_AudioStreamGet(stream, c.data.data(), static_cast<int>(c.data.size()));
    SDL_FreeAudioStream(stream);
    c.data.resize(static_cast<size_t>(std::max(0, got)));
    if (!c.data.empty()) c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
    Mix_Chunk* out = c.chunk;
    chunks_[key] = std::move(c);
    return out;
}

int MixerAudioDevice::Play(const AudioClipPtr& clip, float pitch, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        Log::Once("audio-busy", "All sound channels are busy: a sound was dropped");
        return 0;
    }
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    int id = nextId_++;
    if (int old = channelVoice_[ch]) voiceChannel_.erase(old);
    channelVoice_[ch] = id;
    voiceChannel_[id] = ch;
    return id;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
    return it->second;
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::Stop(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[ch] = 0;
    }
    voiceChannel_.erase(voice);
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioDevice::Update(float) {
    for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();) {
        int ch = it->second;
        if (channelVoice_[ch] != it->first || !Mix_Playing(ch)) {
            if (channelVoice_[ch] == it->first) channelVoice_[ch] = 0;
            it = voiceChannel_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
