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
// A second stream for cosmetics only (particles, shakes): drawing must never change what the game draws.
class VisualRandom {
public:
    static float Range(float a, float b);
};
}  // namespace engine
