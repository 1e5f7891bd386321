/*
 * Drives the music manager on a headless engine and checks which tracks start, on which channel,
 * and how loud each channel is as frames pass. The fixture swaps in an audio device that notes
 * each looping start, so a test can tell a track that kept playing from one that was started
 * again. Fades are followed by running a known number of frames and reading the channel volumes,
 * since a fade moves only when the engine is stepped. The tests share global state (the manager,
 * the settings and the time scale), so they lean on the set-up and tear-down around them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "presentation/MusicManager.h"
#include "presentation/SettingsDialog.h"

namespace {

// Records every looping start, so a restarted track shows up.
class RecordingDevice : public engine::AudioDevice {
public:
    struct Start {
        std::string path;
        int voice;
    };
    // Borrowed from the fixture, which owns the list; the engine owns the device, so results have
    // to be kept outside it.
    std::vector<Start>* starts;
    explicit RecordingDevice(std::vector<Start>* s) : starts(s) {}
    int Play(const engine::AudioClipPtr& clip, float pitch, float volume, bool loop) override {
        // The base device still does the playing, so the caller gets its real voice number. Only
        // looping starts with a clip are noted, which keeps one-shots and null clips out of the
        // counts.
        int v = AudioDevice::Play(clip, pitch, volume, loop);
        if (loop && clip) starts->push_back({clip->path, v});
        return v;
    }
};

class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::InitForTests(3);
        engine::Audio::SetDevice(std::make_unique<RecordingDevice>(&starts));
    }
    // The time scale is a static shared by the whole test process. Tear-down also runs after a
    // failed ASSERT, so a paused test cannot leave it at 0.
    void TearDown() override { engine::Time::timeScale = 1.0f; }

    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(dt);
    }
    static float Volume(int channel) { return MusicManager::GetInstance().GetMusicSource(channel)->volume; }

    std::vector<RecordingDevice::Start> starts;
};

// The repeat is tried twice: before any frame has run, and again after five frames with the track
// under way. Both must leave one start on record. Tracks are compared per channel, so LIGHTER_1 on
// channel 1 counts as a new start.
TEST_F(MusicManagerTest, PlayingTheSameTrackAgainDoesNotRestartIt) {
    auto& music = MusicManager::GetInstance();
    music.PlayTrack(MusicManager::LIGHTER_1, 0);
    music.PlayTrack(MusicManager::LIGHTER_1, 0);
    Frames(5);
    music.PlayTrack(MusicManager::LIGHTER_1, 0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].path, "Audio/music/Under the Rain (Preparation)");

    // Another channel, or another track on the channel, does start.
    music.PlayTrack(MusicManager::LIGHTER_1, 1);
    music.PlayTrack(MusicManager::MAP_THEME, 0);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2].path, "Audio/music/Along the Road (Map)");
    EXPECT_EQ(music.trackPlaying.at(0), MusicManager::MAP_THEME);
    EXPECT_EQ(music.trackPlaying.at(1), MusicManager::LIGHTER_1);
    EXPECT_TRUE(music.GetMusicSource(0)->loop);
}

TEST_F(MusicManagerTest, PlayTrackLeavesTheVolumeAlone) {
    auto& music = MusicManager::GetInstance();
    music.GetMusicSource(2)->SetVolume(0.4f);
    music.PlayTrack(MusicManager::MENU_THEME, 2);
    EXPECT_FLOAT_EQ(Volume(2), 0.4f);
}

TEST_F(MusicManagerTest, TracksAreLoadedOnFirstPlayOnly) {
    auto& music = MusicManager::GetInstance();
    // Holds only if the manager is fresh for this test; a track loaded by an earlier test would
    // show up here.
    EXPECT_TRUE(music.tracks.empty());
    music.PlayTrack(MusicManager::BATTLEFIELD_2, 1);
    EXPECT_EQ(music.tracks.size(), 1u);
    EXPECT_TRUE(music.tracks.count(MusicManager::BATTLEFIELD_2));
}

// PlayTrackFromStart takes no channel and acts on the active one. That is channel 1 in a fresh
// manager, so the track is put there first. Unlike a repeated PlayTrack, it must give a second
// start.
TEST_F(MusicManagerTest, PlayTrackFromStartRestartsTheActiveChannel) {
    auto& music = MusicManager::GetInstance();
    music.PlayTrack(MusicManager::MAP_THEME, 1);
    music.PlayTrackFromStart();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].path, "Audio/music/Along the Road (Map)");
}

// One step per frame, each step at least 0.01 s of game time after the previous one; step i brings the old
// channel down to (100 - i) / 100 * 0.9 and the new one up to i / 100 * 0.9.
TEST_F(MusicManagerTest, CrossFadeStepsVolumesInGameTime) {
    auto& music = MusicManager::GetInstance();
    music.EnableMusic();  // channel 1 at full volume
    ASSERT_FLOAT_EQ(Volume(1), 1.0f);
    music.CrossFade(0);
    // The active channel switches at once, while the volumes follow over the next frames. Code
    // that asks for the active channel mid-fade therefore gets the target.
    EXPECT_EQ(music.activeSourceId, 0);
    EXPECT_FLOAT_EQ(Volume(1), 1.0f);  // nothing moves before game time passes
    EXPECT_FLOAT_EQ(Volume(0), 0.0f);

    struct Case {
        int frames;  // total frames of 0.02 s since the cross-fade started
        float from, to;
    };
    // Volumes follow from the step number, not from where the channel stood: the first step takes
    // channel 1 from 1.0 straight to 99 / 100 * 0.9 = 0.891. Step 10 gives 0.81 and 0.09. The row
    // at 150 shows that nothing moves after step 100.
    const Case cases[] = {
        {1, 0.891f, 0.009f}, {10, 0.81f, 0.09f}, {50, 0.45f, 0.45f}, {99, 0.009f, 0.891f}, {100, 0.0f, 0.9f},
        {150, 0.0f, 0.9f},
    };
    // Frame counts in the table are totals, so each row runs only the difference: 1, 9, 40, 49, 1
    // and 50 frames. The rows must stay in rising order.
    int done = 0;
    for (const Case& c : cases) {
        Frames(c.frames - done);
        done = c.frames;
        EXPECT_NEAR(Volume(1), c.from, 1e-5f) << "after " << c.frames << " frames";
        EXPECT_NEAR(Volume(0), c.to, 1e-5f) << "after " << c.frames << " frames";
    }
}

// Ten frames of 0.05 s hold 0.5 s, enough for 50 steps and a volume of 0.45 if the fade caught up.
// One step per frame gives 10 / 100 * 0.9 = 0.09.
TEST_F(MusicManagerTest, CrossFadeTakesAtMostOneStepPerFrame) {
    auto& music = MusicManager::GetInstance();
    music.CrossFade(2);
    Frames(10, 0.05f);  // each frame holds five steps' worth of time
    EXPECT_NEAR(Volume(2), 0.09f, 1e-5f);
}

// Twenty steps give 0.18. The 60 paused frames add none, and 30 more after the pause make 50
// steps, hence 0.45: the fade resumes where it stopped.
TEST_F(MusicManagerTest, PauseHoldsTheCrossFade) {
    auto& music = MusicManager::GetInstance();
    music.CrossFade(2);
    Frames(20);
    ASSERT_NEAR(Volume(2), 0.18f, 1e-5f);
    engine::Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_NEAR(Volume(2), 0.18f, 1e-5f);
    engine::Time::timeScale = 1.0f;
    Frames(30);
    EXPECT_NEAR(Volume(2), 0.45f, 1e-5f);
}

// Old and new channel would be the same source here, so a fade that ran anyway would overwrite the
// 0.3. The 120 frames outlast the 100 steps of a full fade.
TEST_F(MusicManagerTest, CrossFadeToTheActiveChannelChangesNothing) {
    auto& music = MusicManager::GetInstance();
    music.GetMusicSource(1)->SetVolume(0.3f);
    music.CrossFade(1);
    Frames(120);
    EXPECT_FLOAT_EQ(Volume(1), 0.3f);
    EXPECT_EQ(music.activeSourceId, 1);
}

// EnableMusic lifts channel 2 to 1.0 after ten steps. The 90 steps left aim at 0.9 at most and
// must not pull it back down, while channel 1 still ends silent.
TEST_F(MusicManagerTest, AChannelEnabledToFullStaysThereThroughAFade) {
    auto& music = MusicManager::GetInstance();
    music.CrossFade(2);
    Frames(10);
    music.EnableMusic();
    Frames(120);
    EXPECT_FLOAT_EQ(Volume(2), 1.0f);
    EXPECT_FLOAT_EQ(Volume(1), 0.0f);
}

// The choice of channel is remembered while music is off, so switching it on later sounds channel
// 2 at full volume without another fade.
TEST_F(MusicManagerTest, WithMusicOffAFadeOnlyMovesTheActiveChannel) {
    SettingsDialog::SetMusicEnabled(false);
    auto& music = MusicManager::GetInstance();
    music.CrossFade(2);
    Frames(150);
    EXPECT_EQ(music.activeSourceId, 2);
    for (int ch = 0; ch < MusicManager::CHANNEL_COUNT; ++ch) EXPECT_FLOAT_EQ(Volume(ch), 0.0f) << ch;

    SettingsDialog::SetMusicEnabled(true);
    music.EnableMusic();
    EXPECT_FLOAT_EQ(Volume(2), 1.0f);
    EXPECT_FLOAT_EQ(Volume(1), 0.0f);
}

// After 20 frames, 80 steps of the fade are still to come. Silencing the channels once is not
// enough: those steps must not raise channel 0 again.
TEST_F(MusicManagerTest, SwitchingMusicOffMidFadeKeepsEveryChannelSilent) {
    auto& music = MusicManager::GetInstance();
    music.CrossFade(0);
    Frames(20);
    SettingsDialog::SetMusicEnabled(false);
    music.DisableMusic();
    Frames(120);
    for (int ch = 0; ch < MusicManager::CHANNEL_COUNT; ++ch) EXPECT_FLOAT_EQ(Volume(ch), 0.0f) << ch;
}

// At the second call the first fade has 50 steps left and the second needs 100, so for 50 frames
// both work on channel 0. The 150 frames outlast both.
TEST_F(MusicManagerTest, TwoOverlappingFadesBothStep) {
    auto& music = MusicManager::GetInstance();
    music.EnableMusic();
    music.CrossFade(0);
    Frames(50);
    music.CrossFade(2);  // from 0 (at 0.45) to 2, while the first fade still raises 0
    Frames(150);
    // The first fade keeps raising 0 while the second lowers it; the second one's last steps leave it silent.
    EXPECT_NEAR(Volume(0), 0.0f, 1e-5f);
    EXPECT_NEAR(Volume(1), 0.0f, 1e-5f);
    EXPECT_NEAR(Volume(2), 0.9f, 1e-5f);
    EXPECT_EQ(music.activeSourceId, 2);
}

TEST_F(MusicManagerTest, PlayerSurvivesSceneChangesAndRefusesASecondOne) {
    MusicManager* first = &MusicManager::GetInstance();
    first->PlayTrack(MusicManager::MENU_THEME, 2);
    engine::SceneManager::Register("MusicTestScene", [] {});
    engine::SceneManager::LoadScene("MusicTestScene", true);
    Frames(2);
    ASSERT_EQ(MusicManager::instance, first);
    EXPECT_TRUE(first->gameObject()->IsAlive());
    EXPECT_EQ(first->trackPlaying.at(2), MusicManager::MENU_THEME);

    // Clears earlier messages, so the one found below must come from the second manager.
    engine::Log::ClearMemory();
    engine::GameObject* other = engine::CreateObject("MusicManager2");
    other->AddComponent<MusicManager>();
    // The raw pointer says nothing once the object is destroyed; the Ref turns false, which is how
    // the refusal is seen.
    engine::Ref<engine::GameObject> otherRef(other);
    Frames(1);
    EXPECT_EQ(MusicManager::instance, first);
    EXPECT_FALSE(otherRef);
    EXPECT_TRUE(engine::Log::Contains("Cannot reinstanciate MusicManager"));
}

// The bad track, the bad channel and the negative fade target go in separate calls, so each check
// is reached by itself. A rejected fade must also leave the active channel at 1.
TEST_F(MusicManagerTest, UnknownTrackOrChannelIsIgnored) {
    auto& music = MusicManager::GetInstance();
    music.PlayTrack(6, 0);
    music.PlayTrack(0, 3);
    music.CrossFade(-1);
    Frames(5);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(music.activeSourceId, 1);
}

}  // namespace
