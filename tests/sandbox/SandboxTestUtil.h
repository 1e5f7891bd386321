#pragma once
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/sandbox/BattleSandbox.h"
#include "app/sandbox/SandboxSetup.h"

namespace sandboxtest {

using nlohmann::json;

inline std::string SetupPath(const std::string& name) {
    return std::string(TRENCHLINE_TEST_DIR) + "/sandbox/setups/" + name + ".json";
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays a setup given as JSON text through the sandbox, quietly. A setup the sandbox refuses fails the test
// and gives null.
inline json Play(const std::string& setupText, std::optional<uint64_t> seed = std::nullopt) {
    std::string error;
    auto setup = SandboxSetup::Parse(setupText, error);
    EXPECT_TRUE(setup.has_value()) << error;
    if (!setup) return nullptr;
    SandboxOptions options;
    options.quiet = true;
    options.seed = seed;
    SandboxFailure failure;
    auto doc = BattleSandbox::Run(*setup, options, failure);
    EXPECT_TRUE(doc.has_value()) << failure.message;
    return doc ? *doc : json(nullptr);
}

// Plays tests/sandbox/setups/<name>.json.
inline json PlayFile(const std::string& name) { return Play(ReadFile(SetupPath(name))); }

// The id of the unit an event names under `key` ("source", "target", "unit"), or 0.
inline int IdAt(const json& evt, const char* key) {
    auto it = evt.find(key);
    if (it == evt.end() || !it->is_object() || !it->contains("id")) return 0;
    return (*it)["id"].get<int>();
}

// The events of a list with this name, optionally only those whose `key` names unit `id`.
inline std::vector<json> Named(const json& events, const std::string& name, const char* key = nullptr, int id = 0) {
    std::vector<json> out;
    for (const auto& e : events)
        if (e.value("event", "") == name && (!key || IdAt(e, key) == id)) out.push_back(e);
    return out;
}

inline std::vector<std::string> Names(const json& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.value("event", ""));
    return out;
}

// For each event of a list, the index of the MultiEvent it belongs to, or -1 when it was queued by itself.
// A MultiEvent with "count" n is followed by its n events.
inline std::vector<int> Groups(const json& events) {
    std::vector<int> group(events.size(), -1);
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].value("event", "") != "MultiEvent") continue;
        size_t n = events[i].value("count", 0u);
        for (size_t k = 1; k <= n && i + k < events.size(); ++k) group[i + k] = static_cast<int>(i);
    }
    return group;
}

inline const json* UnitById(const json& units, int id) {
    for (const auto& u : units)
        if (u["id"].get<int>() == id) return &u;
    return nullptr;
}

inline json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }
inline json Tile(int x, int y) { return {{"tile", Cell(x, y)}}; }

}  // namespace sandboxtest
