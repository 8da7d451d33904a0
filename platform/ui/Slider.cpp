/*
 * Clamps a slider's value, shows it through the anchors of the fill and handle, and turns pointer
 * positions into new values. Presses and drags go through FollowPointer to SetNormalizedValue and
 * on to Set, which clamps, moves the visuals and then raises onValueChanged. OnPointerDown leaves
 * grabOffset_ for the drags that follow, so a drag relies on the press before it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Slider::Clamp(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // With limits 0.5 and 3.5 the whole values are 1 to 3, so 3.5 rounds to 4 and is pulled back
    // to 3. The inner max keeps the bounds in order, as std::clamp requires.
    if (wholeNumbers_) v = std::clamp(std::nearbyint(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
    return v;
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    if (c == value_) {
        // The value can stay the same while the range around it changes, so the visuals are
        // refreshed even though no event is raised.
        UpdateVisuals();
        return;
    }
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    return hi > lo ? (value_ - lo) / (hi - lo) : 0.0f;
}

void Slider::SetNormalizedValue(float n) {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    SetValue(lo + (hi - lo) * Mathf::Clamp01(n));
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r ? r->gameObject() : nullptr;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r ? r->gameObject() : nullptr;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        if (reversed()) {
            At(lo, a) = 1 - n;
            At(hi, a) = 1;
        } else {
            At(lo, a) = 0;
            At(hi, a) = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        At(lo, a) = At(hi, a) = reversed() ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    // The pointer is read against the area the handle (or the fill) moves in.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect()) area = RectTransform::Of(h->gameObject()->parent());
    if (!area)
        if (RectTransform* f = fillRect()) area = RectTransform::Of(f->gameObject()->parent());
    if (!area) area = RectTransform::Of(gameObject());
    auto local = area->ScreenPointToLocalPoint(data.position);
    if (!local) return;
    Vec2 p = *local - grabOffset_;
    Rect r = area->rect();
    int a = axis();
    float length = a == 0 ? r.width : r.height;
    if (length <= 0) return;
    // An area starting at x = -100 and 200 wide puts a pointer at x = 50 at 0.75, or 0.25 when
    // reversed. Positions past the ends are clamped by SetNormalizedValue.
    float n = ((a == 0 ? p.x - r.x : p.y - r.y)) / length;
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    grabOffset_ = {};
    // Pressing the handle keeps it under the finger; pressing elsewhere jumps there.
    if (RectTransform* h = handleRect(); h && h->ContainsScreenPoint(data.position)) {
        // A press 5 units right of the handle's centre stores 5, which FollowPointer later
        // subtracts. The early return leaves the value unchanged until a drag.
        if (auto local = h->ScreenPointToLocalPoint(data.position)) grabOffset_ = *local - h->rect().center();
        return;
    }
    FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    FollowPointer(data);
}

}  // namespace Engine::UI
