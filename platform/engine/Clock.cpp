/*
 * Answers the current time either from a stored manual moment or from the system clock plus a
 * shift. One mutex guards the mode and both values, so a reader never sees a half-made switch.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace Engine {
namespace {

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    int64_t manualMicros = 0;
    int64_t systemShift = 0;  // added to the system clock
};

ClockState& State() {
    static ClockState s;
    return s;
}

int64_t SystemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t Clock::UtcMicros() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.manual ? s.manualMicros : SystemMicros() + s.systemShift;
}

// Uses the offset in force at the given moment, so it can differ across a daylight saving change;
// two hours east of UTC gives 7200.
int64_t Clock::LocalOffsetSeconds(int64_t utcMicros) {
    std::time_t t = static_cast<std::time_t>(utcMicros / 1000000);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

void Clock::UseSystem(int64_t startUtcMicros) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.manual = false;
    // Storing the difference lets the clock run on from the start moment: if the system reads
    // 1000000 and the start is 5000000, the shift is 4000000.
    s.systemShift = startUtcMicros == 0 ? 0 : startUtcMicros - SystemMicros();
}

void Clock::UseManual(int64_t utcMicros) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.manual = true;
    s.manualMicros = utcMicros;
}

bool Clock::IsManual() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.manual;
}

void Clock::Advance(double seconds) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // Each step is rounded to whole microseconds, so 0.0166667 s adds 16667.
    if (s.manual) s.manualMicros += static_cast<int64_t>(std::llround(seconds * 1e6));
}

void Clock::Set(int64_t utcMicros) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // The mode stays as it is; only the value behind it moves.
    if (s.manual)
        s.manualMicros = utcMicros;
    else
        s.systemShift = utcMicros - SystemMicros();
}

}  // namespace Engine
