#pragma once
// The game's random generator: one seedable generator for the whole run, so tests and the
// autoplay bot can fix it.
#include <cstdint>

#include "platform/engine/Math.h"

namespace Engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static Vec2 insideUnitCircle();
    static uint64_t NextU64();
};

}  // namespace Engine
