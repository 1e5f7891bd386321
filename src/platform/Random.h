#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seedable random source of the game: a seed reproduces a run.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t GetSeed();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace engine

namespace engine {
// A second stream for what is only seen or heard (particles, shakes, puffs, decals, sound pitch, speech):
// drawing or sounding must never change what the rules draw. Seeding the rule stream reseeds it too, so a
// seed reproduces the look of a run as well.
class VisualRandom {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [a, b].
    static float Range(float a, float b);
};
}  // namespace engine
