/*
 * Gives an object a tablet-only place once at start, through its rect transform if it has one.
 */
#include "game/core/PositionBasedOnCanvas.h"

#include "game/core/CanvasScalerHandler.h"
#include "platform/ui/RectTransform.h"

void PositionBasedOnCanvas::Start() {
    if (CanvasScalerHandler::GetDeviceModelType() != DeviceModelType::Tablet) return;
    if (auto* rect = Engine::UI::RectTransform::Of(gameObject())) {
        Engine::Vec2 at = rect->anchoredPosition();
        // Zero or below keeps the axis: pos (120, 0) on an object at (40, 60) gives (120, 60).
        if (pos.x > 0) at.x = pos.x;
        if (pos.y > 0) at.y = pos.y;
        rect->SetAnchoredPosition(at);
        return;
    }
    Engine::Vec3 at = transform().localPosition();
    if (pos.x > 0) at.x = pos.x;
    if (pos.y > 0) at.y = pos.y;
    at.z = 0;
    transform().SetLocalPosition(at);
}
