#pragma once
#include <string>

// Interface texts that are ours to word ("Config/hud-texts"): banners, button labels, overlay lines.
// Read once; a missing file or key logs once and shows the key itself, so a gap is visible, never fatal.
class HudTexts {
public:
    static constexpr const char* CONFIG_PATH = "Config/hud-texts";
    static std::string Get(const std::string& key);
    static void Reset();  // forget the loaded file (tests with an overlay)
};
