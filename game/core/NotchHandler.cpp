/*
 * Places a layout once, at start, from the screen's safe area. The level scene gets one of two
 * fixed positions; other scenes get anchors and a scale computed from the safe rectangle.
 */
#include "game/core/NotchHandler.h"

#include "game/core/CanvasScalerHandler.h"
#include "platform/engine/Scene.h"
#include "platform/render/Screen.h"

void NotchHandler::Start() {
    rectTransform = Engine::UI::RectTransform::Of(gameObject());
    if (!rectTransform) return;
    const Engine::Rect safe = Engine::Screen::safeArea();
    if (Engine::SceneManager::GetActiveSceneName() == "GameScene") {
        const bool notchedPhone = safe.y > 0 && CanvasScalerHandler::GetDeviceModelType() == DeviceModelType::Mobile;
        rectTransform->SetAnchoredPosition(notchedPhone ? Engine::Vec2{0, -298} : Engine::Vec2{0, -212});
        return;
    }
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // Avoids dividing by zero below; the layout then stays as it was.
    if (width <= 0 || height <= 0 || safe.width <= 0 || safe.height <= 0) return;
    // Anchors are fractions of the screen: on 2000 x 1000 with a safe area of 1800 x 1000 at x
    // 100, they run from (0.05, 0) to (0.95, 1).
    const Engine::Vec2 min{safe.x / width, safe.y / height};
    const Engine::Vec2 max{min.x + safe.width / width, min.y + safe.height / height};
    rectTransform->SetAnchors(min, max);
    const float screenAspect = width / height;
    const float safeAspect = safe.width / safe.height;
    // In that example 2 / 1.8 gives a scale of about 1.11.
    const float scale = screenAspect < safeAspect ? 1.0f : screenAspect / safeAspect;
    rectTransform->SetLocalScale({scale, scale, 1});
    rectTransform->SetOffsetMin({0, 0});
    rectTransform->SetOffsetMax({0, 0});
}
