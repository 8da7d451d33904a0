/*
 * Runs on every enable and moves the clock only on a tablet with both objects present; the
 * position is reset after re-parenting because it is relative to the new parent.
 */
#include "game/core/AdjustClockTimerForTablets.h"

#include "game/core/CanvasScalerHandler.h"

void AdjustClockTimerForTablets::OnEnable() {
    if (CanvasScalerHandler::GetDeviceModelType() != DeviceModelType::Tablet) return;
    Engine::Object* clock = clockRT.get();
    Engine::Object* freeze = freezeRT.get();
    if (!clock || !freeze) return;
    clock->SetParent(freeze, gameObject()->parent() != nullptr);
    if (auto* rect = Engine::UI::RectTransform::Of(clock)) rect->SetAnchoredPosition({0, 0});
}
