#pragma once
// The transform of a user-interface object: a rectangle placed relative to its parent's
// rectangle by anchors (fractions of the parent's rectangle), a pivot (the point of the rectangle
// that its position names) and an anchored position and size delta in canvas units.
//
//   size        = (anchorMax - anchorMin) x parent size + sizeDelta
//   pivot point = lerp(anchorMin corner, anchorMax corner, pivot) + anchoredPosition
//
// The local position of the transform is kept equal to the pivot point in the parent's space, so
// world matrices, local scale and rotation work as for any transform. Setting the local position
// directly moves the anchored position with it. When the rectangle changes size (a parent resize,
// a canvas scale change, new anchors) `sizeChanged` is raised and the children follow.
#include <array>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UITypes.h"

namespace Engine::UI {

class RectTransform : public Transform {
public:
    explicit RectTransform(Object* owner) : Transform(owner) {}

    // The rect transform of an object, or null when it has a plain transform.
    static RectTransform* Of(const Object* object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Anchors from (0, 0) to (1, 1), both offsets 0: the rectangle fills its parent.
    void Stretch();
    // Sets the size along one axis whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const { return rect_; }
    Vec2 size() const { return {rect_.width, rect_.height}; }

    // Corners in world space: bottom-left, top-left, top-right, bottom-right. For an overlay
    // canvas world space is the screen in profile pixels.
    std::array<Vec3, 4> WorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;

    // Screen-point conversions for overlay canvases (screen = world, profile pixels, origin
    // bottom-left). Null when the rectangle is collapsed (a zero scale).
    std::optional<Vec2> ScreenPointToLocalPoint(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    static Vec2 WorldToScreenPoint(Vec3 world) { return world.xy(); }
    static Vec3 ScreenToWorldPoint(Vec2 screen) { return Vec3(screen); }

    // Sibling order, from the object.
    int GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
    void SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
    void SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
    void SetAsLastSibling() { gameObject()->SetAsLastSibling(); }
    int childCount() const { return gameObject()->childCount(); }
    RectTransform* GetChild(int index) const;
    template <class T>
    T* GetComponent() const { return gameObject()->GetComponent<T>(); }

    // Raised after the rectangle's size changed, with the new size.
    Event<Vec2> sizeChanged;

    void OnParentChanged() override;
    void OnChanged() override;

    // Recomputes the rectangle from the parent's (used when the parent changed size).
    void Refresh();

private:
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parent) const;
    void Apply();  // size and position from the anchors, then the children

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Rect rect_{-50, -50, 100, 100};
    bool applying_ = false;
};

// Makes a user-interface object (with a rect transform) under the parent.
Object* CreateObject(std::string name, Object* parent = nullptr);
// The same, returning its rect transform.
RectTransform* CreateRect(std::string name, Object* parent = nullptr);

}  // namespace Engine::UI
