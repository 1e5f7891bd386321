/*
 * Draws numbers from two separate generators, one for the rules and one for visuals, each held in
 * a function-local static that is built on first use. Seeding the first also reseeds the second,
 * so a run is repeated by one Seed call before any draw, followed by the same draws in the same
 * order.
 */
#include "platform/Random.h"

#include <cmath>

namespace engine {
namespace {
struct RandomState {
    uint64_t seed = 1;
    std::mt19937_64 gen{1};
};
RandomState& State() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    State().seed = seed;
    State().gen.seed(seed);
    VisualRandom::Seed(seed);
}
uint64_t Random::GetSeed() { return State().seed; }
std::mt19937_64& Random::Generator() { return State().gen; }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Range(3, 7) draws from 3 to 6; the 64-bit type holds the bounds of any int range.
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(State().gen));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed grid so both ends can come out.
    constexpr uint64_t kSteps = (uint64_t{1} << 24);
    std::uniform_int_distribution<uint64_t> d(0, kSteps);
    // d yields whole numbers from 0 to 2^24, so t reaches exactly 0 and 1, and a draw of 2^23
    // gives 0.5.
    double t = static_cast<double>(d(State().gen)) / static_cast<double>(kSteps);
    float v = static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
    // Rounding back to float could step just past a bound, so the result is clamped.
    return std::fmin(std::fmax(v, minInclusive), maxInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine

namespace engine {
namespace {
std::mt19937& VisualGenerator() {
    static std::mt19937 gen(12345);
    return gen;
}
}  // namespace

void VisualRandom::Seed(uint64_t seed) {
    // A fixed odd mix keeps the two streams apart for the same seed.
    VisualGenerator().seed(static_cast<std::mt19937::result_type>((seed ^ 0x9e3779b97f4a7c15ULL) >> 7));
}

int VisualRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(VisualGenerator()));
}

float VisualRandom::Range(float a, float b) {
    std::uniform_real_distribution<float> d(a, b);
    return b > a ? d(VisualGenerator()) : a;
}
}  // namespace engine
