#pragma once
#include <string>

// The victory screen's texts that are ours to word ("Config/victory-texts"): title, rank heading, button.
class VictoryTexts {
public:
    static constexpr const char* CONFIG_PATH = "Config/victory-texts";
    static std::string Get(const std::string& key);
    static void Reset();  // forget the loaded file (tests with an overlay)
};
