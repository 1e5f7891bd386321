// Prints the loudness (LUFS) and true peak of every shipped effect and music track, as the synthesizer
// renders them: `loudness_table [assets dir]`. Effects are measured as clips (padded to whole blocks),
// tracks as integrated loudness over one loop.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/synth/Loudness.h"
#include "platform/audio/synth/Synth.h"

namespace fs = std::filesystem;
using namespace engine::synth;

namespace {

// A file that cannot be opened comes back as empty text with no error raised here, so it is left
// to the renderer's own check of its input.
std::string Read(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Looks only at the directory itself, not below it. With the error code passed in, a missing
// directory gives an empty list instead of an exception. Directory order is unspecified, hence the
// sort, which keeps the table's rows in the same order from run to run.
std::vector<fs::path> Files(const fs::path& dir, const std::string& suffix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // The name must be longer than the suffix: this keeps the subtraction from wrapping and
        // leaves out a file named by the suffix alone.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Row {
    std::string name;
    double seconds = 0, lufs = 0, peak = 0;
};

void Print(const char* title, const std::vector<Row>& rows) {
    std::printf("%-30s %8s %9s %10s\n", title, "seconds", "LUFS", "peak dBTP");
    // Start values beyond any real loudness, so the first row replaces both. Rows at -20.0 and
    // -16.5 give a spread of 3.5 LU, a single row gives 0.0.
    double lo = 1e9, hi = -1e9;
    for (const Row& r : rows) {
        std::printf("%-30s %8.2f %9.1f %10.1f\n", r.name.c_str(), r.seconds, r.lufs, r.peak);
        lo = std::min(lo, r.lufs);
        hi = std::max(hi, r.lufs);
    }
    if (!rows.empty()) std::printf("%-30s %8s %9.1f LU (%.1f to %.1f)\n\n", "spread", "", hi - lo, lo, hi);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(TRENCHLINE_ASSETS);
    // A file that fails to render is reported and left out of its table, the rest are still
    // measured, and the exit code becomes 1. Empty directories do not count as failures.
    int failures = 0;
    std::vector<Row> effects, tracks;
    for (const auto& path : Files(assets / "Audio" / "sfx", ".sfx.json")) {
        Pcm pcm;
        std::string error;
        if (!RenderEffect(Read(path), pcm, error)) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::string name = path.filename().string();
        // Cuts the whole double extension, where stem() would leave "shot.sfx" of "shot.sfx.json".
        // The length cannot go below one, since Files returns only names longer than the suffix.
        name.resize(name.size() - std::string(".sfx.json").size());
        effects.push_back({name, pcm.Seconds(), ClipLoudness(pcm), TruePeakDb(pcm)});
    }
    for (const auto& path : Files(assets / "Audio" / "music", ".music")) {
        Pcm pcm;
        std::string error;
        if (!RenderMusic(Read(path), pcm, error)) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
            ++failures;
            continue;
        }
        tracks.push_back({path.stem().string(), pcm.Seconds(), IntegratedLoudness(pcm), TruePeakDb(pcm)});
    }
    Print("effect (mono)", effects);
    Print("track (stereo)", tracks);
    std::printf("A mono effect plays on both speakers: as heard next to the stereo music it measures 3.0 LU more.\n");
    return failures ? 1 : 0;
}
