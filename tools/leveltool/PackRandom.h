#pragma once
// The generator's own random numbers: SplitMix64 with plain integer arithmetic, so that a level's
// layout depends only on the pack seed and the level number, on every compiler and library
// (the standard library's distributions are not the same everywhere).
#include <cstdint>

namespace LevelTool {

class PackRandom {
public:
    PackRandom(uint64_t seed, uint64_t stream) : state_(seed * 0x9E3779B97F4A7C15ull + stream * 0xD1B54A32D192ED03ull) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo..hi, both included.
    int Between(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // True with the given chance in percent.
    bool Percent(int chance) { return Between(0, 99) < chance; }

private:
    uint64_t state_;
};

}  // namespace LevelTool
