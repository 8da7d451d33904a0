/*
 * Sets an object's local scale once on tablets, replacing the old scale rather than multiplying
 * it.
 */
#include "game/core/ScaleCanvasByValue.h"

#include "game/core/CanvasScalerHandler.h"

void ScaleCanvasByValue::Start() {
    if (CanvasScalerHandler::GetDeviceModelType() != DeviceModelType::Tablet) return;
    transform().SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
}
