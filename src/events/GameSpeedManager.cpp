/*
 * Three buttons drive one global value, engine::Time::timeScale. No speed is stored here: IsPaused
 * reads the scale back, so a change made elsewhere counts too. Awake claims the static instance,
 * Start wires the clicks and enters the play state, and OnDestroy gives up the instance and
 * restores the scale.
 */
#include "events/GameSpeedManager.h"

#include "battle/BattleContext.h"
#include "events/EventQueueManager.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"

GameSpeedManager* GameSpeedManager::instance = nullptr;

void GameSpeedManager::Awake() {
    // A duplicate only destroys its own object. The instance tests in Start and OnDestroy keep it
    // from resetting the scale or clearing the pointer of the registered one.
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameSpeedManager::Start() {
    if (instance != this) return;
    WireButtons();
    SetButtons(false, true, true);
    engine::Time::timeScale = 1.0f;
    SetParticles(false);
}

void GameSpeedManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // A scene left while paused must not leave the next one frozen.
    engine::Time::timeScale = 1.0f;
}

void GameSpeedManager::WireButtons() {
    if (playButton) playButton->onClick = [this] { OnPlay(); };
    if (pauseButton) pauseButton->onClick = [this] { OnPause(); };
    if (fastButton) fastButton->onClick = [this] { OnFast(); };
}

void GameSpeedManager::SetButtons(bool play, bool pause, bool fast) {
    if (playButton) playButton->interactable = play;
    if (pauseButton) pauseButton->interactable = pause;
    if (fastButton) fastButton->interactable = fast;
}

void GameSpeedManager::SetParticles(bool on) {
    if (!fastParticles) return;
    if (on)
        fastParticles->Play();
    else
        fastParticles->Stop();
}

void GameSpeedManager::OnPlay() {
    SetButtons(false, true, true);
    engine::Time::timeScale = 1.0f;
    SetParticles(false);
    // The queue manager must exist by the time a button is pressed. Only the battle may be
    // missing, and then there is no selection to clear.
    if (BattleContext* battle = EventQueueManager::GetInstance()->GetContext()) battle->ClearUnitSelection();
}

void GameSpeedManager::OnPause() {
    // The selection stays: while paused the player may inspect units.
    SetButtons(true, false, true);
    SetParticles(false);
    engine::Time::timeScale = 0.0f;
}

void GameSpeedManager::OnFast() {
    SetButtons(true, true, false);
    engine::Time::timeScale = 2.0f;
    SetParticles(true);
    if (BattleContext* battle = EventQueueManager::GetInstance()->GetContext()) battle->ClearUnitSelection();
}

bool GameSpeedManager::IsPaused() const { return engine::Time::timeScale == 0.0f; }

// The move is relative, so Show and Hide have to be called in pairs: two Shows in a row would
// leave the controls 120 units up.
void GameSpeedManager::Show() { transform().localPosition.y += SLIDE_DISTANCE; }

void GameSpeedManager::Hide() {
    transform().localPosition.y -= SLIDE_DISTANCE;
    engine::Time::timeScale = 1.0f;
    SetParticles(false);
}
