/*
 * Keeps one active device profile for the process, starting as the phone. The getters read it on
 * each call, so a SetProfile takes effect at the next query.
 */
#include "platform/render/Screen.h"

namespace Engine {
namespace {
DeviceProfile& Current() {
    static DeviceProfile p = DeviceProfile::Phone();
    return p;
}
}  // namespace

DeviceProfile DeviceProfile::Phone() {
    DeviceProfile p;
    p.name = "phone";
    p.width = 1080;
    p.height = 1920;
    p.dpi = 480;
    // Leaves a height of 1744: from 96 px above the bottom edge up to y 1840, 80 px below the top.
    p.safeArea = {0, 96, 1080, 1920 - 80 - 96};
    return p;
}

DeviceProfile DeviceProfile::Tablet() {
    DeviceProfile p;
    p.name = "tablet";
    p.width = 1536;
    p.height = 2048;
    p.dpi = 264;
    p.safeArea = {0, 0, 1536, 2048};
    return p;
}

bool DeviceProfile::ByName(const std::string& name, DeviceProfile& out) {
    if (name == "phone") {
        out = Phone();
        return true;
    }
    if (name == "tablet") {
        out = Tablet();
        return true;
    }
    return false;
}

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }
float Screen::dpi() { return Current().dpi; }
Rect Screen::safeArea() { return Current().safeArea; }
const DeviceProfile& Screen::profile() { return Current(); }
void Screen::SetProfile(const DeviceProfile& profile) { Current() = profile; }
// Only height counts: the phone gives 1.0, the tablet 2048 / 1920, about 1.07.
float Screen::ResolutionScale() { return static_cast<float>(Current().height) / 1920.0f; }

}  // namespace Engine
