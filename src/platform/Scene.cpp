#include "platform/Scene.h"

#include <map>

#include "platform/Animator.h"
#include "platform/Effects.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace engine {
namespace {

struct SceneState {
    std::map<std::string, SceneManager::Builder> scenes;
    std::string active;
    std::string pending;
    bool hasPending = false;
};
SceneState& SS() {
    static SceneState s;
    return s;
}
std::map<std::string, Prefabs::Builder>& PrefabMap() {
    static std::map<std::string, Prefabs::Builder> m;
    return m;
}

float F(const nlohmann::json& j, size_t i, float d) { return i < j.size() && j[i].is_number() ? j[i].get<float>() : d; }
Color ColorOf(const nlohmann::json& j) {
    if (!j.is_array()) return Color::White();
    return {F(j, 0, 1), F(j, 1, 1), F(j, 2, 1), F(j, 3, 1)};
}
float Num(const nlohmann::json& j, const char* key, float d) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : d;
}
std::string Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ApplyNode(const nlohmann::json& j, GameObject* obj, int depth) {
    if (!j.is_object() || depth > 8) return;
    if (auto n = Str(j, "name"); !n.empty()) obj->name = n;
    if (auto t = Str(j, "tag"); !t.empty()) obj->tag = t;
    if (auto it = j.find("position"); it != j.end() && it->is_array())
        obj->transform().localPosition = {F(*it, 0, 0), F(*it, 1, 0), F(*it, 2, 0)};
    if (auto it = j.find("scale"); it != j.end() && it->is_array())
        obj->transform().localScale = {F(*it, 0, 1), F(*it, 1, 1), 1};
    if (auto it = j.find("rotation"); it != j.end() && it->is_number()) obj->transform().localRotation = it->get<float>();
    std::string sprite = Str(j, "sprite");
    std::string animator = Str(j, "animator");
    std::string clip = Str(j, "clip");
    if (!sprite.empty() || !animator.empty() || !clip.empty() || j.contains("sortingOrder")) {
        auto* sr = obj->GetComponent<SpriteRenderer>();
        if (!sr) sr = obj->AddComponent<SpriteRenderer>();
        if (!sprite.empty()) sr->SetSprite(sprite);
        sr->sortingOrder = static_cast<int>(Num(j, "sortingOrder", static_cast<float>(sr->sortingOrder)));
        if (auto it = j.find("color"); it != j.end()) sr->color = ColorOf(*it);
        if (auto m = Str(j, "material"); !m.empty()) sr->material = Material::FromPath(m);
        if (auto it = j.find("flipX"); it != j.end() && it->is_boolean()) sr->flipX = it->get<bool>();
    }
    if (!animator.empty()) {
        if (auto ctrl = Resources::LoadAnimator(animator)) {
            auto* an = obj->GetComponent<Animator>();
            if (!an) an = obj->AddComponent<Animator>();
            an->SetController(ctrl);
        } else {
            Log::Once("animator-missing:" + animator, "Missing animator \"" + animator + "\"");
        }
    }
    bool oneShot = j.value("oneShot", false);
    if (!clip.empty() || oneShot) {
        ClipPtr c = clip.empty() ? nullptr : Resources::LoadClip(clip);
        if (!clip.empty() && !c) Log::Once("clip-missing:" + clip, "Missing animation clip \"" + clip + "\"");
        if (oneShot) {
            obj->AddComponent<OneShotAnimation>(c);
        } else if (c) {
            // A looping clip without an animator: a one-state controller.
            auto ctrl = std::make_shared<AnimatorController>();
            ctrl->path = clip;
            ctrl->defaultState = "loop";
            ctrl->states.push_back({"loop", c, ""});
            auto* an = obj->GetComponent<Animator>();
            if (!an) an = obj->AddComponent<Animator>();
            an->SetController(ctrl);
        }
    }
    if (auto it = j.find("particles"); it != j.end() && it->is_object()) {
        auto* ps = obj->AddComponent<ParticleSystem>();
        const auto& p = *it;
        if (auto s = Str(p, "sprite"); !s.empty()) ps->sprite = Resources::LoadSprite(s);
        ps->rate = Num(p, "rate", ps->rate);
        ps->lifetime = Num(p, "lifetime", ps->lifetime);
        ps->speed = Num(p, "speed", ps->speed);
        ps->spread = Num(p, "spread", ps->spread);
        ps->direction = Num(p, "direction", ps->direction);
        ps->startSize = Num(p, "startSize", ps->startSize);
        ps->endSize = Num(p, "endSize", ps->endSize);
        ps->sortingOrder = static_cast<int>(Num(p, "sortingOrder", static_cast<float>(ps->sortingOrder)));
        ps->maxParticles = static_cast<int>(Num(p, "maxParticles", static_cast<float>(ps->maxParticles)));
        if (auto g = p.find("gravity"); g != p.end() && g->is_array()) ps->gravity = {F(*g, 0, 0), F(*g, 1, 0)};
        if (auto b = p.find("emitBox"); b != p.end() && b->is_array()) ps->emitBox = {F(*b, 0, 0), F(*b, 1, 0)};
        if (auto c = p.find("startColor"); c != p.end()) ps->startColor = ColorOf(*c);
        if (auto c = p.find("endColor"); c != p.end()) ps->endColor = ColorOf(*c);
        ps->playOnStart = p.value("playOnStart", true);
    }
    if (auto it = j.find("trail"); it != j.end() && it->is_object()) {
        auto* tr = obj->AddComponent<TrailRenderer>();
        tr->width = Num(*it, "width", tr->width);
        tr->lifetime = Num(*it, "lifetime", tr->lifetime);
        if (auto c = it->find("color"); c != it->end()) tr->color = ColorOf(*c);
        tr->sortingOrder = static_cast<int>(Num(*it, "sortingOrder", static_cast<float>(tr->sortingOrder)));
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
        for (auto& ch : *it) {
            if (!ch.is_object()) continue;
            GameObject* child = World::Get().CreateObject(Str(ch, "name").empty() ? "Child" : Str(ch, "name"),
                                                          &obj->transform());
            ApplyNode(ch, child, depth + 1);
        }
    }
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { SS().scenes[name] = std::move(builder); }
void SceneManager::Unregister(const std::string& name) { SS().scenes.erase(name); }
bool SceneManager::Exists(const std::string& name) { return SS().scenes.count(name) > 0; }
std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : SS().scenes) out.push_back(k);
    return out;
}
const std::string& SceneManager::ActiveScene() { return SS().active; }
bool SceneManager::HasPendingLoad() { return SS().hasPending; }

bool SceneManager::LoadScene(const std::string& name, bool immediate) {
    if (!Exists(name)) {
        Log::Error("Unknown scene \"" + name + "\"");
        return false;
    }
    SS().pending = name;
    SS().hasPending = true;
    if (immediate) ProcessPendingLoad();
    return true;
}

void SceneManager::ProcessPendingLoad() {
    auto& s = SS();
    if (!s.hasPending) return;
    s.hasPending = false;
    std::string name = s.pending;
    World::Get().DestroySceneObjects();
    s.active = name;
    Log::Info("Scene \"" + name + "\"");
    auto it = s.scenes.find(name);
    if (it != s.scenes.end()) {
        auto builder = it->second;  // the builder may register scenes
        builder();
    }
}

void Prefabs::Register(const std::string& path, Builder builder) { PrefabMap()[path] = std::move(builder); }

bool Prefabs::Exists(const std::string& path) {
    return PrefabMap().count(path) > 0 || Resources::Resolve(path, {".prefab.json"}).has_value();
}

std::vector<std::string> Prefabs::RegisteredPaths() {
    std::vector<std::string> out;
    for (auto& [k, v] : PrefabMap()) out.push_back(k);
    return out;
}

bool Prefabs::ApplyJson(const std::string& path, GameObject* obj) {
    auto j = Resources::LoadPrefabJson(path);
    if (!j) return false;
    ApplyNode(*j, obj, 0);
    return true;
}

GameObject* Prefabs::Instantiate(const std::string& path, Vector3 position, Transform* parent) {
    GameObject* obj = nullptr;
    if (auto it = PrefabMap().find(path); it != PrefabMap().end()) {
        auto builder = it->second;
        obj = builder(parent);
    }
    if (!obj) {
        std::string base = path.substr(path.find_last_of('/') + 1);
        obj = World::Get().CreateObject(base, parent);
        if (!ApplyJson(path, obj)) Log::Once("prefab-missing:" + path, "Missing template \"" + path + "\"");
    }
    obj->transform().SetPosition(position);
    return obj;
}

}  // namespace engine
