#include "presentation/SettingsDialog.h"

#include "platform/store/PlayerPrefs.h"

// Absent means on: a fresh install plays music and sounds.
bool SettingsDialog::IsMusicEnabled() { return engine::PlayerPrefs::GetInt(KEY_MUSIC, 1) != 0; }

void SettingsDialog::SetMusicEnabled(bool value) { engine::PlayerPrefs::SetInt(KEY_MUSIC, value ? 1 : 0); }

bool SettingsDialog::IsSoundsEnabled() { return engine::PlayerPrefs::GetInt(KEY_SOUNDS, 1) != 0; }

void SettingsDialog::SetSoundsEnabled(bool value) { engine::PlayerPrefs::SetInt(KEY_SOUNDS, value ? 1 : 0); }
