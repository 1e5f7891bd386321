/*
 * Checks a list of resource paths against the engine's resources and registered prefabs. Findings
 * go to out and the totals to err, so the list can be piped on its own. An unreadable list returns
 * 2, apart from the 1 for missing paths.
 */
#include "app/AssetsCheck.h"

#include <fstream>
#include <ostream>

#include "platform/Resources.h"
#include "platform/Scene.h"

int RunAssetsCheck(const std::string& listFile, const std::string& overlay, std::ostream& out, std::ostream& err) {
    std::ifstream in(listFile);
    if (!in) {
        err << "trenchline: cannot read \"" << listFile << "\"\n";
        return 2;
    }
    static const std::vector<std::string> exts = {".svg",        ".png",           ".sfx.json",    ".music",
                                                  ".wav",        ".prefab.json",   ".json",        ".txt",
                                                  ".clip.json",  ".animator.json", ".material.json"};
    std::string line;
    int missing = 0, total = 0;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Skips blank lines and those whose first visible character is '#'.
        size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == '#') continue;
        line = line.substr(b);
        ++total;
        // A prefab may be registered in code without a file, so "Prefabs/" paths get a second
        // lookup.
        bool found = engine::Resources::Resolve(line, exts).has_value() ||
                     (line.rfind("Prefabs/", 0) == 0 && engine::Prefabs::Exists(line));
        if (!found) {
            ++missing;
            out << "missing: " << line << "\n";
            continue;
        }
        if (!overlay.empty()) {
            auto all = engine::Resources::ResolveAll(line, exts);
            // The first match is reported as hiding the second.
            if (all.size() > 1) out << "shadows: " << line << " (" << all.front().string() << " over " << all[1].string() << ")\n";
        }
    }
    err << total << " paths, " << missing << " missing\n";
    return missing ? 1 : 0;
}
