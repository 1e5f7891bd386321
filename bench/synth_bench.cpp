// Render time of the shipped music and effects (the start-up cost when the sound cache is cold).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "platform/audio/synth/Dsp.h"
#include "platform/audio/synth/Synth.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A path that cannot be opened raises no error
// here: nothing is copied and the caller gets an empty string.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The texts are read on the first call and kept for the life of the process, so later calls cost
// no disk access. The order of the names matters, because BM_OneTrack picks a track by its index:
// 0 is "Tarrowind" and 5 is "Along the Road (Map)".
const std::vector<std::string>& Tracks() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const char* name : {"Tarrowind", "Siege (Preparation)", "Siege (Battle)", "Under the Rain (Preparation)",
                                 "Under the Rain (Battle)", "Along the Road (Map)"})
            t.push_back(Read(std::string(TRENCHLINE_ASSETS) + "/Audio/music/" + name + ".music"));
        return t;
    }();
    return texts;
}

// Loaded once and kept, in the same way as Tracks, but from the sfx folder and with the
// ".sfx.json" ending.
const std::vector<std::string>& Effects() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const char* name : {"rifle", "hmg", "flamethrower", "shotgun", "sniper", "mortar", "throw", "tank",
                                 "megatank", "explosion", "bazooka", "stamp", "Bip", "BoopUp", "BoopDown", "Ching",
                                 "Whoosh", "Whoosh2", "BipCancel", "Boom", "Boom2", "flak", "jetpack", "mechtrooper"})
            t.push_back(Read(std::string(TRENCHLINE_ASSETS) + "/Audio/sfx/" + name + ".sfx.json"));
        return t;
    }();
    return texts;
}

// All six tracks, one after another: the figure that must stay well under the start-up budget.
void BM_AllSixTracks(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& text : Tracks()) {
            // A new Pcm for each render, so the time includes growing its sample buffer from
            // empty, and no render reuses the memory of the one before.
            engine::synth::Pcm pcm;
            std::string error;
            if (!engine::synth::RenderMusic(text, pcm, error)) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(pcm.samples.data());
        }
    }
}
BENCHMARK(BM_AllSixTracks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OneTrack(benchmark::State& state) {
    // The text is fetched before the timed loop, which keeps the file reading out of the figures.
    const std::string& text = Tracks()[static_cast<size_t>(state.range(0))];
    for (auto _ : state) {
        engine::synth::Pcm pcm;
        std::string error;
        if (!engine::synth::RenderMusic(text, pcm, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(pcm.samples.data());
    }
}
// DenseRange includes both ends, so this makes six runs, one per entry of Tracks. Change the upper
// bound together with that list, or an index will miss a track or run past the end.
BENCHMARK(BM_OneTrack)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& text : Effects()) {
            engine::synth::Pcm pcm;
            std::string error;
            if (!engine::synth::RenderEffect(text, pcm, error)) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(pcm.samples.data());
        }
    }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

// Reading back a cached 12 MB track (the check a warm start pays per track), against the byte-at-a-time
// hash that used to check it, over the same samples.
std::vector<int16_t> TwelveMegabytes() {
    // 6 * 1024 * 1024 samples of two bytes each make the 12 MB.
    std::vector<int16_t> s(6 * 1024 * 1024);
    // A fixed formula gives varied samples that are the same on every call, so both benchmarks
    // below work on equal data. The cast keeps the low 16 bits of the shifted product: i = 1 gives
    // 40503, stored as -25033.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(i * 2654435761u >> 16);
    return s;
}

void BM_ReadCachedTrack12MB(benchmark::State& state) {
    engine::synth::Pcm pcm;
    pcm.channels = 2;
    pcm.samples = TwelveMegabytes();
    const std::string path = (std::filesystem::temp_directory_path() / "tl-synth-bench.pcm").string();
    std::string error;
    // The file is written once, before the loop, so only reading it back is timed.
    if (!engine::synth::WritePcmFile(path, pcm, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        engine::synth::Pcm back;
        if (!engine::synth::ReadPcmFile(path, back, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(back.samples.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadCachedTrack12MB)->Unit(benchmark::kMillisecond);

void BM_ByteHash12MB(benchmark::State& state) {
    // Built outside the loop, so the time covers the hash alone, over the samples' size in bytes.
    const auto samples = TwelveMegabytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::synth::Fnv1a64(samples.data(), samples.size() * sizeof(int16_t)));
}
BENCHMARK(BM_ByteHash12MB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The two benchmarks are paired by their names as text, so renaming either function means
    // changing its string here too.
    return benchratio::Main(argc, argv, {{"BM_ReadCachedTrack12MB", "BM_ByteHash12MB", 1.0, true}});
}
