#pragma once

// The settings dialog. For now only its switches: music and sound effects, kept in the preference store
// ("MusicEnabled", "SoundsEnabled": 1 on, 0 off, absent means on) and read again at every use.
class SettingsDialog {
public:
    static constexpr const char* KEY_MUSIC = "MusicEnabled";
    static constexpr const char* KEY_SOUNDS = "SoundsEnabled";

    static bool IsMusicEnabled();
    static void SetMusicEnabled(bool value);
    static bool IsSoundsEnabled();
    static void SetSoundsEnabled(bool value);
};
