#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace engine {

// A picture known by resource path; the renderer rasterises it on demand.
struct Sprite {
    std::string path;                 // resource path, e.g. "UI/relics/reaper"
    std::filesystem::path file;       // resolved file; empty when missing
    bool missing = false;             // drawn as a visible placeholder
    Vector2 size{128, 128};           // natural size in SVG/pixel units
    Vector2 pivot{0.5f, 0.5f};        // 0..1 of the picture, y from the top
    float pixelsPerUnit = 128.0f;     // world pictures: 128 units = one cell
    Vector2 WorldSize() const { return size / pixelsPerUnit; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

struct ClipFrame {
    SpritePtr sprite;
    float dx = 0, dy = 0, rot = 0, sx = 1, sy = 1, alpha = 1;
    float duration = 0;  // 0: 1/fps
};
struct AnimationClip {
    std::string path;
    float fps = 10;
    bool loop = true;
    std::vector<ClipFrame> frames;
    float Length() const;
    float FrameDuration(size_t i) const;
};
using ClipPtr = std::shared_ptr<const AnimationClip>;

struct AnimatorController {
    struct State {
        std::string name;
        ClipPtr clip;
        std::string next;
    };
    struct Transition {
        enum class Kind { Trigger, Bool, Int } kind = Kind::Trigger;
        std::string parameter;
        bool boolValue = true;
        int intValue = 0;
        std::string from, to;
    };
    std::string path;
    std::string defaultState;
    std::vector<State> states;
    std::vector<Transition> transitions;
    const State* Find(const std::string& name) const;
};
using AnimatorPtr = std::shared_ptr<const AnimatorController>;

struct MaterialDef {
    std::string path;
    Color tint = Color::White();
    std::string effect = "none";  // none, enemy, glitch
    std::vector<std::pair<std::string, float>> floats;
};
using MaterialDefPtr = std::shared_ptr<const MaterialDef>;

struct AudioClip {
    std::string path;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
    // Or, for a long track, a read-only mapping of its cache file: one copy, shared with the system's file
    // cache and paged in as it plays. Data() and Count() read whichever holds the samples.
    std::shared_ptr<const void> mapping;
    const int16_t* mappedSamples = nullptr;
    size_t mappedCount = 0;
    const int16_t* Data() const { return mappedSamples ? mappedSamples : samples.data(); }
    size_t Count() const { return mappedSamples ? mappedCount : samples.size(); }
    bool missing = false;
    // Set while the sound loader is still making the clip; until it clears, the fields above are not to be read.
    std::shared_ptr<std::atomic<bool>> pending;
    bool Ready() const { return !pending || !pending->load(std::memory_order_acquire); }
    bool IsMissing() const { return Ready() && missing; }
    float Length() const {
        if (!Ready()) return 0.0f;
        return channels > 0 && sampleRate > 0 ? static_cast<float>(Count()) / channels / sampleRate : 0.0f;
    }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Packaged assets plus an optional overlay folder whose files shadow packaged ones.
// Paths are relative and never leave the assets folders.
class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);  // searched in order (overlay first)
    static void SetOverlay(const std::filesystem::path& overlay);   // puts an overlay before the packaged root
    static const std::vector<std::filesystem::path>& Roots();
    static std::filesystem::path PackagedRoot();
    static void SetCacheDir(const std::filesystem::path& dir);  // rendered audio and textures
    static const std::filesystem::path& CacheDir();

    // A safe relative path: no "..", no absolute path, no backslashes or NUL.
    static bool IsSafePath(const std::string& path);
    // Finds the file of a resource path with one of the extensions, overlay first.
    static std::optional<std::filesystem::path> Resolve(const std::string& path, const std::vector<std::string>& exts);
    // Every root that holds the resource (to tell what an overlay shadows).
    static std::vector<std::filesystem::path> ResolveAll(const std::string& path, const std::vector<std::string>& exts);

    static std::optional<std::string> LoadText(const std::string& path);  // .json, .txt
    // Parses a JSON text asset; on failure `error` names the file and the problem.
    static std::optional<nlohmann::json> LoadJson(const std::string& path, std::string* error = nullptr);

    static SpritePtr LoadSprite(const std::string& path);  // never null; `missing` set and logged once
    static ClipPtr LoadClip(const std::string& path);      // null when absent
    static AnimatorPtr LoadAnimator(const std::string& path);
    static MaterialDefPtr LoadMaterial(const std::string& path);
    static AudioClipPtr LoadAudio(const std::string& path, bool music = false);  // never null
    static std::shared_ptr<const nlohmann::json> LoadPrefabJson(const std::string& path);  // cached

    // What kind of asset a path resolves to ("picture", "sound", "music", "text", "template", ...), or empty.
    static std::string Kind(const std::string& path);
    static void ClearCache();
};

}  // namespace engine
