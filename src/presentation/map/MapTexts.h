#pragma once
#include <string>

// The map screen's texts ("Config/map-texts"): node titles, reward lines, the fight button. Read once; a
// missing file or key logs once and shows the key itself.
class MapTexts {
public:
    static constexpr const char* CONFIG_PATH = "Config/map-texts";
    static std::string Get(const std::string& key);
};
