#include "presentation/map/MapTexts.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

std::string MapTexts::Get(const std::string& key) {
    static const nlohmann::json data = [] {
        std::string error;
        if (auto j = engine::Resources::LoadJson(CONFIG_PATH, &error); j && j->is_object()) return *j;
        engine::Log::Error(std::string("Map texts not loaded (") + CONFIG_PATH + "): " +
                           (error.empty() ? "not an object" : error));
        return nlohmann::json::object();
    }();
    auto it = data.find(key);
    if (it != data.end() && it->is_string()) return it->get<std::string>();
    engine::Log::Once("map-text:" + key, "Map text \"" + key + "\" missing from " + CONFIG_PATH);
    return key;
}
