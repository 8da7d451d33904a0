/*
 * Draws every number from one shared 64-bit Mersenne Twister with a fixed starting seed, so the
 * same calls in the same order repeat the same results.
 */
#include "platform/engine/Random.h"

#include <cmath>
#include <random>

namespace Engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen(0x5eed5eedULL);
    return gen;
}
// Uniform in [0, 1] with both ends reachable.
double Unit() { return static_cast<double>(Generator()() >> 11) * (1.0 / 9007199254740991.0); }
}  // namespace

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed int. Range(3, 7) has span 4,
    // remainders 0 to 3 and results 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Generator()() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * Unit());
}

float Random::value() { return static_cast<float>(Unit()); }

Vec2 Random::insideUnitCircle() {
    double angle = Unit() * 2 * 3.14159265358979323846;
    // The square root spreads points evenly over the area: a quarter of the draws fall within
    // radius 0.5, which encloses a quarter of the disc.
    double r = std::sqrt(Unit());
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
}

uint64_t Random::NextU64() { return Generator()(); }

}  // namespace Engine
