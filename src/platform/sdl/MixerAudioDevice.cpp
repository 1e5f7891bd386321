/*
 * Plays clips on SDL2_mixer channels through function pointers gathered at run time. Play gets a
 * chunk for the clip and pitch from ChunkFor, starts it on a free channel and returns a voice id,
 * which later calls turn back into a channel through ChannelOf. Two tables, voice to channel and
 * channel to voice, must agree for a voice to count as live; Update clears out ended ones. A
 * deferred device is opened from Update, and state_ tells the other methods when the mixer may be
 * used.
 */
#include "platform/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/Log.h"

namespace engine {
namespace {

// SDL2_mixer and what it pulls in (decoders, synthesisers) load only when sound starts.
struct MixerLibrary {
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*HaltChannel)(int) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    Mix_Chunk* (*QuickLoadRaw)(Uint8*, Uint32) = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*Volume)(int, int) = nullptr;
    int (*Playing)(int) = nullptr;
    std::string error;  // set when the library or one of its functions is missing

    // Keeps only the first missing name in `error`; later lookups still run but do not overwrite
    // it.
    template <typename F>
    void Find(void* lib, const char* name, F& out) {
        out = reinterpret_cast<F>(dlsym(lib, name));
        if (!out && error.empty()) error = std::string("SDL2_mixer has no ") + name;
    }
};

// Filled once, on first use, by whichever thread gets here first; C++ makes others wait for it. A
// failed load is remembered too, so it is not tried again. The library is not unloaded, which
// keeps the pointers valid.
const MixerLibrary& Mixer() {
    static const MixerLibrary m = [] {
        MixerLibrary l;
#ifdef __EMSCRIPTEN__
        // The browser build links the mixer in.
        l.OpenAudio = &Mix_OpenAudio;
        l.QuerySpec = &Mix_QuerySpec;
        l.AllocateChannels = &Mix_AllocateChannels;
        l.CloseAudio = &Mix_CloseAudio;
        l.HaltChannel = &Mix_HaltChannel;
        l.FreeChunk = &Mix_FreeChunk;
        l.QuickLoadRaw = &Mix_QuickLoad_RAW;
        l.PlayChannelTimed = &Mix_PlayChannelTimed;
        l.Volume = &Mix_Volume;
        l.Playing = &Mix_Playing;
        return l;
#endif
        void* lib = nullptr;
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
            if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!lib) {
            // dlerror may return null, which std::string cannot be built from.
            const char* why = dlerror();
            l.error = std::string("SDL2_mixer could not be loaded: ") + (why ? why : "not found");
            return l;
        }
        l.Find(lib, "Mix_OpenAudio", l.OpenAudio);
        l.Find(lib, "Mix_QuerySpec", l.QuerySpec);
        l.Find(lib, "Mix_AllocateChannels", l.AllocateChannels);
        l.Find(lib, "Mix_CloseAudio", l.CloseAudio);
        l.Find(lib, "Mix_HaltChannel", l.HaltChannel);
        l.Find(lib, "Mix_FreeChunk", l.FreeChunk);
        l.Find(lib, "Mix_QuickLoad_RAW", l.QuickLoadRaw);
        l.Find(lib, "Mix_PlayChannelTimed", l.PlayChannelTimed);
        l.Find(lib, "Mix_Volume", l.Volume);
        l.Find(lib, "Mix_Playing", l.Playing);
        return l;
    }();
    return m;
}

// Clamps first, then scales to the mixer's 0 to 128: 0.5 gives 64, and 1.7 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// On failure the state is still Waiting, so the destructor closes nothing; OpenNow has already
// undone its own steps.
std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    if (!device->OpenNow(error)) return nullptr;
    device->state_.store(State::Open, std::memory_order_release);
    return device;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::OpenAfterFirstFrame() {
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    device->deferred_ = true;
    return device;
}

// Each failure undoes the steps before it, in reverse order. It leaves state_ alone: the caller
// publishes Open only after the format fields below are written.
bool MixerAudioDevice::OpenNow(std::string& error) {
    const MixerLibrary& mix = Mixer();
    if (!mix.error.empty()) {
        error = mix.error;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The opened device may differ from what was requested, so conversions use the format it
    // reports.
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (mix.QuerySpec(&freq, &format, &channels) == 0) {
        error = std::string("audio device gave no format: ") + SDL_GetError();
        mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Channel numbers then run from 0 to kChannels - 1 and index channelVoice_ directly.
    mix.AllocateChannels(kChannels);
    freq_ = freq;
    format_ = format;
    deviceChannels_ = channels;
    return true;
}

MixerAudioDevice::~MixerAudioDevice() {
    // The opener uses this object, and state_ is final only once it has ended, so the join comes
    // before the IsOpen test.
    if (opener_.joinable()) opener_.join();
    if (!IsOpen()) return;
    const MixerLibrary& mix = Mixer();
    mix.HaltChannel(-1);  // no channel may read a chunk while it is freed
    // QuickLoadRaw chunks do not own their samples, so freeing one leaves the buffer to its Chunk
    // entry. The entries go only after that.
    for (auto& [key, c] : chunks_)
        if (c.chunk) mix.FreeChunk(c.chunk);
    chunks_.clear();
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t MixerAudioDevice::ConvertedBytes() const {
    size_t n = 0;
    for (auto& [key, c] : chunks_) n += c.data.size();
    return n;
}

// Returns a chunk owned by chunks_, or null when there is nothing to play. Entries stay until the
// destructor, so a channel can go on reading its samples.
Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClipPtr& clip, float pitch) {
    // A clip still being made is not remembered as unplayable: it plays once it is ready.
    if (!clip || !clip->Ready()) return nullptr;
    if (clip->missing || clip->Count() == 0 || clip->channels <= 0 || clip->sampleRate <= 0) return nullptr;
    // Rounding bounds the number of copies per clip: 1.234 becomes 123, and 0.05 becomes 5, then
    // is raised to 10.
    int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 10, 400);
    auto key = std::make_pair(clip.get(), hundredths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

    const MixerLibrary& mix = Mixer();
    Chunk c;
    c.clip = clip;
    const Uint32 bytes = static_cast<Uint32>(clip->Count() * sizeof(int16_t));
    if (hundredths == 100 && clip->sampleRate == freq_ && clip->channels == deviceChannels_ && format_ == AUDIO_S16SYS) {
        // Already what the device plays: the chunk reads the clip's samples (kept alive by `c.clip`).
        auto* samples = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->Data()));
        c.chunk = mix.QuickLoadRaw(samples, bytes);
        Mix_Chunk* out = c.chunk;
        chunks_[key] = std::move(c);
        return out;
    }
    // Played back at the device rate, a clip "recorded" at rate×pitch sounds pitch times higher and shorter.
    int srcRate = std::max(1, static_cast<int>(std::lround(clip->sampleRate * (hundredths / 100.0))));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels), srcRate, format_,
                           static_cast<Uint8>(deviceChannels_), freq_);
    if (!stream) {
        Log::Once("audio-convert", std::string("A sound could not be converted: ") + SDL_GetError());
        // The null chunk is cached as well, so later plays of this clip and pitch fail at once
        // without converting again.
        chunks_[key] = std::move(c);
        return nullptr;
    }
    SDL_AudioStreamPut(stream, clip->Data(), static_cast<int>(bytes));
    // Without the flush the stream may hold back the last samples, and the size asked for next
    // would be short.
    SDL_AudioStreamFlush(stream);
    c.data.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
    int got = c.data.empty() ? 0 : SDL_AudioStreamGet(stream, c.data.data(), static_cast<int>(c.data.size()));
    SDL_FreeAudioStream(stream);
    c.data.resize(static_cast<size_t>(std::max(0, got)));
    if (!c.data.empty()) c.chunk = mix.QuickLoadRaw(c.data.data(), static_cast<Uint32>(c.data.size()));
    Mix_Chunk* out = c.chunk;
    // Moving the vector hands over its buffer without relocating it, so the chunk's pointer stays
    // good.
    chunks_[key] = std::move(c);
    return out;
}

// Returns 0 when no sound was started.
int MixerAudioDevice::Play(const AudioClipPtr& clip, float pitch, float volume, bool loop) {
    if (!IsOpen()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return 0;
    const MixerLibrary& mix = Mixer();
    // The first -1 picks any free channel, the last sets no time limit; loops are -1 for endless,
    // 0 for once.
    int ch = mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (ch < 0 || ch >= kChannels) {
        Log::Once("audio-busy", "All sound channels are busy: a sound was dropped");
        return 0;
    }
    // A channel keeps the volume of its previous sound, so it is set for each new one.
    mix.Volume(ch, MixVolume(volume));
    int id = nextId_++;
    // The channel may still be listed under a voice that ended since the last Update; that entry
    // goes before the slot is reused.
    if (int old = channelVoice_[ch]) voiceChannel_.erase(old);
    channelVoice_[ch] = id;
    voiceChannel_[id] = ch;
    return id;
}

// Gives -1 for a voice that is unknown or whose channel now belongs to another.
int MixerAudioDevice::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
    return it->second;
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    // A listed voice means Play got past its IsOpen test, so the mixer's functions are there.
    if (int ch = ChannelOf(voice); ch >= 0) Mixer().Volume(ch, MixVolume(volume));
}

void MixerAudioDevice::Stop(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mixer().HaltChannel(ch);
        channelVoice_[ch] = 0;
    }
    voiceChannel_.erase(voice);
}

// A finished sound stays in the tables until the next Update, so the mixer is asked as well.
bool MixerAudioDevice::IsPlaying(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mixer().Playing(ch) != 0;
}

void MixerAudioDevice::Update(float) {
    if (deferred_) {
        // The first Update comes before the first frame is drawn, the second after it is shown.
        if (++updates_ == 2) {
            // Set before the thread starts; afterwards it could overwrite the opener's result.
            state_.store(State::Opening, std::memory_order_release);
            auto open = [this] {
                std::string error;
                const bool ok = OpenNow(error);
                if (!ok) openError_ = error;
                state_.store(ok ? State::Open : State::Failed, std::memory_order_release);
            };
            try {
                opener_ = std::thread([open] {
                    open();
                    SDL_TLSCleanup();  // SDL keeps this thread's error text otherwise
                });
            } catch (const std::system_error&) {
                open();  // no threads here: on this one, the first frame being on screen
            }
        }
        // Acquire pairs with the opener's release: seeing Failed makes openError_ readable here,
        // and seeing Open does the same for the format fields.
        const State state = state_.load(std::memory_order_acquire);
        if (state == State::Failed && !failureLogged_) {
            failureLogged_ = true;
            Log::Info("Sound is off: " + openError_);
        }
        if (state != State::Open) return;
    }
    for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();) {
        int ch = it->second;
        // Drops a voice that finished or lost its channel. The slot is cleared only if it still
        // names this voice, so a newer one is left alone.
        if (channelVoice_[ch] != it->first || !Mixer().Playing(ch)) {
            if (channelVoice_[ch] == it->first) channelVoice_[ch] = 0;
            it = voiceChannel_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
