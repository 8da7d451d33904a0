#pragma once
// The wall clock the game reads for dates (lives regeneration, daily features). In the app it
// follows the system clock, optionally started elsewhere with --clock; in headless and test runs
// it is manual and advances by each frame's dt. Tests can also move it alone (calendar jumps).
#include <cstdint>

namespace Engine {

class Clock {
public:
    // Microseconds since 1970-01-01 UTC.
    static int64_t UtcMicros();
    // Offset of local time from UTC at that moment, in seconds (from the TZ rules of the machine).
    static int64_t LocalOffsetSeconds(int64_t utcMicros);

    // Follow the system clock, shifted so that it reads startUtcMicros now (0: no shift).
    static void UseSystem(int64_t startUtcMicros = 0);
    // A manual clock standing at the given moment; it moves only by Advance.
    static void UseManual(int64_t utcMicros);
    static bool IsManual();
    static void Advance(double seconds);  // no effect on the system clock
    static void Set(int64_t utcMicros);   // moves either kind to read this moment now
};

}  // namespace Engine
