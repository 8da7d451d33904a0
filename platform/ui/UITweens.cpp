/*
 * Builds each tween by giving Tweens::To a target, a getter, a setter, an end value and a
 * duration. The lambdas copy a raw pointer to the component, so the component must live as long as
 * the tween that calls them. No state is kept here, so several tweens can run on one component as
 * long as they write different parts of it.
 */
#include "platform/ui/UITweens.h"

namespace Engine::UI {

Tween UITweens::AnchorPos(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(rect.gameObject(), [r] { return r->anchoredPosition(); },
                      [r](Vec2 v) { r->SetAnchoredPosition(v); }, end, duration);
}

// The setter reads y afresh at every step instead of keeping the starting y, so an AnchorPosY
// tween can run on the same rectangle without either undoing the other.
Tween UITweens::AnchorPosX(RectTransform& rect, float x, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(rect.gameObject(), [r] { return r->anchoredPosition().x; },
                      [r](float v) { r->SetAnchoredPosition({v, r->anchoredPosition().y}); }, x, duration);
}

Tween UITweens::AnchorPosY(RectTransform& rect, float y, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(rect.gameObject(), [r] { return r->anchoredPosition().y; },
                      [r](float v) { r->SetAnchoredPosition({r->anchoredPosition().x, v}); }, y, duration);
}

Tween UITweens::SizeDelta(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To(rect.gameObject(), [r] { return r->sizeDelta(); }, [r](Vec2 v) { r->SetSizeDelta(v); }, end,
                      duration);
}

// Writes all four channels, alpha included, so a Fade on the same graphic at the same time would
// compete for the alpha.
Tween UITweens::Color(Graphic& graphic, Engine::Color end, float duration) {
    Graphic* g = &graphic;
    return Tweens::To(g, [g] { return g->color(); }, [g](Engine::Color c) { g->SetColor(c); }, end, duration);
}

Tween UITweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To(g, [g] { return g->color().a; }, [g](float a) { g->SetColor(g->color().WithAlpha(a)); }, alpha,
                      duration);
}

Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Tween UITweens::FillAmount(Image& image, float amount, float duration) {
    Image* img = &image;
    return Tweens::To(img, [img] { return img->fillAmount(); }, [img](float f) { img->SetFillAmount(f); }, amount,
                      duration);
}

}  // namespace Engine::UI
