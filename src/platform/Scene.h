#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace engine {

// Scenes are builders registered under their names; loading one replaces every non-persistent object.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static void Unregister(const std::string& name);  // tests that build their own stand-ins
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();
    // Loads at the end of the current frame (or at once with `immediate`, for tests and start-up).
    static bool LoadScene(const std::string& name, bool immediate = false);
    static const std::string& ActiveScene();
    static bool HasPendingLoad();
    static void ProcessPendingLoad();  // the engine calls it after each frame
};

// Templates ("prefabs") by resource path: a builder registered in code, or a ".prefab.json" file.
class Prefabs {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);
    // Makes the template's object at a world position (parented when given). Never null: an unknown path
    // gives an empty object and a log line.
    static GameObject* Instantiate(const std::string& path, Vector3 position = {}, Transform* parent = nullptr);
    // Builds the look described by a ".prefab.json" onto an object (used by code builders too).
    static bool ApplyJson(const std::string& path, GameObject* obj);
    static std::vector<std::string> RegisteredPaths();
};

}  // namespace engine
