#pragma once
// The device profile the game runs as: its screen size in pixels, dots per inch and safe area.
// The window shows it letterboxed; screenshots are at its size.
#include <string>

#include "platform/engine/Math.h"

namespace Engine {

struct DeviceProfile {
    std::string name;
    int width = 1080;
    int height = 1920;
    float dpi = 480;
    Rect safeArea;  // pixels, origin bottom-left

    static DeviceProfile Phone();   // 1080x1920 at 480 dpi, safe area inset 80 px top, 96 px bottom
    static DeviceProfile Tablet();  // 1536x2048 at 264 dpi, no inset
    static bool ByName(const std::string& name, DeviceProfile& out);
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static const DeviceProfile& profile();
    static void SetProfile(const DeviceProfile& profile);
    // The scale of pixels per unit against the phone profile's (art is made at the phone's density).
    static float ResolutionScale();
};

}  // namespace Engine
