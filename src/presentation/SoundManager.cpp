/*
 * Keeps one shared table of loaded clips and plays them on sources that callers own. The table is
 * filled on first use, by GetClip or PlaySingle, and stays until Reset, after which the next use
 * loads it again. The sound switch is read after loading, so the clips are loaded even while
 * sounds are off.
 */
#include "presentation/SoundManager.h"

#include <array>

#include "platform/Random.h"
#include "platform/World.h"
#include "presentation/SettingsDialog.h"

std::map<SoundManager::ID, engine::AudioClipPtr> SoundManager::soundRefs;
bool SoundManager::initialized = false;

namespace {
// The order must follow SoundId, as entry i belongs to number i + 1: FLAK is 22 and reads index
// 21, "Audio/sfx/flak".
constexpr std::array<std::string_view, SoundManager::SOUND_COUNT> kClipPaths = {
    "Audio/sfx/rifle",     "Audio/sfx/hmg",        "Audio/sfx/flamethrower", "Audio/sfx/shotgun",
    "Audio/sfx/sniper",    "Audio/sfx/mortar",     "Audio/sfx/throw",        "Audio/sfx/tank",
    "Audio/sfx/megatank",  "Audio/sfx/explosion",  "Audio/sfx/bazooka",      "Audio/sfx/stamp",
    "Audio/sfx/Bip",       "Audio/sfx/BoopUp",     "Audio/sfx/BoopDown",     "Audio/sfx/Ching",
    "Audio/sfx/Whoosh",    "Audio/sfx/Whoosh2",    "Audio/sfx/BipCancel",    "Audio/sfx/Boom",
    "Audio/sfx/Boom2",     "Audio/sfx/flak",       "Audio/sfx/jetpack",      "Audio/sfx/mechtrooper",
};
}  // namespace

std::string_view SoundManager::GetClipPath(ID key) {
    int i = static_cast<int>(key);
    // Without this test 0 would become index -1, a huge value once cast to size_t.
    if (i < 1 || i > SOUND_COUNT) return {};
    return kClipPaths[static_cast<size_t>(i - 1)];
}

void SoundManager::Initialize() {
    soundRefs.clear();
    for (int i = 1; i <= SOUND_COUNT; ++i) {
        auto key = static_cast<ID>(i);
        // The loader never returns null: a missing clip comes back silent and is logged once.
        soundRefs[key] = engine::Resources::LoadAudio(std::string(GetClipPath(key)));
    }
    initialized = true;
}

engine::AudioClipPtr SoundManager::GetClip(ID key) {
    if (!initialized) Initialize();
    auto it = soundRefs.find(key);
    // Looking up with find keeps an unknown key from adding an empty entry to the table.
    return it == soundRefs.end() ? nullptr : it->second;
}

void SoundManager::PlaySingle(engine::AudioSource* sfxSource, ID key, bool randomized) {
    // No one listens: the effects are not even loaded.
    if (engine::World::Get().IsUnwatched()) return;
    if (!initialized) Initialize();
    if (!SettingsDialog::IsSoundsEnabled()) return;
    if (!sfxSource) return;
    auto clip = GetClip(key);
    if (!clip) return;
    // The pitch stays on the source, so a plain play sets it back to 1 after a random one.
    sfxSource->pitch = randomized ? engine::VisualRandom::Range(lowPitchRange, highPitchRange) : 1.0f;
    sfxSource->PlayOneShot(clip);
}

void SoundManager::Reset() {
    soundRefs.clear();
    initialized = false;
}
