/*
 * Keeps builders for scenes by name and for templates by path, and turns template JSON into
 * configured objects. LoadScene records a pending name; ProcessPendingLoad then destroys the scene
 * objects and runs the builder. Instantiate tries a registered builder first and falls back to
 * ApplyJson, which compiles the parsed file into a tree of nodes and reuses that tree while the
 * resource cache returns the same parsed file. ApplyNode copies the tree onto an object, creating
 * child objects as it recurses, and has Resolve load the resources on a node's first use.
 */
#include "platform/Scene.h"

#include <map>
#include <optional>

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
// The state is built on the first call, so a Register that runs during another file's static
// initialisation still finds a constructed map.
SceneState& SS() {
    static SceneState s;
    return s;
}
std::map<std::string, Prefabs::Builder>& PrefabMap() {
    static std::map<std::string, Prefabs::Builder> m;
    return m;
}

float F(const nlohmann::json& j, size_t i, float d) { return i < j.size() && j[i].is_number() ? j[i].get<float>() : d; }
// Missing or non-numeric elements count as 1, so [0.2, 0.5] becomes 0.2, 0.5, 1, 1. Anything but
// an array gives white.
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

// A template read once into what instantiating it needs: no key is looked up again per copy (tiles, shots and
// puffs are made hundreds of times a battle). Particles and trails, rare, keep their JSON.
struct TemplateNode {
    std::string name, tag;
    // An empty optional means the key was absent or of the wrong type. ApplyNode then leaves the
    // object's own value alone, which matters when a code builder has already set it.
    std::optional<Vector3> position, scale;
    std::optional<float> rotation;
    bool spriteRenderer = false;
    std::string sprite, animator, clip, material;
    // Looked up on the first copy and kept: the resources live as long as the parsed file this node came from
    // (both go when the resource cache is dropped, and the template is compiled again).
    bool resolved = false;
    SpritePtr spritePtr;
    AnimatorPtr animatorPtr;
    ClipPtr clipPtr;
    Material materialValue;
    std::optional<float> sortingOrder;
    std::optional<Color> color;
    std::optional<bool> flipX;
    bool oneShot = false;
    // Both pointers lead into the parsed JSON and own nothing. They are valid only while
    // CompiledTemplate::source holds that file.
    const nlohmann::json* particles = nullptr;
    const nlohmann::json* trail = nullptr;
    std::vector<TemplateNode> children;
};

// The root has depth 0, so nodes at depths 0 to 8 are read in full, while one at depth 9 keeps its
// name and drops its children. This bounds the recursion here and in ApplyNode.
TemplateNode CompileNode(const nlohmann::json& j, int depth) {
    TemplateNode n;
    n.name = Str(j, "name");
    // Nested deeper than this, a child is made but left empty.
    if (depth > 8) return n;
    n.tag = Str(j, "tag");
    if (auto it = j.find("position"); it != j.end() && it->is_array()) n.position = Vector3{F(*it, 0, 0), F(*it, 1, 0), F(*it, 2, 0)};
    // The third element is ignored and z stays 1; [2] gives (2, 1, 1).
    if (auto it = j.find("scale"); it != j.end() && it->is_array()) n.scale = Vector3{F(*it, 0, 1), F(*it, 1, 1), 1};
    if (auto it = j.find("rotation"); it != j.end() && it->is_number()) n.rotation = it->get<float>();
    n.sprite = Str(j, "sprite");
    n.animator = Str(j, "animator");
    n.clip = Str(j, "clip");
    // A sortingOrder key is enough to ask for a renderer. A color, material or flipX alone is not,
    // and is then never read.
    n.spriteRenderer = !n.sprite.empty() || !n.animator.empty() || !n.clip.empty() || j.contains("sortingOrder");
    if (n.spriteRenderer) {
        if (auto it = j.find("sortingOrder"); it != j.end() && it->is_number()) n.sortingOrder = it->get<float>();
        if (auto it = j.find("color"); it != j.end()) n.color = ColorOf(*it);
        n.material = Str(j, "material");
        if (auto it = j.find("flipX"); it != j.end() && it->is_boolean()) n.flipX = it->get<bool>();
    }
    n.oneShot = j.value("oneShot", false);
    if (auto it = j.find("particles"); it != j.end() && it->is_object()) n.particles = &*it;
    if (auto it = j.find("trail"); it != j.end() && it->is_object()) n.trail = &*it;
    if (auto it = j.find("children"); it != j.end() && it->is_array())
        for (auto& ch : *it)
            if (ch.is_object()) n.children.push_back(CompileNode(ch, depth + 1));
    return n;
}

void Resolve(TemplateNode& n) {
    // Set whether or not the loads succeed, so a missing resource is not looked for again on every
    // copy, only after the template is recompiled.
    n.resolved = true;
    if (n.spriteRenderer && !n.sprite.empty()) n.spritePtr = Resources::LoadSprite(n.sprite);
    if (n.spriteRenderer && !n.material.empty()) n.materialValue = Material::FromPath(n.material);
    if (!n.animator.empty()) n.animatorPtr = Resources::LoadAnimator(n.animator);
    if (!n.clip.empty()) n.clipPtr = Resources::LoadClip(n.clip);
}

// Writes just what the template names, and reuses a SpriteRenderer or Animator the object already
// has. Particle systems, trails, one-shot animations and children are added anew on each call, so
// applying a template twice to one object doubles them.
void ApplyNode(TemplateNode& n, GameObject* obj) {
    if (!n.resolved) Resolve(n);
    if (!n.name.empty()) obj->name = n.name;
    if (!n.tag.empty()) obj->tag = n.tag;
    if (n.position) obj->transform().localPosition = *n.position;
    if (n.scale) obj->transform().localScale = *n.scale;
    if (n.rotation) obj->transform().localRotation = *n.rotation;
    if (n.spriteRenderer) {
        auto* sr = obj->GetComponent<SpriteRenderer>();
        if (!sr) sr = obj->AddComponent<SpriteRenderer>();
        if (!n.sprite.empty()) sr->sprite = n.spritePtr;
        if (n.sortingOrder) sr->sortingOrder = static_cast<int>(*n.sortingOrder);
        if (n.color) sr->color = *n.color;
        if (!n.material.empty()) sr->material = n.materialValue;
        if (n.flipX) sr->flipX = *n.flipX;
    }
    if (!n.animator.empty()) {
        if (auto ctrl = n.animatorPtr) {
            auto* an = obj->GetComponent<Animator>();
            if (!an) an = obj->AddComponent<Animator>();
            an->SetController(ctrl);
        } else {
            Log::Once("animator-missing:" + n.animator, "Missing animator \"" + n.animator + "\"");
        }
    }
    // This comes after the animator step, so for a node naming both an animator and a looping clip
    // that loads, the clip's controller is the last one set.
    if (!n.clip.empty() || n.oneShot) {
        ClipPtr c = n.clipPtr;
        if (!n.clip.empty() && !c) Log::Once("clip-missing:" + n.clip, "Missing animation clip \"" + n.clip + "\"");
        if (n.oneShot) {
            obj->AddComponent<OneShotAnimation>(c);
        } else if (c) {
            // A looping clip without an animator: a one-state controller.
            auto ctrl = std::make_shared<AnimatorController>();
            ctrl->path = n.clip;
            ctrl->defaultState = "loop";
            ctrl->states.push_back({"loop", c, ""});
            auto* an = obj->GetComponent<Animator>();
            if (!an) an = obj->AddComponent<Animator>();
            an->SetController(ctrl);
        }
    }
    if (n.particles) {
        auto* ps = obj->AddComponent<ParticleSystem>();
        const auto& p = *n.particles;
        if (auto s = Str(p, "sprite"); !s.empty()) ps->sprite = Resources::LoadSprite(s);
        // The component's own value is the fallback in these reads, so a template lists only what
        // differs from the defaults.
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
    if (n.trail) {
        const auto& t = *n.trail;
        auto* tr = obj->AddComponent<TrailRenderer>();
        tr->width = Num(t, "width", tr->width);
        tr->lifetime = Num(t, "lifetime", tr->lifetime);
        if (auto c = t.find("color"); c != t.end()) tr->color = ColorOf(*c);
        tr->sortingOrder = static_cast<int>(Num(t, "sortingOrder", static_cast<float>(tr->sortingOrder)));
    }
    for (TemplateNode& ch : n.children) {
        GameObject* child = World::Get().CreateObject(ch.name.empty() ? "Child" : ch.name, &obj->transform());
        ApplyNode(ch, child);
    }
}

// Compiled templates by path, each with the parsed file it came from: when the resource cache is dropped
// (a new overlay), the file is parsed anew and the template compiled again.
struct CompiledTemplate {
    // Holding the file does two jobs: it keeps the nodes' particle and trail pointers valid, and
    // it keeps the old address from being reused, so comparing pointers in ApplyJson cannot
    // mistake a newly parsed file for this one.
    std::shared_ptr<const nlohmann::json> source;
    TemplateNode root;
};
std::map<std::string, CompiledTemplate>& Compiled() {
    static std::map<std::string, CompiledTemplate> m;
    return m;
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

// There is a single pending slot, so the last request wins: asking for A and then B before the
// load is processed builds only B. An unknown name leaves an earlier request in place.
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
    // Cleared before the builder runs, so a LoadScene made by the builder stays pending for the
    // next call instead of being lost.
    s.hasPending = false;
    // Copied because a LoadScene during the steps below would overwrite `pending`.
    std::string name = s.pending;
    World::Get().DestroySceneObjects();
    s.active = name;
    Log::Info("Scene \"" + name + "\"");
    auto it = s.scenes.find(name);
    // The scene may have been unregistered since it was requested. The old objects are then gone
    // and nothing is built.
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

// False means that no JSON could be loaded for the path. A file whose top level is not an object
// still returns true, with an empty template that changes nothing.
bool Prefabs::ApplyJson(const std::string& path, GameObject* obj) {
    auto j = Resources::LoadPrefabJson(path);
    if (!j) return false;
    auto& compiled = Compiled();
    auto it = compiled.find(path);
    // A different pointer means the file was parsed again, so the tree and its resolved resources
    // are replaced together.
    if (it == compiled.end() || it->second.source != j) {
        CompiledTemplate t{j, j->is_object() ? CompileNode(*j, 0) : TemplateNode{}};
        it = compiled.insert_or_assign(path, std::move(t)).first;
    }
    ApplyNode(it->second.root, obj);
    return true;
}

GameObject* Prefabs::Instantiate(const std::string& path, Vector3 position, Transform* parent) {
    GameObject* obj = nullptr;
    if (auto it = PrefabMap().find(path); it != PrefabMap().end()) {
        // Copied so that a builder which registers its own path again does not replace the
        // function while it is running.
        auto builder = it->second;
        obj = builder(parent);
    }
    // Reached when no builder is registered, and also when a builder returns null.
    if (!obj) {
        // The object is named after the last path segment: "units/tank" gives "tank". Without a
        // slash, npos + 1 wraps to 0 and the whole path is used.
        std::string base = path.substr(path.find_last_of('/') + 1);
        obj = World::Get().CreateObject(base, parent);
        if (!ApplyJson(path, obj)) Log::Once("prefab-missing:" + path, "Missing template \"" + path + "\"");
    }
    // Set last, so the requested position overrides the one the template gave its root.
    obj->transform().SetPosition(position);
    return obj;
}

}  // namespace engine
