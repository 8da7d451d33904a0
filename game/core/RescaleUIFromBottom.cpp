/*
 * Lifts a bottom element clear of the screen's bottom inset, working its height out again after
 * each size change.
 */
#include "game/core/RescaleUIFromBottom.h"

#include "platform/render/Screen.h"

void RescaleUIFromBottom::Start() {
    if (auto* own = Engine::UI::RectTransform::Of(gameObject()))
        own->sizeChanged.Subscribe(this, [this](Engine::Vec2) { Apply(); });
    Apply();
}

void RescaleUIFromBottom::Apply() {
    const Engine::Rect safe = Engine::Screen::safeArea();
    if (safe.y <= 0) return;
    auto* bottom = Engine::UI::RectTransform::Of(bottomUIElement.get());
    if (!bottom) return;
    const float height = static_cast<float>(Engine::Screen::height());
    Engine::Vec2 at = bottom->anchoredPosition();
    // Half the height is taken off to count y from the screen's middle: inset 100, share 0.35 and
    // height 2000 give 100 + 700 - 1000 = -200.
    at.y = safe.y + positionFromBottomPercentage * height - 0.5f * height;
    bottom->SetAnchoredPosition(at);
}
