/*
 * Plays sound effects through one audio source on a headless engine and checks the pitch they get,
 * the settings switch that silences them, and the table from identifier to clip. The source keeps
 * a count of its one-shots and the pitch of the last one, and the tests read their results from
 * there. Pitch comes from the engine's shared random generator and the switches from the
 * preference store, so both are state that a test has to set or start clean.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/SettingsDialog.h"
#include "presentation/SoundManager.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::InitForTests(7);
        source = engine::CreateObject("Sfx")->AddComponent<engine::AudioSource>();
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(SoundManagerTest, RandomizedPitchCoversTheWholeRangeAndNoMore) {
    SettingsDialog::SetSoundsEnabled(true);
    // Starting values lie outside the pitch range on the wrong side, so the first draw replaces
    // both.
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 4000; ++i) {
        if (i % 50 == 0) engine::Engine::Get().Frame(1.0f);  // let finished one-shots go
        SoundManager::PlaySingle(source, SoundManager::ID::RIFLE, true);
        ASSERT_GE(source->lastOneShotPitch, SoundManager::lowPitchRange);
        ASSERT_LE(source->lastOneShotPitch, SoundManager::highPitchRange);
        lowest = std::min(lowest, source->lastOneShotPitch);
        highest = std::max(highest, source->lastOneShotPitch);
    }
    // Both ends are drawn from a closed range; over many draws the extremes come close to them.
    EXPECT_LT(lowest, 0.802f);
    EXPECT_GT(highest, 1.498f);
    EXPECT_EQ(source->oneShotCount, 4000);
}

// The pitch is set to 1.3 between the plays, so the plain play has to write 1.0 itself; merely
// skipping the random draw would leave 1.3 behind.
TEST_F(SoundManagerTest, PlainPlayResetsPitchToOne) {
    SoundManager::PlaySingle(source, SoundManager::ID::SNIPER, true);
    source->pitch = 1.3f;
    SoundManager::PlaySingle(source, SoundManager::ID::SNIPER, false);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    EXPECT_FLOAT_EQ(source->lastOneShotPitch, 1.0f);
    EXPECT_EQ(source->oneShotCount, 2);
}

// Reseeding before each play puts the generator in the same state twice. Another draw slipped in
// between one seed and its play would shift the sequence and break the match.
TEST_F(SoundManagerTest, SeedReproducesThePitch) {
    engine::Random::Seed(99);
    SoundManager::PlaySingle(source, SoundManager::ID::HMG, true);
    float first = source->lastOneShotPitch;
    engine::Random::Seed(99);
    SoundManager::PlaySingle(source, SoundManager::ID::HMG, true);
    EXPECT_FLOAT_EQ(source->lastOneShotPitch, first);
}

TEST_F(SoundManagerTest, NothingPlaysWhenSoundsAreOff) {
    SettingsDialog::SetSoundsEnabled(false);
    // A value other than 1.0, so both a random pitch and the plain play's reset would show.
    source->pitch = 1.25f;
    for (int i = 1; i <= SoundManager::SOUND_COUNT; ++i) {
        SoundManager::PlaySingle(source, static_cast<SoundManager::ID>(i), true);
        SoundManager::PlaySingle(source, static_cast<SoundManager::ID>(i), false);
    }
    EXPECT_EQ(source->oneShotCount, 0);
    EXPECT_FLOAT_EQ(source->pitch, 1.25f);  // an ignored call leaves the source alone

    // Switching back on with the same source shows that the switch caused the silence and is
    // looked up again at a later call.
    SettingsDialog::SetSoundsEnabled(true);
    SoundManager::PlaySingle(source, SoundManager::ID::BIP, false);
    EXPECT_EQ(source->oneShotCount, 1);
}

// The first two checks run before anything is written, so a missing entry has to count as on.
// Reading back with a default of -1 tells a stored 0 from an entry that was never written.
TEST_F(SoundManagerTest, SoundSwitchDefaultsToOnAndIsReadFromTheStore) {
    EXPECT_TRUE(SettingsDialog::IsSoundsEnabled());
    EXPECT_TRUE(SettingsDialog::IsMusicEnabled());
    SettingsDialog::SetSoundsEnabled(false);
    SettingsDialog::SetMusicEnabled(false);
    EXPECT_FALSE(SettingsDialog::IsSoundsEnabled());
    EXPECT_FALSE(SettingsDialog::IsMusicEnabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundsEnabled", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicEnabled", -1), 0);
}

// Every identifier names a clip the package holds, so no battle sound is silently missing.
TEST_F(SoundManagerTest, EveryIdentifierHasAPackagedClip) {
    // Identifiers start at 1, so the loop includes SOUND_COUNT itself; a zero-based loop would
    // miss the last sound.
    for (int i = 1; i <= SoundManager::SOUND_COUNT; ++i) {
        auto key = static_cast<SoundManager::ID>(i);
        std::string path(SoundManager::GetClipPath(key));
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        ASSERT_EQ(path.rfind("Audio/sfx/", 0), 0u) << i;
        EXPECT_TRUE(engine::Resources::Resolve(path, {".sfx.json", ".wav"}).has_value()) << path;
        ASSERT_NE(SoundManager::GetClip(key), nullptr) << path;
    }
    // Values outside the table, 0 below and 25 above, give an empty path.
    EXPECT_TRUE(SoundManager::GetClipPath(static_cast<SoundManager::ID>(0)).empty());
    EXPECT_TRUE(SoundManager::GetClipPath(static_cast<SoundManager::ID>(25)).empty());
}

}  // namespace
