/*
 * Plays looping music on parallel channels and changes the audible one by fading volumes. Awake
 * registers the instance and builds the channels; PlayTrack then puts a clip on a channel, and
 * CrossFade starts the routine that makes a channel audible. They share activeSourceId, which the
 * routine moves to its target and which EnableMusic and PlayTrackFromStart act on. The stored
 * music switch is read again at each fade step, so it must be stored before the volumes are
 * changed.
 */
#include "presentation/MusicManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "presentation/SettingsDialog.h"

MusicManager* MusicManager::instance = nullptr;

namespace {
constexpr std::array<std::string_view, MusicManager::TRACK_COUNT> kTrackPaths = {
    "Audio/music/Tarrowind",
    "Audio/music/Siege (Preparation)",
    "Audio/music/Siege (Battle)",
    "Audio/music/Under the Rain (Preparation)",
    "Audio/music/Under the Rain (Battle)",
    "Audio/music/Along the Road (Map)",
};
}  // namespace

std::string_view MusicManager::GetTrackPath(int key) {
    if (key < 0 || key >= TRACK_COUNT) return {};
    return kTrackPaths[static_cast<size_t>(key)];
}

MusicManager& MusicManager::GetInstance() {
    // The dereference below relies on Awake having set `instance` by the time AddComponent
    // returns.
    if (!instance) {
        engine::GameObject* obj = engine::CreateObject("MusicManager");
        obj->AddComponent<MusicManager>();
    }
    return *instance;
}

void MusicManager::Awake() {
    // A second player destroys its own object and returns before adding channels, leaving the
    // first one in charge.
    if (instance && instance != this) {
        engine::Log::Error("Cannot reinstanciate MusicManager");
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::World::Get().DontDestroyOnLoad(gameObject());

    // Channels start silent; the first cross-fade brings one up.
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->loop = true;
        source->volume = 0.0f;
        musicSources.emplace_back(source);
    }
    sfxSource = gameObject()->AddComponent<engine::AudioSource>();
    trackPlaying.clear();
    // Tracks are synthesised when first played, so creating the player costs nothing at start-up.
    tracks.clear();

    if (!SettingsDialog::IsMusicEnabled()) DisableMusic();
}

void MusicManager::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the pointer to the live player.
    if (instance == this) instance = nullptr;
}

engine::AudioClipPtr MusicManager::GetTrack(int key) {
    if (key < 0 || key >= TRACK_COUNT) return nullptr;
    auto it = tracks.find(key);
    if (it != tracks.end()) return it->second;
    // Never null: a missing track is silent and the loader logs it once.
    auto clip = engine::Resources::LoadAudio(std::string(GetTrackPath(key)), true);
    tracks[key] = clip;
    return clip;
}

engine::AudioSource* MusicManager::GetMusicSource(int index) {
    if (index < 0 || index >= static_cast<int>(musicSources.size())) return nullptr;
    return musicSources[static_cast<size_t>(index)].Get();
}

engine::AudioSource* MusicManager::GetSFXSource() { return sfxSource.Get(); }

void MusicManager::PlayTrack(int key, int sourceKey) {
    engine::AudioSource* source = GetMusicSource(sourceKey);
    // Both keys are checked before anything changes, so a bad call leaves the channel and its
    // record as they were.
    if (!source || key < 0 || key >= TRACK_COUNT) {
        engine::Log::Warning("MusicManager: no track " + std::to_string(key) + " on channel " +
                             std::to_string(sourceKey));
        return;
    }
    auto it = trackPlaying.find(sourceKey);
    // PlayTrack(2, 1) called twice starts track 2 once; the second call returns here.
    if (it != trackPlaying.end() && it->second == key) return;  // keep playing where it is
    trackPlaying[sourceKey] = key;
    source->clip = GetTrack(key);
    source->Play();
}

void MusicManager::CrossFade(int toSourceKey) {
    // CrossFadeRoutine indexes musicSources without a check, so a bad channel has to be stopped
    // here.
    if (!GetMusicSource(toSourceKey)) {
        engine::Log::Warning("MusicManager: no music channel " + std::to_string(toSourceKey));
        return;
    }
    engine::Routines::Start(gameObject(), CrossFadeRoutine(toSourceKey));
}

engine::Routine MusicManager::CrossFadeRoutine(int toSourceKey) {
    engine::Ref<engine::AudioSource> from = musicSources[static_cast<size_t>(activeSourceId)];
    engine::Ref<engine::AudioSource> to = musicSources[static_cast<size_t>(toSourceKey)];
    // Set before the early return, so a change of channel counts even with music off, and
    // EnableMusic later raises the right one.
    activeSourceId = toSourceKey;
    if (!SettingsDialog::IsMusicEnabled() || from == to) co_return;

    for (int i = 1; i <= FADE_STEPS; ++i) {
        co_await engine::WaitSeconds(FADE_STEP_SECONDS);
        // Switching music off mid-fade must not let the fade bring a channel back up.
        if (!SettingsDialog::IsMusicEnabled()) co_return;
        if (!from || !to) co_return;
        // At step 25 of 100, down is 0.675 and up is 0.225. The min and max below keep the fade
        // from jumping the wrong way: a channel already at 0.3 stays there until down falls below
        // it, at step 67.
        float down = static_cast<float>(FADE_STEPS - i) / static_cast<float>(FADE_STEPS) * MAX_VOLUME;
        float up = static_cast<float>(i) / static_cast<float>(FADE_STEPS) * MAX_VOLUME;
        from->SetVolume(std::min(from->volume, down));
        to->SetVolume(std::max(to->volume, up));
    }
}

void MusicManager::PlayTrackFromStart() {
    if (auto* source = GetMusicSource(activeSourceId)) source->Play();
}

// Only the active channel is raised; the others stay as they are. The 1.0 is above MAX_VOLUME, and
// the first step of the next fade away from it brings it to 0.891.
void MusicManager::EnableMusic() {
    if (auto* source = GetMusicSource(activeSourceId)) source->SetVolume(1.0f);
}

// Silences all channels, since two can be audible during a fade. Playback is not stopped and
// activeSourceId is kept for EnableMusic.
void MusicManager::DisableMusic() {
    for (auto& source : musicSources)
        if (source) source->SetVolume(0.0f);
}
