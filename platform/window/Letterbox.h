#pragma once
// Fitting the device profile into an output of another size (a resizable window): the profile
// keeps its aspect, is scaled to the largest size that fits and is centred, with bars around it.
// Output pixels have their origin at the top-left with y down (as SDL reports them); profile
// pixels have theirs at the bottom-left with y up.
#include "platform/engine/Math.h"

namespace Engine {

struct Letterbox {
    int profileWidth = 1, profileHeight = 1;
    float scale = 1;                 // output pixels per profile pixel
    float offsetX = 0, offsetY = 0;  // output position of the profile's top-left corner

    static Letterbox Fit(int outputWidth, int outputHeight, int profileWidth, int profileHeight);

    // Output pixel (top-left origin) -> profile pixel (bottom-left origin); may lie outside the
    // profile when the point is on a bar.
    Vec2 OutputToProfile(Vec2 output) const;
    Vec2 ProfileToOutput(Vec2 profile) const;
    // The profile's area in output pixels (top-left origin).
    Rect profileArea() const;
    // A profile rectangle (bottom-left origin) in output pixels (top-left origin).
    Rect ToOutput(const Rect& profileRect) const;
};

}  // namespace Engine
