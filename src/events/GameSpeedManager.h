#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIButton;
class ParticleSystem;
}  // namespace engine

// The battle's speed controls: play (scale 1), pause (0) and fast (2). The HUD builds the buttons and the
// particles and hands them over before Start; the controls sit on this object, which Show/Hide slide.
class GameSpeedManager : public engine::Component {
public:
    static GameSpeedManager* instance;
    static constexpr float SLIDE_DISTANCE = 60.0f;  // interface units

    engine::Ref<engine::UIButton> playButton;
    engine::Ref<engine::UIButton> pauseButton;
    engine::Ref<engine::UIButton> fastButton;
    engine::Ref<engine::ParticleSystem> fastParticles;

    static GameSpeedManager* GetInstance() { return instance; }

    void Awake() override;      // registers the instance (a second one destroys itself)
    void Start() override;      // play not pressable, scale 1, particles stopped; wires the buttons
    void OnDestroy() override;  // unregisters; game time back to scale 1

    void OnPlay();
    void OnPause();
    void OnFast();
    bool IsPaused() const;
    void Show();  // slides the controls 60 units up
    void Hide();  // slides them 60 units down, scale 1, particles stopped

    // Hooks the three buttons' clicks to the handlers (Start does it; call again after replacing a button).
    void WireButtons();

private:
    void SetButtons(bool play, bool pause, bool fast);
    void SetParticles(bool on);
};
