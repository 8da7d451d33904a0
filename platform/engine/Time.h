#pragma once
// Frame time of the running world. Game time advances by dt x timeScale per frame, real time by
// dt. Values are those at the start of the current frame.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float deltaTime();          // game time of this frame
    static float unscaledDeltaTime();  // real time of this frame
    static double time();              // game time since the world started
    static double unscaledTime();      // real time since the world started
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace Engine
