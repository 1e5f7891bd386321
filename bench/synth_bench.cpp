// Render time of the shipped music and effects (the start-up cost when the sound cache is cold).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/synth/Synth.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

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
            engine::synth::Pcm pcm;
            std::string error;
            if (!engine::synth::RenderMusic(text, pcm, error)) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(pcm.samples.data());
        }
    }
}
BENCHMARK(BM_AllSixTracks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OneTrack(benchmark::State& state) {
    const std::string& text = Tracks()[static_cast<size_t>(state.range(0))];
    for (auto _ : state) {
        engine::synth::Pcm pcm;
        std::string error;
        if (!engine::synth::RenderMusic(text, pcm, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(pcm.samples.data());
    }
}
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

}  // namespace

BENCHMARK_MAIN();
