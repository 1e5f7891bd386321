#pragma once
#include <string>

// The general selection screen's own words ("Config/general-selection"): title, button labels, the
// promotion levels' lines. Read once; a missing file or key logs once and shows the key, never fatal.
class GeneralSelectionTexts {
public:
    static constexpr const char* CONFIG_PATH = "Config/general-selection";
    static std::string Get(const std::string& key);
    static void Reset();
};
