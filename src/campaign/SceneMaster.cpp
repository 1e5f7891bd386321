#include "campaign/SceneMaster.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/World.h"
#include "presentation/TransitionManager.h"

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
    if (SceneCover* t = SceneCover::current) t->PlayTransition(SceneCover::OUT);
    co_await engine::WaitSeconds{WAIT_BEFORE_RESET};
    if (SceneCover* t = SceneCover::current) t->PlayTransition(SceneCover::RESET);
}

engine::Routine SceneMaster::LoadScene(std::string sceneName) {
    if (changing_) {
        engine::Log::Info("Scene change to \"" + sceneName + "\" ignored: going to \"" + pending_ + "\" already");
        co_return;
    }
    changing_ = true;
    pending_ = sceneName;
    co_await engine::WaitSeconds{WAIT_BEFORE_COVER};
    if (SceneCover* t = SceneCover::current) t->PlayTransition(SceneCover::IN);
    co_await engine::WaitSeconds{WAIT_BEFORE_LOAD};
    if (!engine::SceneManager::LoadScene(sceneName)) {
        // Only known names are ever asked for; if one is not, the player keeps the current screen.
        changing_ = false;
        pending_.clear();
        if (SceneCover* t = SceneCover::current) t->PlayTransition(SceneCover::OUT);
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
