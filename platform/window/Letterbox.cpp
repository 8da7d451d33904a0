/*
 * Fit works out one uniform scale and two offsets, and the other methods apply that transform or
 * its inverse, turning y over against profileHeight on the way.
 */
#include "platform/window/Letterbox.h"

namespace Engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int profileWidth, int profileHeight) {
    Letterbox box;
    // Sizes below 1 count as 1, which keeps Fit's divisions defined and scale above zero for the
    // division in OutputToProfile.
    box.profileWidth = std::max(1, profileWidth);
    box.profileHeight = std::max(1, profileHeight);
    float ow = static_cast<float>(std::max(1, outputWidth)), oh = static_cast<float>(std::max(1, outputHeight));
    // The tighter axis decides: a 400x300 profile in a 1000x600 output gives min(2.5, 2) = 2, so
    // offsetX is 100 and offsetY is 0.
    box.scale = std::min(ow / box.profileWidth, oh / box.profileHeight);
    box.offsetX = (ow - box.profileWidth * box.scale) * 0.5f;
    box.offsetY = (oh - box.profileHeight * box.scale) * 0.5f;
    return box;
}

Vec2 Letterbox::OutputToProfile(Vec2 output) const {
    return {(output.x - offsetX) / scale, profileHeight - (output.y - offsetY) / scale};
}

Vec2 Letterbox::ProfileToOutput(Vec2 profile) const {
    return {offsetX + profile.x * scale, offsetY + (profileHeight - profile.y) * scale};
}

Rect Letterbox::profileArea() const { return {offsetX, offsetY, profileWidth * scale, profileHeight * scale}; }

// The rectangle's upper edge, yMax, becomes the output y, because an output rectangle starts at
// its top.
Rect Letterbox::ToOutput(const Rect& r) const {
    return {offsetX + r.x * scale, offsetY + (profileHeight - r.yMax()) * scale, r.width * scale, r.height * scale};
}

}  // namespace Engine
