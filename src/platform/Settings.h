#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What the player or operator sets and the game must not hard-code (the statistics endpoint and its secret),
// read from a JSON file in the user's config folder: $XDG_CONFIG_HOME/trenchline/settings.json, else
// ~/.config/trenchline/settings.json. A key "stats.host" is read from {"stats.host": ...} or from
// {"stats": {"host": ...}}. The file is read once on first use. A missing file means no settings; a file
// that is not a JSON object is logged once (naming the file) and counts as no settings. Values are never logged.
class Settings {
public:
    static std::filesystem::path DefaultPath();
    // Reads another file from now on (tests); an empty path means no settings file at all.
    static void UseFile(const std::filesystem::path& path);
    // Back to the default file, read again on next use.
    static void Reset();
    static std::filesystem::path Path();

    static bool Has(const std::string& key);
    // The text under `key`; none when absent. A value that is not text is logged (naming the key) and reads
    // as none.
    static std::optional<std::string> GetString(const std::string& key);
};

}  // namespace engine
