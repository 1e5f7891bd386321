/*
 * Answers settings lookups from one JSON file that is parsed lazily. Lookups go through Find to
 * Root, which fills in the default path unless UseFile has chosen one, and loads the file if the
 * loaded flag is clear. UseFile and Reset only change the path and clear that flag, so the next
 * lookup does the reading.
 */
#include "platform/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

struct State {
    bool custom = false;
    fs::path path;
    bool loaded = false;
    json root = json::object();
};

State& TheState() {
    static State s;
    return s;
}

void Load(State& s) {
    // Set before anything can fail, so a missing or broken file is tried once, with one warning at
    // most, and root stays an empty object.
    s.loaded = true;
    s.root = json::object();
    if (s.path.empty()) return;
    std::error_code ec;
    if (!fs::exists(s.path, ec)) return;
    std::ifstream in(s.path, std::ios::binary);
    if (!in) {
        Log::Warning("Settings file " + s.path.string() + " cannot be read: no settings used");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value.
    json parsed = json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning("Settings file " + s.path.string() + " is not a JSON object: no settings used");
        return;
    }
    s.root = std::move(parsed);
}

const json& Root() {
    State& s = TheState();
    // The custom flag tells an empty path chosen through UseFile from one not yet picked.
    if (!s.custom && s.path.empty()) s.path = Settings::DefaultPath();
    if (!s.loaded) Load(s);
    return s.root;
}

// The flat key first, then the dotted path through nested objects.
const json* Find(const std::string& key) {
    const json& root = Root();
    if (auto it = root.find(key); it != root.end()) return &*it;
    const json* node = &root;
    std::size_t start = 0;
    // For "stats.host" the first pass steps into "stats" and sets start to 6; the second finds
    // "host", sees no further dot and returns it.
    while (true) {
        const std::size_t dot = key.find('.', start);
        const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

}  // namespace

fs::path Settings::DefaultPath() {
    // A variable that is set but empty counts as unset.
    if (const char* v = std::getenv("XDG_CONFIG_HOME"); v && *v) return fs::path(v) / "trenchline" / "settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "trenchline" / "settings.json";
    return {};
}

void Settings::UseFile(const fs::path& path) {
    State& s = TheState();
    s.custom = true;
    s.path = path;
    s.loaded = false;
}

void Settings::Reset() {
    State& s = TheState();
    s.custom = false;
    s.path.clear();
    s.loaded = false;
}

fs::path Settings::Path() {
    // Called so that the default path is filled in before it is returned.
    Root();
    return TheState().path;
}

bool Settings::Has(const std::string& key) { return Find(key) != nullptr; }

std::optional<std::string> Settings::GetString(const std::string& key) {
    const json* value = Find(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        Log::Once("settings-type:" + Path().string() + ":" + key,
                  "Settings file " + Path().string() + ": \"" + key + "\" must be text; it is ignored");
        return std::nullopt;
    }
    return value->get<std::string>();
}

}  // namespace engine
