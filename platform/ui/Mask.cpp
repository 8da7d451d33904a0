/*
 * Answers clipping queries from the rectangle of the component's own object, and marks a visual
 * change when a clip is enabled or disabled or its graphic's visibility is set.
 */
#include "platform/ui/Mask.h"

#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {
namespace {
void MarkVisual() {
    if (World* w = World::current()) w->MarkVisualChange();
}
}  // namespace

Rect ClipArea::ClipRect() const {
    RectTransform* rt = RectTransform::Of(gameObject());
    return rt ? rt->WorldRect() : Rect{};
}

bool ClipArea::Allows(Vec2 screen) const {
    RectTransform* rt = RectTransform::Of(gameObject());
    // Tests the rectangle itself, so when rotated it can reject points inside ClipRect. Without a
    // RectTransform it rejects every point.
    return rt && rt->ContainsScreenPoint(screen);
}

void ClipArea::OnEnable() { MarkVisual(); }
void ClipArea::OnDisable() { MarkVisual(); }

void Mask::SetShowMaskGraphic(bool show) {
    showMaskGraphic_ = show;
    MarkVisual();
}

}  // namespace Engine::UI
