/*
 * Checks how sounds are made: at once, on a worker thread, or not at all when sound is off. In
 * worker mode LoadAudio returns a clip that is still pending; Wait lets the worker finish it,
 * while Stop ends the wait without samples. The later tests cover the two ends of that path: an
 * AudioSource whose loop waits for a pending clip, and tracks that play straight from a mapped
 * cache file. Mode, cache folder and audio device are process-wide, so the tests have to set them
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/AudioRender.h"
#include "platform/audio/SoundLoader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBip = "Audio/sfx/Bip";

class SoundLoaderTest : public ::testing::Test {
protected:
    fs::path base;
    void SetUp() override {
        Engine::InitForTests(1);
        // Process id and test name keep apart the folders of tests that run at the same time.
        base = fs::temp_directory_path() / ("tl-sound-loader-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base / "cache");
        Resources::SetCacheDir(base / "cache");
    }
    void TearDown() override {
        // The worker is stopped first, because it may still use the cache folder that is removed
        // at the end.
        SoundLoader::Stop();
        SoundLoader::SetMode(SoundLoader::Mode::Now);
        Resources::ClearCache();
        Engine::InitForTests(1);
        fs::remove_all(base);
    }
    // A clip made at once, as tests and tools make them, to compare against.
    static std::vector<int16_t> MadeNow(const std::string& path) {
        // The mode stays at Now afterwards, so a test that wants the worker must set it after this
        // call.
        SoundLoader::SetMode(SoundLoader::Mode::Now);
        auto clip = Resources::LoadAudio(path);
        // Copied before ClearCache, which makes the next LoadAudio build a new clip instead of
        // returning this one. The file in the cache folder stays.
        std::vector<int16_t> samples = clip->samples;
        Resources::ClearCache();
        return samples;
    }
};

TEST_F(SoundLoaderTest, AWorkerMakesTheSameSoundOnlyAfterItIsLetStart) {
    const std::vector<int16_t> expected = MadeNow(kBip);
    ASSERT_FALSE(expected.empty());
    fs::remove_all(base / "cache");  // rendered, not read: the progress says so

    SoundLoader::SetMode(SoundLoader::Mode::Worker);
    AudioClipPtr clip = Resources::LoadAudio(kBip);
    // A pending clip has length 0 but does not count as missing, so callers can tell "not yet"
    // from "not there".
    EXPECT_FALSE(clip->Ready());
    EXPECT_EQ(clip->Length(), 0.0f);
    EXPECT_FALSE(clip->IsMissing());
    SoundLoader::Progress p = SoundLoader::GetProgress();
    EXPECT_EQ(p.total, 1);
    EXPECT_TRUE(p.rendering);
    EXPECT_TRUE(p.Busy());
    EXPECT_EQ(p.Fraction(), 0.0f);
    // No worker runs before the first frame: nothing is made however long one waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(clip->Ready());

    // Lets the worker start and blocks until the queue is done.
    SoundLoader::Wait();
    ASSERT_TRUE(clip->Ready());
    // The worker must produce the same samples as the direct way, bit for bit.
    EXPECT_EQ(clip->samples, expected);
    EXPECT_GT(clip->Length(), 0.0f);
    p = SoundLoader::GetProgress();
    EXPECT_FALSE(p.Busy());
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(p.Fraction(), 1.0f);
}

// The clip is still counted in total, but as nothing has to be rendered Busy is false even before
// Wait.
TEST_F(SoundLoaderTest, ASoundInTheCacheIsReadWithoutShowingProgress) {
    MadeNow(kBip);  // fills the cache
    SoundLoader::SetMode(SoundLoader::Mode::Worker);
    AudioClipPtr clip = Resources::LoadAudio(kBip);
    EXPECT_EQ(SoundLoader::GetProgress().total, 1);
    EXPECT_FALSE(SoundLoader::GetProgress().rendering);
    EXPECT_FALSE(SoundLoader::GetProgress().Busy());
    SoundLoader::Wait();
    EXPECT_TRUE(clip->Ready());
    EXPECT_FALSE(clip->samples.empty());
}

TEST_F(SoundLoaderTest, AFailureOnTheWorkerIsLoggedOnTheMainThreadAndTheClipIsMissing) {
    fs::create_directories(base / "mod/Audio/sfx");
    std::ofstream(base / "mod/Audio/sfx/Broken.sfx.json") << "{ not json";
    // The overlay is what makes the broken recipe findable under a normal sound path.
    Resources::SetOverlay(base / "mod");
    SoundLoader::SetMode(SoundLoader::Mode::Worker);
    AudioClipPtr clip = Resources::LoadAudio("Audio/sfx/Broken");
    SoundLoader::Wait();
    // A failed clip is ready too: its wait is over, and IsMissing tells the failure.
    EXPECT_TRUE(clip->Ready());
    EXPECT_TRUE(clip->IsMissing());
    EXPECT_TRUE(Log::Contains("Sound \"Audio/sfx/Broken\" could not be made")) << Log::LastLine();
}

// Stop must settle what is still queued, or a clip would stay pending with no worker left to
// finish it.
TEST_F(SoundLoaderTest, StoppingBeforeTheWorkerRanLeavesTheClipsSilentNotPending) {
    SoundLoader::SetMode(SoundLoader::Mode::Worker);
    AudioClipPtr clip = Resources::LoadAudio(kBip);
    SoundLoader::Stop();
    EXPECT_TRUE(clip->Ready());
    EXPECT_TRUE(clip->samples.empty());
    EXPECT_FALSE(SoundLoader::GetProgress().Busy());
}

TEST_F(SoundLoaderTest, WithSoundOffOnlyThePresenceOfTheFileIsChecked) {
    SoundLoader::SetMode(SoundLoader::Mode::Off);
    AudioClipPtr there = Resources::LoadAudio(kBip);
    EXPECT_TRUE(there->Ready());
    EXPECT_FALSE(there->IsMissing());
    EXPECT_TRUE(there->samples.empty());
    AudioClipPtr absent = Resources::LoadAudio("Audio/sfx/NoSuchSound");
    EXPECT_TRUE(absent->IsMissing());
    // Nothing was queued, and the empty cache folder below shows that nothing was rendered either.
    EXPECT_EQ(SoundLoader::GetProgress().total, 0);
    EXPECT_TRUE(fs::is_empty(base / "cache"));
}

// By count alone the short effect would be half of the progress; totalWork weighs each clip by how
// much there is to make.
TEST_F(SoundLoaderTest, ATrackWeighsMoreThanAnEffectInTheProgress) {
    SoundLoader::SetMode(SoundLoader::Mode::Worker);
    Resources::LoadAudio(kBip);
    Resources::LoadAudio("Audio/music/Tarrowind", true);
    const SoundLoader::Progress p = SoundLoader::GetProgress();
    EXPECT_EQ(p.total, 2);
    EXPECT_GT(p.totalWork, 10.0);  // a track's loop runs for many seconds; the effect counts about one
    SoundLoader::Stop();
}

// Stands for the mixer: a clip that is not made yet does not play.
class ReadyOnlyDevice : public AudioDevice {
public:
    int loopStarts = 0;
    int Play(const AudioClipPtr& clip, float pitch, float volume, bool loop) override {
        // Returning 0 means that nothing was started, which leaves the source free to ask again.
        if (!clip || !clip->Ready()) return 0;
        if (loop) ++loopStarts;
        return AudioDevice::Play(clip, pitch, volume, loop);
    }
};

TEST(AudioSourceTest, ALoopAskedForBeforeItsClipIsMadeStartsOnceItIs) {
    Engine::InitForTests(1);
    auto device = std::make_unique<ReadyOnlyDevice>();
    // Ownership moves to Audio in the next line; this plain pointer is kept to read the counter
    // and must not be used once the device is replaced.
    ReadyOnlyDevice* d = device.get();
    Audio::SetDevice(std::move(device));
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(4410, 0);
    // The samples are already there, so this flag alone keeps the clip from being ready.
    clip->pending = std::make_shared<std::atomic<bool>>(true);

    AudioSource loop;
    loop.clip = clip;
    loop.loop = true;
    // The device turns this down, but the source remembers that a loop was asked for and tries
    // again in Update.
    loop.Play();
    AudioSource shot;
    shot.PlayOneShot(clip);  // silent, and never played late
    loop.Update();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(d->loopStarts, 0);

    clip->pending->store(false);
    loop.Update();
    EXPECT_TRUE(loop.isPlaying());
    // A loop that already plays must not be started a second time.
    loop.Update();
    EXPECT_EQ(d->loopStarts, 1);

    // Stopped, it stays stopped.
    loop.Stop();
    // The clip is ready now, so a request still remembered after Stop would start the loop again
    // and raise the count to 2.
    loop.Update();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(d->loopStarts, 1);
    Audio::SetDevice(nullptr);
}

}  // namespace

namespace {

// A track lives once in memory: played from its cache file, mapped, not from a copy of it.
TEST(TrackMemory, ATrackIsPlayedFromItsCacheFileAndSoundsTheSame) {
    Engine::InitForTests(1);
    const fs::path dir = fs::temp_directory_path() / ("tl-track-map-" + std::to_string(::getpid()));
    // The folder must be absent, so that the first render with a cache really renders and the next
    // one finds its file.
    fs::remove_all(dir);
    std::ifstream f(Resources::Resolve("Audio/music/Siege (Preparation)", {".music"}).value_or(""));
    const std::optional<std::string> text = std::string(std::istreambuf_iterator<char>(f), {});
    ASSERT_FALSE(text->empty());
    AudioClip plain, rendered, read;
    std::string error;
    ASSERT_TRUE(RenderAudio("music", *text, "", plain, error)) << error;  // no cache: samples of its own
    EXPECT_EQ(plain.mappedSamples, nullptr);
    ASSERT_TRUE(RenderAudio("music", *text, dir.string(), rendered, error)) << error;  // rendered, written, mapped
    ASSERT_TRUE(RenderAudio("music", *text, dir.string(), read, error)) << error;      // found in the cache
    // Count and Data serve both kinds of clip, so mapped samples can be compared with the plain
    // clip's own.
    for (const AudioClip* c : {&rendered, &read}) {
        EXPECT_NE(c->mappedSamples, nullptr);
        EXPECT_TRUE(c->samples.empty()) << "a second copy stayed in memory";
        ASSERT_EQ(c->Count(), plain.Count());
        EXPECT_TRUE(std::equal(c->Data(), c->Data() + c->Count(), plain.Data()));
        EXPECT_EQ(c->channels, plain.channels);
        EXPECT_FLOAT_EQ(c->Length(), plain.Length());
    }
    // A damaged file is not mapped: the track is rendered again and the file rewritten.
    for (auto& e : fs::directory_iterator(dir)) fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
    // A new clip is needed: the two earlier ones were mapped from the file that has just been
    // halved, and reading a mapping past the end of its file can raise SIGBUS.
    AudioClip again;
    ASSERT_TRUE(RenderAudio("music", *text, dir.string(), again, error)) << error;
    ASSERT_EQ(again.Count(), plain.Count());
    EXPECT_TRUE(std::equal(again.Data(), again.Data() + again.Count(), plain.Data()));
    fs::remove_all(dir);
}

}  // namespace
