#include "meta/menu/MenuTexts.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {
struct Loaded {
    bool tried = false;
    nlohmann::json data = nlohmann::json::object();
};
Loaded& State() {
    static Loaded s;
    return s;
}

void Load(Loaded& s) {
    s.tried = true;
    std::string error;
    auto j = engine::Resources::LoadJson(MenuTexts::CONFIG_PATH, &error);
    if (!j || !j->is_object()) {
        engine::Log::Error(std::string("Menu texts not loaded (") + MenuTexts::CONFIG_PATH +
                           "): " + (error.empty() ? "not an object" : error));
        return;
    }
    for (auto it = j->begin(); it != j->end(); ++it)
        if (!it->is_string())
            engine::Log::Error(std::string(MenuTexts::CONFIG_PATH) + ": entry \"" + it.key() + "\" is not a text");
    s.data = *j;
}
}  // namespace

std::string MenuTexts::Get(const std::string& key) {
    Loaded& s = State();
    if (!s.tried) Load(s);
    auto it = s.data.find(key);
    if (it != s.data.end() && it->is_string()) return it->get<std::string>();
    engine::Log::Once("menu-text:" + key, "Menu text \"" + key + "\" missing from " + CONFIG_PATH);
    return key;
}

void MenuTexts::Reset() { State() = Loaded{}; }
