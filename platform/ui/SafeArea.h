#pragma once
// The part of the screen clear of notches and rounded corners, from the device profile.
#include "platform/engine/Math.h"

namespace Engine::UI {

class Canvas;

struct SafeArea {
    // In screen pixels, origin bottom-left.
    static Rect Pixels();
    // As fractions of the screen: anchors that make a rectangle cover the safe area.
    static Vec2 AnchorMin();
    static Vec2 AnchorMax();
    // Insets from each screen edge in pixels.
    static float Top();
    static float Bottom();
    static float Left();
    static float Right();
    // The safe area in a canvas's units (relative to its lower-left corner).
    static Rect InCanvas(const Canvas& canvas);
};

}  // namespace Engine::UI
