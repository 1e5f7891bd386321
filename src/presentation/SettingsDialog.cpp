/*
 * Stores the player's switches and runs the dialog that changes them. A switch handler writes the
 * preference first, then UpdateButtonStatus reads it back to set the buttons, and the music
 * handlers also pass the change to a live MusicManager. That order matters because the music
 * player reads the same stored switch by itself. Show and OnClose toggle the whole object, and
 * BackToMenu leaves through a callback supplied from outside.
 */
#include "presentation/SettingsDialog.h"

#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundManager.h"

SettingsDialog* SettingsDialog::instance = nullptr;

// Absent means on: a fresh install plays music and sounds.
bool SettingsDialog::IsMusicEnabled() { return engine::PlayerPrefs::GetInt(KEY_MUSIC, 1) != 0; }

void SettingsDialog::SetMusicEnabled(bool value) { engine::PlayerPrefs::SetInt(KEY_MUSIC, value ? 1 : 0); }

bool SettingsDialog::IsSoundsEnabled() { return engine::PlayerPrefs::GetInt(KEY_SOUNDS, 1) != 0; }

void SettingsDialog::SetSoundsEnabled(bool value) { engine::PlayerPrefs::SetInt(KEY_SOUNDS, value ? 1 : 0); }

bool SettingsDialog::IsStatsUploadAvailable() {
    const auto host = engine::Settings::GetString(STATS_HOST_SETTING);
    return host && !host->empty();
}

bool SettingsDialog::IsStatsUploadEnabled() {
    // A missing host hides the stored choice without changing it, so the choice counts again once
    // a host is set.
    return IsStatsUploadAvailable() && engine::PlayerPrefs::GetInt(KEY_STATS_UPLOAD, 1) != 0;
}

void SettingsDialog::SetStatsUploadEnabled(bool value) {
    engine::PlayerPrefs::SetInt(KEY_STATS_UPLOAD, value ? 1 : 0);
}

namespace {
// GetInstance creates the music player if there is none. The handlers store their switch before
// this call, so a player created here reads the new value in its Awake.
void Bip(SoundId id) { SoundManager::PlaySingle(MusicManager::GetInstance().GetSFXSource(), id, false); }
void SetUsable(engine::UIButton* b, bool usable) {
    if (b) b->interactable = usable;
}
}  // namespace

void SettingsDialog::Awake() { instance = this; }

void SettingsDialog::Start() { UpdateButtonStatus(); }

void SettingsDialog::OnDestroy() {
    // Awake takes over `instance` unconditionally, so an older dialog destroyed later must not
    // clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

// Also switched off while hidden: its shade must not take the taps of the scene behind.
void SettingsDialog::Show() {
    gameObject()->SetActive(true);
    transform().localPosition = {0, 0, 0};
    // The switches may have changed while the dialog was hidden, so the buttons are read from the
    // store again.
    UpdateButtonStatus();
    Bip(SoundId::BIP);
}

void SettingsDialog::OnClose() {
    transform().localPosition = {0, HIDDEN_Y, 0};
    gameObject()->SetActive(false);
    Bip(SoundId::BIP_CANCEL);
}

// Goes by the active flag, not the position, so SetActive in Show and OnClose is what decides the
// answer.
bool SettingsDialog::IsShown() const { return gameObject()->activeSelf(); }

void SettingsDialog::BackToMenu() {
    // The flag is not reset, so a second press cannot start another scene change. The time scale
    // is restored before the callback, or the menu would open at the battle's speed.
    if (leaving_) return;
    leaving_ = true;
    engine::Time::timeScale = 1.0f;
    if (onBackToMenu) onBackToMenu();
}

void SettingsDialog::EnableMusic() {
    SetMusicEnabled(true);
    UpdateButtonStatus();
    if (MusicManager::Exists()) MusicManager::GetInstance().EnableMusic();
    Bip(SoundId::BIP);
}

void SettingsDialog::DisableMusic() {
    // Stored before the volumes drop: a cross-fade under way sees the switch at its next step and
    // ends, instead of raising a channel again.
    SetMusicEnabled(false);
    UpdateButtonStatus();
    if (MusicManager::Exists()) MusicManager::GetInstance().DisableMusic();
    Bip(SoundId::BIP);
}

void SettingsDialog::EnableSounds() {
    SetSoundsEnabled(true);
    UpdateButtonStatus();
    Bip(SoundId::BIP);
}

// Ends without the Bip that the other switch handlers play.
void SettingsDialog::DisableSounds() {
    SetSoundsEnabled(false);
    UpdateButtonStatus();
}

void SettingsDialog::EnableStatsUpload() {
    SetStatsUploadEnabled(true);
    UpdateButtonStatus();
    Bip(SoundId::BIP);
}

void SettingsDialog::DisableStatsUpload() {
    SetStatsUploadEnabled(false);
    UpdateButtonStatus();
    Bip(SoundId::BIP);
}

void SettingsDialog::UpdateButtonStatus() {
    const bool music = IsMusicEnabled(), sounds = IsSoundsEnabled();
    SetUsable(musicOnButton.Get(), !music);
    SetUsable(musicOffButton.Get(), music);
    SetUsable(soundsOnButton.Get(), !sounds);
    SetUsable(soundsOffButton.Get(), sounds);
    const bool statsAvailable = IsStatsUploadAvailable(), stats = IsStatsUploadEnabled();
    // Without a host `stats` is false as well, so `!stats` alone would make the on button usable;
    // statsAvailable prevents that.
    SetUsable(statsOnButton.Get(), statsAvailable && !stats);
    SetUsable(statsOffButton.Get(), statsAvailable && stats);
}
