#pragma once
// A scroll view: the content rectangle moves inside the viewport (the scroll view's own
// rectangle unless set, and clipped to it) when the player drags, horizontally and/or vertically. After a drag it
// keeps its velocity (inertia), slowing by the deceleration rate per second; an elastic view lets
// the content go past its ends while dragged and springs back over `elasticity` seconds, a
// clamped one stops at the ends, an unrestricted one has no ends. Everything runs in real time,
// so lists scroll while the game is paused.
//
// The drag handlers are public so that a child that takes drags itself (a row that swipes
// sideways) can pass them on to the list it sits in.
#include "platform/engine/Event.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return RectTransform::Of(content_.get()); }
    void SetContent(RectTransform* r);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r);

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units moved per wheel notch.
    float scrollSensitivity = 60.0f;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 at the left / bottom end, 1 at the right / top end.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOn(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOn(1, v); }

    // Raised with the normalized position whenever the content moved.
    Event<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    bool Active() const { return isActiveAndEnabled() && content(); }
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalizedPositionOn(int axis, float value);
    void NotifyIfMoved();
    // The viewport clips the content (a RectMask2D is added when it has no mask).
    void EnsureClip();

    Ref<Object> content_;
    Ref<Object> viewport_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Bounds view_, contentBounds_;
    Vec2 prevPosition_;
    Bounds prevView_, prevContent_;
    bool hasPrev_ = false;
};

}  // namespace Engine::UI
