#pragma once
#include <map>
#include <string_view>

#include "platform/Audio.h"
#include "presentation/SoundId.h"
#include "platform/Resources.h"

// Short sound effects by identifier, played once on a given source. Honours the sound switch of the
// settings at every call.
class SoundManager {
public:
    using ID = SoundId;
    static constexpr int SOUND_COUNT = 24;
    static constexpr float lowPitchRange = 0.8f;
    static constexpr float highPitchRange = 1.5f;

    // Plays the key's clip once on the source: at a pitch drawn in [0.8, 1.5] when randomized, else at 1.
    // Nothing happens when sounds are switched off or the source is null.
    static void PlaySingle(engine::AudioSource* sfxSource, ID key, bool randomized);
    // Loads the 24 clips (a missing clip is silent and logged once by the loader).
    static void Initialize();
    static bool IsInitialized() { return initialized; }
    // "Audio/sfx/rifle", ...; empty for a number outside 1..24.
    static std::string_view GetClipPath(ID key);
    static engine::AudioClipPtr GetClip(ID key);
    // Drops the loaded clips (tests).
    static void Reset();

private:
    static std::map<ID, engine::AudioClipPtr> soundRefs;
    static bool initialized;
};
