/*
 * Scrolls by rewriting the content's anchored position. UpdateBounds measures content and view in
 * the viewport's space, and CalculateOffset uses those stored bounds to find the correction a
 * proposed move needs, so the bounds must be fresh before it is called. Drag events place the
 * content relative to where the drag began. LateUpdate derives velocity from that motion while
 * dragging, spends it or springs back after release, and finally compares with the previous
 * snapshot to raise the change event.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"

namespace Engine::UI {
namespace {

// How far content dragged past an end is drawn: it resists more the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches the view size but never reaches it: in a view of 100, an overshoot of
    // 100 is drawn as about 35.5.
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * sign;
}

// A critically damped spring towards the target in `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x), which stays stable for long frames.
    float decay = 1.0f / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that would pass the target ends exactly on it with no speed left, so the spring does
    // not swing back and forth.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* r) {
    content_ = r ? r->gameObject() : nullptr;
    // Forgetting the snapshot makes the next comparison record a new starting point without
    // raising onValueChanged.
    hasPrev_ = false;
}

void ScrollRect::SetViewport(RectTransform* r) {
    viewport_ = r ? r->gameObject() : nullptr;
    hasPrev_ = false;
    if (isActiveAndEnabled()) EnsureClip();
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = RectTransform::Of(viewport_.get())) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    RectTransform* c = content();
    if (!view || !c) return;
    Rect vr = view->rect();
    view_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    // The content's corners in the viewport's space.
    Affine2D toView = view->WorldToLocal() * c->LocalToWorld();
    // All four corners are transformed because rotation or a negative scale can change which of
    // them is outermost.
    Rect cr = c->rect();
    Vec2 corners[4] = {{cr.xMin(), cr.yMin()}, {cr.xMin(), cr.yMax()}, {cr.xMax(), cr.yMax()}, {cr.xMax(), cr.yMin()}};
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (Vec2 p : corners) {
        Vec2 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    contentBounds_ = {lo, hi};
    // Content smaller than the view behaves as if it filled it, about its pivot.
    Vec2 excess = view_.size() - contentBounds_.size();
    // The pivot shares out the missing length: a view 400 high, content 300 high and pivot y of 1
    // extend the bottom by 100 and leave the top alone.
    Vec2 pivot = c->pivot();
    if (excess.x > 0) {
        contentBounds_.min.x -= excess.x * pivot.x;
        contentBounds_.max.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        contentBounds_.min.y -= excess.y * pivot.y;
        contentBounds_.max.y += excess.y * (1 - pivot.y);
    }
}

// Returns what must be added to the move to close a gap at an end, or zero if there is none. With
// the view at 0 to 100 and content at 0 to 300, a delta of 20 opens a gap on the left and gives
// -20.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 lo = contentBounds_.min + delta, hi = contentBounds_.max + delta;
    if (horizontal) {
        if (lo.x > view_.min.x)
            offset.x = view_.min.x - lo.x;
        else if (hi.x < view_.max.x)
            offset.x = view_.max.x - hi.x;
    }
    if (vertical) {
        // Lists start at the top: content shorter than the view sticks to it.
        if (hi.y < view_.max.y)
            offset.y = view_.max.y - hi.y;
        else if (lo.y > view_.min.y)
            offset.y = view_.min.y - lo.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its present position, whatever the caller worked out for
    // it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != 0) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !Active()) return;
    // Canvases are updated before measuring, so the bounds and both start positions belong to the
    // same layout.
    Canvas::ForceUpdateCanvases();
    UpdateBounds();
    auto local = viewport()->ScreenPointToLocalPoint(data.position);
    if (!local) return;
    pointerStart_ = *local;
    contentStart_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != 0 || !Active()) return;
    auto local = viewport()->ScreenPointToLocalPoint(data.position);
    if (!local) return;
    UpdateBounds();
    // Working from the start of the drag, not the last event, keeps the rubber resistance from
    // building up over successive events.
    Vec2 position = contentStart_ + (*local - pointerStart_);
    Vec2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    // The offset has already put the content at its end; subtracting the rubber amount lets part
    // of the overshoot back in. An offset of -100 in a view of 100 leaves the content about 35.5
    // past the end.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != 0) return;
    // The velocity is left as it is for LateUpdate to carry on with.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!Active()) return;
    UpdateBounds();
    Vec2 delta = data.scrollDelta;
    // A wheel turns a list that scrolls one way only along that way.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta = {0, delta.x};
    // The sign flips here and again below, so with a sensitivity of 60 a vertical delta of 1 moves
    // the content 60 to the right.
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {-delta.y, 0};
    Vec2 position = content()->anchoredPosition() + Vec2{-delta.x, -delta.y} * scrollSensitivity;
    // A clamped view is corrected at once, while an elastic one may overshoot here and is pulled
    // back by LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content()->anchoredPosition());
    SetContentPosition(position);
    UpdateBounds();
}

void ScrollRect::EnsureClip() {
    RectTransform* view = viewport();
    if (view && !view->gameObject()->GetComponent<ClipArea>()) view->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::OnEnable() {
    hasPrev_ = false;
    EnsureClip();
}

void ScrollRect::OnDisable() {
    // Ending the drag here means further drag events are ignored until a new OnBeginDrag.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            float& p = At(position, axis);
            float o = At(offset, axis);
            // The axes are handled separately, so one can spring back while the other still
            // glides. Outside an end, the spring takes the place of inertia.
            if (movementType == MovementType::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 more = CalculateOffset(position - c->anchoredPosition());
            position += more;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out jerky pointer motion: a frame of 0.02 seconds takes 20% of the fresh
        // speed. Holding still lets the velocity fade, so a later release does not fling the
        // content. This must come before NotifyIfMoved, which overwrites prevPosition_.
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* c = content();
    if (!c) return;
    UpdateBounds();
    // A resized view or content counts as a move too, since either can change the normalized
    // position.
    bool moved = !hasPrev_ || c->anchoredPosition() != prevPosition_ || view_.min != prevView_.min ||
                 view_.max != prevView_.max || contentBounds_.min != prevContent_.min ||
                 contentBounds_.max != prevContent_.max;
    prevPosition_ = c->anchoredPosition();
    prevView_ = view_;
    prevContent_ = contentBounds_;
    bool first = !hasPrev_;
    hasPrev_ = true;
    // The snapshot is stored before the handlers run, so a handler that moves the content is
    // noticed at the next comparison.
    if (moved && !first) onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // The hidden length is the full scroll range: content of 500 in a view of 200 hides 300,
        // and with 150 of it below the view the result is 0.5. Past an end, the result leaves the
        // range 0 to 1.
        float hidden = At(contentBounds_.size(), axis) - At(view_.size(), axis);
        float lo = At(view_.min, axis) - At(contentBounds_.min, axis);
        if (hidden <= 0.0001f)
            At(out, axis) = lo > 0.0001f ? 1.0f : 0.0f;
        else
            At(out, axis) = lo / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPositionOn(0, p.x);
    SetNormalizedPositionOn(1, p.y);
}

void ScrollRect::SetNormalizedPositionOn(int axis, float value) {
    RectTransform* c = content();
    if (!c) return;
    Canvas::ForceUpdateCanvases();
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(view_.size(), axis);
    // The reverse of normalizedPosition: with 300 hidden and the view starting at 0, a value of 1
    // puts the content's lower edge at -300. The value is not clamped.
    float targetMin = At(view_.min, axis) - value * hidden;
    float shift = targetMin - At(contentBounds_.min, axis);
    Vec2 position = c->anchoredPosition();
    At(position, axis) += shift;
    if (std::fabs(shift) > 0.0001f) {
        c->SetAnchoredPosition(position);
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace Engine::UI
