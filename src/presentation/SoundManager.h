#pragma once
#include <map>
#include <string_view>

#include "platform/Audio.h"
#include "platform/Resources.h"

// Short sound effects by identifier, played once on a given source. Honours the sound switch of the
// settings at every call.
class SoundManager {
public:
    enum class ID : int {
        RIFLE = 1,
        HMG = 2,
        FLAMETHROWER = 3,
        SHOTGUN = 4,
        SNIPER = 5,
        MORTAR = 6,
        THROW = 7,
        TANK = 8,
        MEGATANK = 9,
        EXPLOSION = 10,
        BAZOOKA = 11,
        STAMP = 12,
        BIP = 13,
        BOOP_UP = 14,
        BOOP_DOWN = 15,
        CHING = 16,
        WHOOSH = 17,
        WHOOSH2 = 18,
        BIP_CANCEL = 19,
        BOOM = 20,
        BOOM2 = 21,
        FLAK = 22,
        JETPACK = 23,
        MECHTROOPER = 24,
    };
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
