/*
 * Classifies the screen from its pixel size and dpi; Start uses the result to set the scaler that
 * Awake fetched.
 */
#include "game/core/CanvasScalerHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

DeviceModelType CanvasScalerHandler::GetDeviceModelType() {
    const int longSide = std::max(Engine::Screen::width(), Engine::Screen::height());
    const int shortSide = std::min(Engine::Screen::width(), Engine::Screen::height());
    if (shortSide <= 0 || Engine::Screen::dpi() <= 0) return DeviceModelType::Mobile;
    // Whole-number division drops the fraction: 2532 by 1170 gives 2, a phone, while 2048 by 1536
    // gives 1 and goes on to the diagonal test.
    const int ratio = longSide / shortSide;
    return ratio < 2 && DeviceDiagonalSizeInInches() > kTabletDiagonal ? DeviceModelType::Tablet
                                                                         : DeviceModelType::Mobile;
}

double CanvasScalerHandler::DeviceDiagonalSizeInInches() {
    const double dpi = Engine::Screen::dpi();
    if (dpi <= 0) return 0;
    const double height = Engine::Screen::height() / dpi;
    const double width = Engine::Screen::width() / dpi;
    // At 264 dpi, 2048 by 1536 pixels is about 7.76 by 5.82 inches, a diagonal near 9.7.
    return std::sqrt(height * height + width * width);
}

void CanvasScalerHandler::Awake() { canvasScaler = GetComponent<Engine::UI::CanvasScaler>(); }

void CanvasScalerHandler::Start() {
    if (GetDeviceModelType() != DeviceModelType::Tablet) return;
    if (Engine::UI::CanvasScaler* scaler = canvasScaler.get()) scaler->SetMatchWidthOrHeight(1);
}
