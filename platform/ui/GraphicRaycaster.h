#pragma once
// Finds the graphics of a canvas under a screen point for the event system. A disabled raycaster
// hides its canvas from presses; a canvas without one is never hit.
#include <vector>

#include "platform/engine/Object.h"

namespace Engine::UI {

class Graphic;
class Canvas;

struct RaycastResult {
    Object* gameObject = nullptr;  // the object of the graphic hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;                 // drawing order within the canvas; higher is on top
    Vec2 screenPosition;
    explicit operator bool() const { return gameObject != nullptr; }
};

class GraphicRaycaster : public Component {
public:
    // Appends every hit on this canvas, the topmost first.
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out) const;

    // The topmost raycast-target graphic under the point over every canvas (canvas sort order,
    // then drawing order).
    static RaycastResult RaycastAll(Vec2 screen);
};

}  // namespace Engine::UI
