#pragma once
// The game's own synthesizer: sound effects from JSON layer definitions, music from note-pattern text.
// Both formats are described in assets/Audio/README.md.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::synth {

// Bumped whenever a change to the renderer changes its output, so stale cache files are not reused.
inline constexpr std::string_view kSynthVersion = "synth-2";

inline constexpr int kSampleRate = 44100;
inline constexpr double kMaxEffectSeconds = 10.0;
inline constexpr double kMaxMusicSeconds = 600.0;
// An effect's "loudness" (LUFS, as ClipLoudness measures it) and "peak" (its true-peak ceiling, dBFS) when
// its definition does not give them.
inline constexpr double kDefaultEffectLoudness = -18.0;
inline constexpr double kDefaultEffectPeak = -1.0;

struct Pcm {
    int sampleRate = kSampleRate;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
    double Seconds() const {
        return channels > 0 && sampleRate > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0;
    }
};

// Sound effect from its JSON definition text (mono). false + a message naming the bad field on error.
bool RenderEffect(std::string_view jsonText, Pcm& out, std::string& error);

// Music from its note-pattern text (stereo, a seamless loop). false + "line N: ..." on error.
bool RenderMusic(std::string_view text, Pcm& out, std::string& error);

// What a music text declares, without rendering it.
struct MusicInfo {
    double tempo = 0;         // beats per minute
    std::string key;          // as written, e.g. "D minor"
    int beatsPerBar = 4;
    int bars = 0;             // bars in one pass of the song order
    double seconds = 0;       // length of the loop
};
bool DescribeMusic(std::string_view text, MusicInfo& out, std::string& error);

// Cached rendering: "<cacheDir>/<fnv1a-64 of kind + source text + synth version>.pcm"; rendered and written
// (temp name, then rename) when absent or unreadable. An empty cacheDir renders without a cache.
bool RenderCached(std::string_view kind /* "sfx" or "music" */, std::string_view sourceText,
                  const std::string& cacheDir, Pcm& out, std::string& error);

// The file RenderCached uses for this source.
std::string CacheFilePath(std::string_view kind, std::string_view sourceText, const std::string& cacheDir);

// The cache file format, exposed so the cache can be checked and primed.
bool WritePcmFile(const std::string& path, const Pcm& pcm, std::string& error);
bool ReadPcmFile(const std::string& path, Pcm& out, std::string& error);

// Where a good cache file keeps its samples, for reading them in place (a mapping) instead of copying them.
struct PcmLayout {
    int sampleRate = 0, channels = 0;
    uint64_t count = 0;       // interleaved samples
    uint64_t dataOffset = 0;  // bytes from the start of the file
};
// Checks header, size and checksum reading through a small buffer, so a long track costs no memory.
bool CheckPcmFile(const std::string& path, PcmLayout& out, std::string& error);

}  // namespace engine::synth
