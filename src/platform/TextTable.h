#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Texts that are ours to word, read once from a JSON object in the assets ("Config/hud-texts"). A missing
// file, a missing key or a value that is not text logs, naming the file and the key, and shows the key itself:
// a gap is visible on screen, never fatal.
class TextTable {
public:
    // `label` names the texts in log lines ("Menu text" gives "Menu text "x" missing from Config/menu-texts").
    TextTable(std::string configPath, std::string label);

    std::string Get(const std::string& key);
    // Forgets the loaded file (tests with an asset overlay).
    void Reset();

private:
    void Load();

    std::string path_;
    std::string label_;
    bool tried_ = false;
    nlohmann::json data_ = nlohmann::json::object();
};

}  // namespace engine
