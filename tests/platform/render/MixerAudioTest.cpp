/*
 * Plays generated clips through MixerAudioDevice on SDL's dummy driver and watches voices, chunk
 * counts and converted bytes, since nothing can be heard. Play returns a voice number that the
 * other calls take, with 0 meaning that nothing was started. The fixture opens a device at once;
 * the MixerAudioOpen tests cover deferred opening and a driver that does not exist. Playback runs
 * in real time on other threads, so its results are polled with a deadline.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/Log.h"
#include "platform/sdl/MixerAudioDevice.h"

namespace {

using engine::MixerAudioDevice;

// Makes a mono 16-bit sine at about a quarter of full scale. Tone(0.05f) holds 0.05 × 22050 = 1102
// samples.
engine::AudioClipPtr Tone(float seconds, float hz = 440) {
    auto c = std::make_shared<engine::AudioClip>();
    c->path = "test/tone";
    c->sampleRate = 22050;  // not the device rate: conversion is part of what is tested
    c->channels = 1;
    size_t n = static_cast<size_t>(seconds * c->sampleRate);
    for (size_t i = 0; i < n; ++i)
        c->samples.push_back(static_cast<int16_t>(8000 * std::sin(6.2831853f * hz * static_cast<float>(i) / c->sampleRate)));
    return c;
}

// Polls every 10 ms and returns as soon as the condition holds, so the deadline costs time only on
// failure. The steady clock keeps changes of the system time out of it.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, in case the condition came true during the final sleep.
    return done();
}

// The dummy driver mixes in real time with no hardware, as on CI.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when audio starts, so it has to be set before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        device_ = MixerAudioDevice::Open(error);
        ASSERT_NE(device_, nullptr) << error;
    }
    std::unique_ptr<MixerAudioDevice> device_;
};

TEST_F(MixerAudio, OneShotsEndAndLoopsKeepPlayingUntilStopped) {
    EXPECT_FALSE(device_->IsSilent());
    int shot = device_->Play(Tone(0.05f), 1.0f, 1.0f, false);
    // As short as the one-shot: by the time that one has ended, a loop that failed to repeat would
    // have run out too.
    int loop = device_->Play(Tone(0.05f, 220), 1.0f, 0.5f, true);
    ASSERT_NE(shot, 0);
    ASSERT_NE(loop, 0);
    EXPECT_NE(shot, loop);
    EXPECT_TRUE(device_->IsPlaying(loop));
    EXPECT_TRUE(WaitFor([&] { return !device_->IsPlaying(shot); }, 2.0)) << "a one-shot never ended";
    device_->Update(0.1f);
    EXPECT_TRUE(device_->IsPlaying(loop));
    device_->SetVolume(loop, 0.2f);
    device_->Stop(loop);
    EXPECT_FALSE(device_->IsPlaying(loop));
    device_->Stop(loop);  // twice is harmless
    // A number that Play never gave out here must be ignored as well.
    device_->Stop(12345);
    EXPECT_FALSE(device_->IsPlaying(12345));
}

TEST_F(MixerAudio, PitchesShareAChunkPerHundredth) {
    auto a = Tone(0.1f), b = Tone(0.1f, 330);
    // All four round to 1.00. 0.996 shows that the pitch is rounded and not cut off, which would
    // give 0.99.
    for (float pitch : {1.0f, 1.001f, 1.004f, 0.996f}) device_->Play(a, pitch, 1, false);
    EXPECT_EQ(device_->ChunkCount(), 1u);
    device_->Play(a, 1.2f, 1, false);
    device_->Play(b, 1.0f, 1, false);
    // The new pitch and the new clip add one chunk each to the first.
    EXPECT_EQ(device_->ChunkCount(), 3u);
}

// Three ways to have no sound: a clip marked missing, one without samples, and a null pointer.
TEST_F(MixerAudio, EmptyOrMissingClipsPlayNothing) {
    auto missing = std::make_shared<engine::AudioClip>();
    missing->missing = true;
    EXPECT_EQ(device_->Play(missing, 1, 1, false), 0);
    EXPECT_EQ(device_->Play(std::make_shared<engine::AudioClip>(), 1, 1, false), 0);
    EXPECT_EQ(device_->Play(nullptr, 1, 1, false), 0);
}

// A channel freed by one voice and taken by the next must not make the old voice look alive.
TEST_F(MixerAudio, ReusedChannelsDoNotReviveOldVoices) {
    auto clip = Tone(0.5f);
    std::vector<int> voices;
    // Looping voices never end by themselves, so every channel stays taken until a Stop.
    for (int i = 0; i < MixerAudioDevice::kChannels; ++i) voices.push_back(device_->Play(clip, 1, 1, true));
    for (int v : voices) ASSERT_NE(v, 0);
    EXPECT_EQ(device_->Play(clip, 1, 1, false), 0);  // every channel busy: dropped, not crashed
    // Frees exactly one channel, so the next voice can only land on that one.
    device_->Stop(voices[3]);
    int next = device_->Play(clip, 1, 1, true);
    ASSERT_NE(next, 0);
    EXPECT_TRUE(device_->IsPlaying(next));
    EXPECT_FALSE(device_->IsPlaying(voices[3]));
    device_->SetVolume(voices[3], 0);  // must not touch the new voice's channel
    device_->Stop(voices[3]);
    EXPECT_TRUE(device_->IsPlaying(next));
}

// A track as the synthesiser makes it: stereo at the device's usual rate.
engine::AudioClipPtr StereoTrack(float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->path = "test/track";
    c->sampleRate = 44100;
    c->channels = 2;
    // Two interleaved samples per frame: half a second is 22050 frames, or 44100 values.
    c->samples.assign(static_cast<size_t>(seconds * 44100) * 2, 1000);
    return c;
}

TEST_F(MixerAudio, AClipInTheDeviceFormatIsPlayedFromItsOwnSamples) {
    auto track = StereoTrack(0.5f);
    // Rate, channels and pitch all match the device, so the samples can be used as they are.
    ASSERT_NE(device_->Play(track, 1.0f, 1.0f, true), 0);
    EXPECT_EQ(device_->ConvertedBytes(), 0u) << "a second copy of the track was made";
    // Another pitch, or a mono clip, has to be converted.
    ASSERT_NE(device_->Play(track, 1.5f, 1.0f, false), 0);
    const size_t pitched = device_->ConvertedBytes();
    EXPECT_GT(pitched, 0u);
    ASSERT_NE(device_->Play(Tone(0.1f), 1.0f, 1.0f, false), 0);
    EXPECT_GT(device_->ConvertedBytes(), pitched);
}

TEST_F(MixerAudio, AClipStillBeingMadeIsSilentAndPlaysOnceReady) {
    // The clip pointer is to const, and the test has to set the pending flag, which the maker of a
    // clip shares with its readers.
    auto track = std::const_pointer_cast<engine::AudioClip>(StereoTrack(0.2f));
    track->pending = std::make_shared<std::atomic<bool>>(true);
    EXPECT_EQ(device_->Play(track, 1.0f, 1.0f, false), 0);
    EXPECT_EQ(device_->ChunkCount(), 0u);  // not remembered as unplayable
    // The same clip object must now play, so the refusal above may not have been cached.
    track->pending->store(false);
    EXPECT_NE(device_->Play(track, 1.0f, 1.0f, false), 0);
}

TEST(MixerAudioOpen, ADeferredDeviceOpensAfterTheFirstFrameAndIsSilentUntilThen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = MixerAudioDevice::OpenAfterFirstFrame();
    auto track = StereoTrack(0.5f);
    EXPECT_TRUE(device->IsSilent());
    EXPECT_EQ(device->Play(track, 1, 1, true), 0);
    device->Update(0.016f);  // before the first frame is drawn
    EXPECT_TRUE(device->IsSilent());
    EXPECT_EQ(device->Play(track, 1, 1, true), 0);
    // Two updates are needed: the first comes before anything is drawn, the second starts the
    // opening. That runs in the background, hence the wait.
    device->Update(0.016f);  // the first frame is on screen: it opens on a thread of its own
    EXPECT_TRUE(WaitFor([&] { return !device->IsSilent(); }, 5.0)) << "the device never opened";
    int voice = device->Play(track, 1, 1, true);
    EXPECT_NE(voice, 0);
    EXPECT_TRUE(device->IsPlaying(voice));
}

TEST(MixerAudioOpen, ADeferredDeviceWithNoSoundStaysSilentAndSaysWhy) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto device = MixerAudioDevice::OpenAfterFirstFrame();
    device->Update(0.016f);
    device->Update(0.016f);
    EXPECT_TRUE(WaitFor([&] {
        // Update goes on being called while waiting, as a running game would do, until the reason
        // appears in the log.
        device->Update(0.016f);
        return engine::Log::Contains("Sound is off: no audio");
    }, 5.0)) << engine::Log::LastLine();
    EXPECT_TRUE(device->IsSilent());
    EXPECT_EQ(device->Play(StereoTrack(0.1f), 1, 1, false), 0);
    device.reset();
    // The environment belongs to the whole process, so the working driver is put back for later
    // tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Unlike the deferred device, Open reports the failure straight away through a null result and the
// error text.
TEST(MixerAudioOpen, NoDeviceGivesAnErrorInsteadOfAnObject) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    auto device = MixerAudioDevice::Open(error);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(error.empty());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
