/*
 * Turns resource paths into files under an ordered list of root folders, and those files into
 * shared objects kept in one process-wide state. The asset loaders look in their map first, then
 * resolve, read and parse, and store the outcome even when it is a failure, so a missing asset is
 * searched for once until the caches are cleared. Animators load their clips and clips load their
 * sprites through the same maps. The state is not locked here, so calls must not overlap between
 * threads.
 */
#include "platform/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/audio/SoundLoader.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The maps are keyed by the resource path as the caller gave it, without the extension that was
// found. A null clip, animator or prefab is a remembered failure, which is different from a path
// that has no entry yet.
struct ResState {
    std::vector<fs::path> roots;
    fs::path packaged;
    fs::path cacheDir;
    std::map<std::string, SpritePtr> sprites;
    std::map<std::string, ClipPtr> clips;
    std::map<std::string, AnimatorPtr> animators;
    std::map<std::string, MaterialDefPtr> materials;
    std::map<std::string, AudioClipPtr> audio;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> prefabs;  // null: missing or broken
    std::map<std::string, std::shared_ptr<const nlohmann::json>> json;     // parsed data files
};
ResState& R() {
    static ResState s;
    return s;
}

// Returns nothing when the file cannot be opened or a read fails; an empty file gives an empty
// string.
std::optional<std::string> ReadFile(const fs::path& p) {
    // Plain reads into a string sized once: hundreds of small asset files are read on a battle's first start.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Zeroed so that a failed fstat leaves a mode that is not a regular file: nothing is reserved,
    // and the loop reads until the end of the data.
    struct stat st {};
    std::string out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) out.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal can interrupt a read before it delivers anything; that is no failure, so the
        // read is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
        // A regular file read to its known size needs no read that returns nothing.
        if (S_ISREG(st.st_mode) && out.size() == static_cast<size_t>(st.st_size)) break;
    }
    ::close(fd);
    // A partly read file is dropped whole, so a parser does not see a cut-off text.
    if (failed) return std::nullopt;
    return out;
}

// A missing key and a value of the wrong type both give the default, so a badly typed field does
// not throw.
float Num(const nlohmann::json& j, const char* key, float def) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<float>() : def;
}

// Natural size of an SVG from its width/height (or viewBox) attributes.
Vector2 SvgSize(const std::string& text) {
    // Looks only inside the opening svg tag, so the width of a shape further down is not taken for
    // that of the picture.
    auto attr = [&](const std::string& name) -> std::optional<std::string> {
        size_t svg = text.find("<svg");
        if (svg == std::string::npos) return std::nullopt;
        size_t end = text.find('>', svg);
        std::string head = text.substr(svg, end == std::string::npos ? std::string::npos : end - svg);
        size_t p = 0;
        while ((p = head.find(name + "=\"", p)) != std::string::npos) {
            // The name must not be the tail of a longer one: a search for width skips
            // stroke-width, because a dash stands before the match, and goes on behind it.
            if (p > 0 && (std::isalnum(static_cast<unsigned char>(head[p - 1])) || head[p - 1] == '-')) {
                p += name.size();
                continue;
            }
            size_t s = p + name.size() + 2;
            size_t e = head.find('"', s);
            if (e == std::string::npos) return std::nullopt;
            return head.substr(s, e - s);
        }
        return std::nullopt;
    };
    Vector2 size{0, 0};
    if (auto vb = attr("viewBox")) {
        std::istringstream ss(*vb);
        float x = 0, y = 0, w = 0, h = 0;
        char c;
        // The four numbers may be split by spaces or commas: both "0 0 64 32" and "0,0,64,32" give
        // 64 by 32. Text that does not parse leaves w and h at 0, which the fallback at the end
        // replaces.
        if (ss >> x) {
            if (ss.peek() == ',') ss >> c;
            ss >> y;
            if (ss.peek() == ',') ss >> c;
            ss >> w;
            if (ss.peek() == ',') ss >> c;
            ss >> h;
        }
        size = {w, h};
    }
    auto w = attr("width"), h = attr("height");
    // Width and height win over the viewBox, but only as a pair and only when both are positive.
    // std::stof stops at the first character that is not part of the number, so "64px" reads as
    // 64; it throws when there is no number, and then the viewBox size stays.
    if (w && h) {
        try {
            float fw = std::stof(*w), fh = std::stof(*h);
            if (fw > 0 && fh > 0) size = {fw, fh};
        } catch (...) {
        }
    }
    if (size.x <= 0 || size.y <= 0) size = {128, 128};
    return size;
}

}  // namespace

// The frame's own duration comes first, then the clip's rate, then 0.1 seconds when the rate is
// not positive. An index past the end gets the clip's default instead of reading outside the list.
float AnimationClip::FrameDuration(size_t i) const {
    if (i < frames.size() && frames[i].duration > 0) return frames[i].duration;
    return fps > 0 ? 1.0f / fps : 0.1f;
}

// At fps 10, three frames of which one has a duration of 0.5 last 0.5 + 0.1 + 0.1 = 0.7 seconds; a
// clip without frames lasts 0.
float AnimationClip::Length() const {
    float t = 0;
    for (size_t i = 0; i < frames.size(); ++i) t += FrameDuration(i);
    return t;
}

// The first state of that name wins. The pointer leads into the states vector, so it is good only
// while the controller lives and its list is unchanged.
const AnimatorController::State* AnimatorController::Find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    // The packaged assets do not change while the game runs: an engine started again on them alone (the
    // sandbox, the simulator, tests) keeps what it has read and parsed. An overlay may have changed.
    if (roots.size() == 1 && roots == R().roots) return;
    R().roots = std::move(roots);
    // The last root counts as the packaged one. An empty list leaves the earlier value in place,
    // and SetOverlay does not touch it.
    if (!R().roots.empty()) R().packaged = R().roots.back();
    ClearCache();
}

// Moves the overlay to the front without listing it twice: roots A, P with overlay B become B, A,
// P, and with overlay A they stay A, P. The caches are emptied even when the order is the same, so
// calling this again picks up files rewritten since.
void Resources::SetOverlay(const fs::path& overlay) {
    auto& r = R();
    std::vector<fs::path> roots{overlay};
    for (auto& p : r.roots)
        if (p != overlay) roots.push_back(p);
    r.roots = roots;
    ClearCache();
}

const std::vector<fs::path>& Resources::Roots() { return R().roots; }
fs::path Resources::PackagedRoot() { return R().packaged; }
void Resources::SetCacheDir(const fs::path& dir) { R().cacheDir = dir; }
const fs::path& Resources::CacheDir() { return R().cacheDir; }

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.size() > 512) return false;
    // A NUL would end the path early in system calls that take C strings, so the file opened would
    // not be the one checked.
    if (path[0] == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    // A colon in second place is a drive prefix such as "C:".
    if (path.size() > 1 && path[1] == ':') return false;
    std::istringstream ss(path);
    std::string part;
    // Each part between slashes is checked by itself: "a/../b" and "a//b" are refused, while
    // "a/..b" passes because only a whole part of dots counts.
    while (std::getline(ss, part, '/'))
        if (part == ".." || part == "." || part.empty()) return false;
    return true;
}

// Gives at most one file per root, the first extension that matches there, in root order. An
// unsafe path gives an empty list without the log line that Resolve writes.
std::vector<fs::path> Resources::ResolveAll(const std::string& path, const std::vector<std::string>& exts) {
    std::vector<fs::path> out;
    if (!IsSafePath(path)) return out;
    for (const auto& root : R().roots) {
        for (const auto& ext : exts) {
            fs::path p = root / (path + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) {
                out.push_back(p);
                break;
            }
        }
    }
    return out;
}

std::optional<fs::path> Resources::Resolve(const std::string& path, const std::vector<std::string>& exts) {
    if (!IsSafePath(path)) {
        Log::Once("unsafe:" + path, "Refused resource path outside the assets: \"" + path + "\"");
        return std::nullopt;
    }
    // Roots are the outer loop, so the root order outranks the extension order: with {".svg",
    // ".png"}, an overlay's x.png hides a packaged x.svg.
    for (const auto& root : R().roots) {
        for (const auto& ext : exts) {
            fs::path p = root / (path + ext);
            // With an error code the check answers false for a folder that cannot be reached,
            // where the other overload would throw.
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // The empty extension comes last and lets a path that already names its extension resolve too.
    auto p = Resolve(path, {".json", ".txt", ""});
    if (!p) return std::nullopt;
    return ReadFile(*p);
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path, std::string* error) {
    // Game data read at every battle (relics, unit stats) is parsed once while only the packaged assets are
    // in use; files of an overlay may be rewritten at any time and are read every time.
    auto& r = R();
    // A single root is taken to mean that no overlay is in use.
    const bool keep = r.roots.size() == 1;
    if (keep)
        if (auto it = r.json.find(path); it != r.json.end()) return *it->second;
    auto p = Resolve(path, {".json", ".txt", ""});
    if (!p) {
        if (error) *error = "\"" + path + "\": file not found in the assets";
        return std::nullopt;
    }
    auto text = ReadFile(*p);
    if (!text) {
        if (error) *error = p->string() + ": cannot be read";
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = p->string() + ": not valid JSON";
        return std::nullopt;
    }
    // Only a successful parse is stored, so unlike the asset loaders a failed path is tried again
    // on the next call.
    if (keep) r.json[path] = std::make_shared<const nlohmann::json>(j);
    return j;
}

SpritePtr Resources::LoadSprite(const std::string& path) {
    auto& r = R();
    if (auto it = r.sprites.find(path); it != r.sprites.end()) return it->second;
    auto s = std::make_shared<Sprite>();
    s->path = path;
    if (auto p = Resolve(path, {".svg", ".png"})) {
        s->file = *p;
        // Only an SVG is measured here; a PNG keeps the default size of 128 by 128.
        if (p->extension() == ".svg") {
            if (auto text = ReadFile(*p)) s->size = SvgSize(*text);
        }
        // The side file is resolved on its own, so it may come from another root than the picture:
        // an overlay can change the pivot of a packaged picture without copying it.
        if (auto side = Resolve(path, {".sprite.json"})) {
            if (auto t = ReadFile(*side)) {
                auto j = nlohmann::json::parse(*t, nullptr, false);
                if (j.is_object()) {
                    if (auto it = j.find("pivot"); it != j.end() && it->is_array() && it->size() == 2 &&
                                                   (*it)[0].is_number() && (*it)[1].is_number())
                        s->pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
                    // At least 1, because WorldSize divides by it: a "ppu" of 0 becomes 1.
                    s->pixelsPerUnit = std::max(1.0f, Num(j, "ppu", s->pixelsPerUnit));
                }
            }
        }
    } else {
        s->missing = true;
        Log::Once("sprite:" + path, "Missing picture \"" + path + "\": drawing a placeholder");
    }
    r.sprites[path] = s;
    return s;
}

// An absent clip gives null without a log line, a broken one gives null with a line, and both are
// remembered.
ClipPtr Resources::LoadClip(const std::string& path) {
    auto& r = R();
    if (auto it = r.clips.find(path); it != r.clips.end()) return it->second;
    ClipPtr result;
    if (auto p = Resolve(path, {".clip.json"})) {
        auto text = ReadFile(*p);
        // An unreadable file becomes a JSON null, which fails the object test below just as broken
        // text does.
        auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (j.is_object()) {
            auto c = std::make_shared<AnimationClip>();
            c->path = path;
            // The floor keeps the rate positive, so a frame without its own duration lasts 10
            // seconds at the most.
            c->fps = std::max(0.1f, Num(j, "fps", 10));
            if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) c->loop = it->get<bool>();
            if (auto it = j.find("frames"); it != j.end() && it->is_array()) {
                for (auto& f : *it) {
                    if (!f.is_object()) continue;
                    ClipFrame fr;
                    if (auto s = f.find("sprite"); s != f.end() && s->is_string()) fr.sprite = LoadSprite(s->get<std::string>());
                    fr.dx = Num(f, "dx", 0);
                    fr.dy = Num(f, "dy", 0);
                    fr.rot = Num(f, "rot", 0);
                    fr.sx = Num(f, "sx", 1);
                    fr.sy = Num(f, "sy", 1);
                    fr.alpha = Num(f, "alpha", 1);
                    // A negative duration becomes 0, which FrameDuration reads as the clip's rate.
                    fr.duration = std::max(0.0f, Num(f, "duration", 0));
                    c->frames.push_back(fr);
                }
            }
            result = c;
        } else {
            Log::Once("clip:" + path, "Animation clip \"" + path + "\" is not valid JSON");
        }
    }
    r.clips[path] = result;
    return result;
}

// Loads the clips of its states as it goes, so they are in the cache when this returns. A state
// whose clip cannot be loaded stays in the list with a null clip.
AnimatorPtr Resources::LoadAnimator(const std::string& path) {
    auto& r = R();
    if (auto it = r.animators.find(path); it != r.animators.end()) return it->second;
    AnimatorPtr result;
    if (auto p = Resolve(path, {".animator.json"})) {
        auto text = ReadFile(*p);
        auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (j.is_object()) {
            auto a = std::make_shared<AnimatorController>();
            a->path = path;
            if (auto it = j.find("default"); it != j.end() && it->is_string()) a->defaultState = it->get<std::string>();
            if (auto it = j.find("states"); it != j.end() && it->is_object()) {
                // The JSON library keeps object keys sorted, so states are stored by name and not
                // in the order of the file.
                for (auto& [name, st] : it->items()) {
                    AnimatorController::State s;
                    s.name = name;
                    if (st.is_object()) {
                        if (auto c = st.find("clip"); c != st.end() && c->is_string()) s.clip = LoadClip(c->get<std::string>());
                        if (auto n = st.find("next"); n != st.end() && n->is_string()) s.next = n->get<std::string>();
                    }
                    a->states.push_back(s);
                }
            }
            if (auto it = j.find("transitions"); it != j.end() && it->is_array()) {
                for (auto& t : *it) {
                    if (!t.is_object()) continue;
                    AnimatorController::Transition tr;
                    // A transition has one condition, looked for in the order trigger, bool, int;
                    // an entry with both "trigger" and "int" becomes a trigger. Without "equals",
                    // a bool waits for true and an int for 0.
                    if (auto k = t.find("trigger"); k != t.end() && k->is_string()) {
                        tr.kind = AnimatorController::Transition::Kind::Trigger;
                        tr.parameter = k->get<std::string>();
                    } else if (auto b = t.find("bool"); b != t.end() && b->is_string()) {
                        tr.kind = AnimatorController::Transition::Kind::Bool;
                        tr.parameter = b->get<std::string>();
                        if (auto e = t.find("equals"); e != t.end() && e->is_boolean()) tr.boolValue = e->get<bool>();
                    } else if (auto n = t.find("int"); n != t.end() && n->is_string()) {
                        tr.kind = AnimatorController::Transition::Kind::Int;
                        tr.parameter = n->get<std::string>();
                        if (auto e = t.find("equals"); e != t.end() && e->is_number()) tr.intValue = e->get<int>();
                    } else {
                        // An entry without a condition is left out, while the rest keep their
                        // order in the array.
                        continue;
                    }
                    if (auto f = t.find("from"); f != t.end() && f->is_string()) tr.from = f->get<std::string>();
                    if (auto to = t.find("to"); to != t.end() && to->is_string()) tr.to = to->get<std::string>();
                    a->transitions.push_back(tr);
                }
            }
            // Without a "default" the first state by name is taken: of "walk" and "idle" it is
            // "idle".
            if (a->defaultState.empty() && !a->states.empty()) a->defaultState = a->states.front().name;
            result = a;
        } else {
            Log::Once("animator:" + path, "Animator \"" + path + "\" is not valid JSON");
        }
    }
    r.animators[path] = result;
    return result;
}

// Does not return null: a missing or broken file gives the defaults, a white tint and the effect
// "none", and only the missing one is logged.
MaterialDefPtr Resources::LoadMaterial(const std::string& path) {
    auto& r = R();
    if (auto it = r.materials.find(path); it != r.materials.end()) return it->second;
    auto m = std::make_shared<MaterialDef>();
    m->path = path;
    if (auto p = Resolve(path, {".material.json"})) {
        auto text = ReadFile(*p);
        auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (j.is_object()) {
            if (auto t = j.find("tint"); t != j.end() && t->is_array() && t->size() >= 3) {
                // A part that is absent or not a number counts as 1, so [1, 0.5, 0] gives an
                // opaque tint.
                auto f = [&](size_t i, float d) { return i < t->size() && (*t)[i].is_number() ? (*t)[i].get<float>() : d; };
                m->tint = {f(0, 1), f(1, 1), f(2, 1), f(3, 1)};
            }
            if (auto e = j.find("effect"); e != j.end() && e->is_string()) m->effect = e->get<std::string>();
            if (auto fl = j.find("floats"); fl != j.end() && fl->is_object())
                for (auto& [k, v] : fl->items())
                    if (v.is_number()) m->floats.emplace_back(k, v.get<float>());
        }
    } else {
        Log::Once("material:" + path, "Missing material \"" + path + "\"");
    }
    r.materials[path] = m;
    return m;
}

// The cache key is the path alone, so `music` matters only on the first load of a path. The clip
// may still be in the making when it is returned; ask Ready() before reading its samples.
AudioClipPtr Resources::LoadAudio(const std::string& path, bool music) {
    auto& r = R();
    if (auto it = r.audio.find(path); it != r.audio.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    r.audio[path] = clip;
    // The flag sets only which extension is tried first within a root; the other one still serves
    // when the first is absent.
    const std::vector<std::string> exts = music ? std::vector<std::string>{".music", ".sfx.json"}
                                                : std::vector<std::string>{".sfx.json", ".music"};
    auto p = Resolve(path, exts);
    if (!p) {
        clip->missing = true;
        Log::Once("audio:" + path, "Missing sound \"" + path + "\": it stays silent");
        return clip;
    }
    // With sound off the clip stays without samples but is not marked missing, so its length is 0
    // and nothing is logged.
    if (SoundLoader::GetMode() == SoundLoader::Mode::Off) return clip;
    if (auto text = ReadFile(*p))
        SoundLoader::Queue(clip, p->string().ends_with(".music") ? "music" : "sfx", std::move(*text), r.cacheDir.string());
    return clip;
}

std::shared_ptr<const nlohmann::json> Resources::LoadPrefabJson(const std::string& path) {
    // Templates are instantiated hundreds of times a battle (tiles, shots, puffs): read and parse each once.
    auto& r = R();
    if (auto it = r.prefabs.find(path); it != r.prefabs.end()) return it->second;
    std::shared_ptr<const nlohmann::json> out;
    if (auto p = Resolve(path, {".prefab.json"})) {
        if (auto text = ReadFile(*p)) {
            auto j = nlohmann::json::parse(*text, nullptr, false);
            // Valid JSON that is not an object, such as an array, is refused as well, so a result
            // that is not null is an object.
            if (j.is_object())
                out = std::make_shared<const nlohmann::json>(std::move(j));
            else
                Log::Once("prefab:" + path, "Template \"" + path + "\" is not valid JSON");
        }
    }
    r.prefabs[path] = out;
    return out;
}

// The first kind in the table with a matching file wins: a path with both x.svg and x.json is a
// "picture". Extensions are added to the whole path, so x.clip.json makes "x" a "clip" and not a
// "text".
std::string Resources::Kind(const std::string& path) {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> kinds = {
        {"picture", {".svg", ".png"}},       {"sound", {".sfx.json", ".wav"}}, {"music", {".music"}},
        {"template", {".prefab.json"}},      {"material", {".material.json"}}, {"clip", {".clip.json"}},
        {"animator", {".animator.json"}},    {"text", {".json", ".txt"}},
    };
    for (auto& [kind, exts] : kinds)
        if (Resolve(path, exts)) return kind;
    return "";
}

// Drops only the maps' own references; roots and the cache folder stay. Objects still held
// elsewhere live on, and a later load of the same path makes a new object, so pointers from before
// and after must not be compared to tell whether two assets are the same.
void Resources::ClearCache() {
    auto& r = R();
    r.sprites.clear();
    r.clips.clear();
    r.animators.clear();
    r.materials.clear();
    r.audio.clear();
    r.prefabs.clear();
    r.json.clear();
}

}  // namespace engine
