/*
 * Keeps track of playing sounds: the base device holds a list of voices and counts down their
 * time, while AudioSource starts and stops voices on whichever device is current and keeps their
 * ids, with 0 meaning no voice. Both Update methods need to run regularly, one to expire voices,
 * the other to start pending loops and pass on volume changes.
 */
#include "platform/Audio.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& DevicePtr() {
    static std::unique_ptr<AudioDevice> d = std::make_unique<AudioDevice>();
    return d;
}
}  // namespace

int AudioDevice::Play(const AudioClipPtr& clip, float pitch, float volume, bool loop) {
    if (!clip) return 0;
    // Higher pitch shortens the sound: 2 seconds at pitch 2 last 1. The floor avoids a division by
    // zero and caps the stretch at a hundredfold.
    float len = clip->Length() / std::max(0.01f, pitch);
    voices_.push_back({nextId_, clip, pitch, volume, len, loop});
    return nextId_++;
}
void AudioDevice::SetVolume(int voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) v.volume = volume;
}
void AudioDevice::Stop(int voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}
bool AudioDevice::IsPlaying(int voice) const {
    for (auto& v : voices_)
        if (v.id == voice) return true;
    return false;
}
void AudioDevice::Update(float realDelta) {
    for (auto& v : voices_)
        if (!v.loop) v.remaining -= realDelta;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && v.remaining <= 0; }),
                  voices_.end());
}

AudioDevice& Audio::Device() { return *DevicePtr(); }
void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    // A null device puts the silent one back, so Device() has something to dereference.
    DevicePtr() = device ? std::move(device) : std::make_unique<AudioDevice>();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    // Set after Stop, which clears it, and kept even when the device returns 0, so Update can try
    // the loop again.
    looping_ = loop;
    voice_ = Audio::Device().Play(clip, pitch, volume, loop);
    appliedVolume_ = volume;
}

void AudioSource::Stop() {
    if (voice_) Audio::Device().Stop(voice_);
    voice_ = 0;
    looping_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& c) {
    if (!c) return;
    ++oneShotCount;
    lastOneShotPitch = pitch;
    int v = Audio::Device().Play(c, pitch, volume, false);
    if (v) oneShots_.push_back(v);
    // Ids of finished one-shots are dropped here, so the list does not grow with every play.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](int id) { return !Audio::Device().IsPlaying(id); }),
                    oneShots_.end());
}

bool AudioSource::isPlaying() const { return voice_ && Audio::Device().IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_ && v != appliedVolume_) {
        Audio::Device().SetVolume(voice_, v);
        appliedVolume_ = v;
    }
}

void AudioSource::Update() {
    if (looping_ && !voice_ && clip && clip->Ready() && !clip->missing) {
        voice_ = Audio::Device().Play(clip, pitch, volume, true);
        appliedVolume_ = volume;
        return;
    }
    if (voice_ && volume != appliedVolume_) {
        Audio::Device().SetVolume(voice_, volume);
        appliedVolume_ = volume;
    }
}

void AudioSource::OnDestroy() {
    Stop();
    // Stop ends only the main voice; overlapping one-shots have to be ended by id.
    for (int v : oneShots_) Audio::Device().Stop(v);
    oneShots_.clear();
}

}  // namespace engine
