#include "campaign/SceneMaster.h"

#include "campaign/TransitionManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/World.h"

SceneMaster* SceneMaster::instance = nullptr;

void SceneMaster::Awake() {
    if (instance && instance != this && instance->IsAlive() && !instance->gameObject()->IsDestroyed()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void SceneMaster::Start() {
    if (instance != this) return;
    // Real time: a scene opened while the battle was paused must still uncover.
    engine::Routines::Start(this, PlaySceneTransition(), true);
}

void SceneMaster::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine SceneMaster::PlaySceneTransition() {
    if (TransitionManager* t = TransitionManager::instance) t->PlayTransition(TransitionManager::OUT);
    co_await engine::WaitSeconds{WAIT_BEFORE_RESET};
    if (TransitionManager* t = TransitionManager::instance) t->PlayTransition(TransitionManager::RESET);
}

engine::Routine SceneMaster::LoadScene(std::string sceneName) {
    if (changing_) {
        engine::Log::Info("Scene change to \"" + sceneName + "\" ignored: going to \"" + pending_ + "\" already");
        co_return;
    }
    changing_ = true;
    pending_ = sceneName;
    co_await engine::WaitSeconds{WAIT_BEFORE_COVER};
    if (TransitionManager* t = TransitionManager::instance) t->PlayTransition(TransitionManager::IN);
    co_await engine::WaitSeconds{WAIT_BEFORE_LOAD};
    if (!engine::SceneManager::LoadScene(sceneName)) {
        // Only known names are ever asked for; if one is not, the player keeps the current screen.
        changing_ = false;
        pending_.clear();
        if (TransitionManager* t = TransitionManager::instance) t->PlayTransition(TransitionManager::OUT);
    }
}

bool SceneMaster::StartSceneChange(const std::string& sceneName) {
    if (changing_) {
        engine::Log::Info("Scene change to \"" + sceneName + "\" ignored: going to \"" + pending_ + "\" already");
        return false;
    }
    // Real time, like the cover it waits for: a paused battle (game time stopped) can still be left.
    engine::Routines::Start(this, LoadScene(sceneName), true);
    return true;
}

bool SceneMaster::ChangeScene(const std::string& sceneName) {
    if (instance) return instance->StartSceneChange(sceneName);
    engine::Log::Info("No scene master: loading \"" + sceneName + "\" directly");
    return engine::SceneManager::LoadScene(sceneName);
}

void BuildSceneFlow() {
    TransitionManager::Build();
    engine::CreateObject("SceneMaster")->AddComponent<SceneMaster>();
}
