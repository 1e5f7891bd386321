#include "meta/generals/GeneralSelectionTexts.h"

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
}  // namespace

std::string GeneralSelectionTexts::Get(const std::string& key) {
    Loaded& s = State();
    if (!s.tried) {
        s.tried = true;
        std::string error;
        if (auto j = engine::Resources::LoadJson(CONFIG_PATH, &error); j && j->is_object())
            s.data = *j;
        else
            engine::Log::Error(std::string("General selection texts not loaded (") + CONFIG_PATH + "): " +
                               (error.empty() ? "not an object" : error));
    }
    auto it = s.data.find(key);
    if (it != s.data.end() && it->is_string()) return it->get<std::string>();
    engine::Log::Once("general-selection-text:" + key, "Text \"" + key + "\" missing from " + CONFIG_PATH);
    return key;
}

void GeneralSelectionTexts::Reset() { State() = Loaded{}; }
