#pragma once
// Tween shortcuts for the interface, written on the generic Tweens::To: anchored positions and
// size deltas of rect transforms (their object is the target), colours and alphas of graphics,
// canvas-group alphas and image fill amounts (the component is the target). Each returns the
// tween for the usual chained settings; the tween dies with its target.
//
//   UITweens::FillAmount(*bar, score / goal, 0.5f);
//   UITweens::Fade(*group, 1, 0.4f).SetRealTime();
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

class UITweens {
public:
    static Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float x, float duration);
    static Tween AnchorPosY(RectTransform& rect, float y, float duration);
    static Tween SizeDelta(RectTransform& rect, Vec2 end, float duration);
    static Tween Color(Graphic& graphic, Engine::Color end, float duration);
    // The graphic's colour alpha alone.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween FillAmount(Image& image, float amount, float duration);
};

}  // namespace Engine::UI
