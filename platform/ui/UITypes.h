#pragma once
// Small value types shared by the user-interface toolkit: where content sits inside a rectangle,
// insets, and the two layout axes.
#include "platform/engine/Math.h"

namespace Engine::UI {

// Nine positions inside a rectangle, row by row from the top-left.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// Fraction across (0 left, 0.5 centre, 1 right) and down from the top (0 top, 1 bottom).
inline float AnchorAcross(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorDown(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

// Insets of a layout, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

inline float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace Engine::UI
