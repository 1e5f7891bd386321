#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIButton;
}

// The settings dialog: music, sound and statistics upload switches, kept in the preference store
// ("MusicEnabled", "SoundsEnabled", "StatsUploadEnabled": 1 on, 0 off, absent means on) and read again at
// every use, and the way back to the menu. The upload can only be on while the settings file names a host.
// The statics are the switches alone; the component is the dialog a scene shows.
class SettingsDialog : public engine::Component {
public:
    static constexpr const char* KEY_MUSIC = "MusicEnabled";
    static constexpr const char* KEY_SOUNDS = "SoundsEnabled";
    static constexpr const char* KEY_STATS_UPLOAD = "StatsUploadEnabled";
    // The settings-file entry naming the statistics endpoint's host; empty or absent: no upload.
    static constexpr const char* STATS_HOST_SETTING = "stats.host";
    static constexpr float HIDDEN_Y = -1000.0f;

    static SettingsDialog* instance;

    static bool IsMusicEnabled();
    static void SetMusicEnabled(bool value);
    static bool IsSoundsEnabled();
    static void SetSoundsEnabled(bool value);
    static bool IsStatsUploadAvailable();  // a host is set
    // Available and not switched off by the player.
    static bool IsStatsUploadEnabled();
    static void SetStatsUploadEnabled(bool value);

    engine::Ref<engine::UIButton> musicOnButton, musicOffButton, soundsOnButton, soundsOffButton;
    engine::Ref<engine::UIButton> statsOnButton, statsOffButton;
    // Opens the menu scene (set by the scene that builds the dialog; the scene change lives above this layer).
    std::function<void()> onBackToMenu;

    void Awake() override;  // becomes `instance`
    void Start() override;  // UpdateButtonStatus
    void OnDestroy() override;

    void Show();
    void OnClose();
    bool IsShown() const;
    // Time back to normal speed (a paused or fast battle), then the menu; the stored run stays. Once only.
    void BackToMenu();
    void EnableMusic();
    void DisableMusic();
    void EnableSounds();
    void DisableSounds();
    void EnableStatsUpload();
    void DisableStatsUpload();
    // The switch that is on cannot be pressed again; the other one can. With no host set, neither upload
    // button can be pressed.
    void UpdateButtonStatus();

private:
    bool leaving_ = false;
};
