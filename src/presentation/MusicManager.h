#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Routine.h"

// The one music player of the process. It sits on an object that survives scene changes and carries three
// looping music channels (0: planning track, 1: battle track, 2: menu, map and victory music) and one channel
// for interface sounds. Moving between screens cross-fades from the audible channel to another one in game
// time; silent channels keep running, so a track resumes where it was.
class MusicManager : public engine::Component {
public:
    static constexpr int MENU_THEME = 0;
    static constexpr int BATTLEFIELD_1 = 1;
    static constexpr int BATTLEFIELD_2 = 2;
    static constexpr int LIGHTER_1 = 3;
    static constexpr int LIGHTER_2 = 4;
    static constexpr int MAP_THEME = 5;
    static constexpr int TRACK_COUNT = 6;
    static constexpr int CHANNEL_COUNT = 3;
    static constexpr float MAX_VOLUME = 0.9f;
    static constexpr int FADE_STEPS = 100;
    static constexpr float FADE_STEP_SECONDS = 0.01f;

    static MusicManager* instance;

    std::vector<engine::Ref<engine::AudioSource>> musicSources;
    engine::Ref<engine::AudioSource> sfxSource;
    std::map<int, engine::AudioClipPtr> tracks;  // filled on first play of each track
    std::map<int, int> trackPlaying;             // channel index -> track key last told to play
    int activeSourceId = 1;

    // The live player, created (with its persistent object) on first use.
    static MusicManager& GetInstance();
    // True when a player exists; lets callers that must not create one (settings) test first.
    static bool Exists() { return instance != nullptr; }

    // Plays the track on the channel unless the channel already plays it; the channel's volume is left alone.
    void PlayTrack(int key, int sourceKey);
    // Starts the cross-fade routine on the player's own object.
    void CrossFade(int toSourceKey);
    void PlayTrackFromStart();
    void EnableMusic();
    void DisableMusic();
    engine::AudioSource* GetSFXSource();
    engine::AudioSource* GetMusicSource(int index);

    // "Audio/music/Tarrowind", ...; empty for an unknown key.
    static std::string_view GetTrackPath(int key);
    engine::AudioClipPtr GetTrack(int key);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CrossFadeRoutine(int toSourceKey);
};
