/*
 * Derives each result afresh from what Screen reports at the time of the call, so nothing is
 * cached between calls.
 */
#include "platform/ui/SafeArea.h"

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {

Rect SafeArea::Pixels() { return Screen::safeArea(); }

Vec2 SafeArea::AnchorMin() {
    Rect s = Screen::safeArea();
    return {s.x / Screen::width(), s.y / Screen::height()};
}

Vec2 SafeArea::AnchorMax() {
    Rect s = Screen::safeArea();
    return {(s.x + s.width) / Screen::width(), (s.y + s.height) / Screen::height()};
}

float SafeArea::Top() { return Screen::height() - Screen::safeArea().yMax(); }
float SafeArea::Bottom() { return Screen::safeArea().y; }
float SafeArea::Left() { return Screen::safeArea().x; }
float SafeArea::Right() { return Screen::width() - Screen::safeArea().xMax(); }

Rect SafeArea::InCanvas(const Canvas& canvas) {
    // A scale factor of zero or less counts as 1, which avoids the division by zero. At a factor
    // of 2, 100 pixels become 50 units.
    float s = canvas.scaleFactor() > 0 ? canvas.scaleFactor() : 1.0f;
    Rect p = Screen::safeArea();
    return {p.x / s, p.y / s, p.width / s, p.height / s};
}

}  // namespace Engine::UI
