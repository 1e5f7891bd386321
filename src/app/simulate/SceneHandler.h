#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

class SimRun;

// What the bot does in one scene: called once per frame while the scene is live, from a fresh handler each
// time the scene opens. `sinceOpened` is the game time since the scene became live; handlers wait for the
// opening transition to uncover the screen before they act, as a player must.
class SceneHandler {
public:
    // The opening transition uncovers the screen within this.
    static constexpr float SETTLE_SECONDS = 1.6f;

    virtual ~SceneHandler() = default;
    virtual void Step(SimRun& run, float sinceOpened) = 0;
};

// Scene name -> a maker of its handler. A scene without a handler waits until the run is stuck.
using SceneHandlerTable = std::map<std::string, std::function<std::unique_ptr<SceneHandler>()>>;

// Every scene the bot knows how to play, one line each.
const SceneHandlerTable& SceneHandlers();
