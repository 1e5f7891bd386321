#pragma once
#include <string>

// Texts of the menus that are ours to word ("Config/menu-texts"): labels, the confirmation, the settings.
// Read once; a missing file, a missing key or a value that is not text logs naming the file and the key and
// shows the key itself, so a gap is visible, never fatal.
class MenuTexts {
public:
    static constexpr const char* CONFIG_PATH = "Config/menu-texts";
    static std::string Get(const std::string& key);
    static void Reset();  // forget the loaded file (tests with an overlay)
};
