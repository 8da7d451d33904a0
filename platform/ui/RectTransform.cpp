/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a local
 * position. The setters store their values and call Apply, which reads the parent's rectangle and
 * refreshes the children, so a change travels down the tree until a rectangle comes out the same.
 * The rectangle is kept in local space with the pivot at the origin. OnChanged works the other
 * way, deriving the anchored position from a local position that was set directly.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace Engine::UI {
namespace {
void MarkVisual() {
    if (World* w = World::current()) w->MarkVisualChange();
}
}  // namespace

RectTransform* RectTransform::Of(const Object* object) {
    return object ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
}

RectTransform* RectTransform::GetChild(int index) const { return Of(gameObject()->GetChild(index)); }

Rect RectTransform::ParentRect() const {
    Object* p = gameObject()->parent();
    if (RectTransform* pr = Of(p)) return pr->rect();
    return {};  // a plain parent counts as a point at its origin
}

// Finds the point between the two anchors that the pivot selects. In a parent spanning -100 to 100
// with anchors 0 and 1, a pivot of 0.25 gives -50.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    Vec2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    Vec2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Apply() {
    Rect parent = ParentRect();
    // Anchors at 0.25 and 0.75 in a parent 200 wide with a size delta of -10 give a width of 90; a
    // pivot of 0.5 then puts the rectangle at -45 to 45.
    Vec2 size{(anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x,
              (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y};
    Rect fresh{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Vec2 ref = AnchorReference(parent);
    Vec2 pos = ref + anchoredPosition_;
    bool moved = localPosition_.x != pos.x || localPosition_.y != pos.y;
    localPosition_.x = pos.x;
    localPosition_.y = pos.y;
    bool resized = fresh.width != rect_.width || fresh.height != rect_.height;
    // A new pivot shifts the rectangle without resizing it. Children are anchored to that
    // rectangle and must follow, but sizeChanged stays quiet.
    bool reshaped = !(fresh == rect_);
    rect_ = fresh;
    if (moved || reshaped) MarkVisual();
    if (reshaped) {
        applying_ = true;
        for (Object* child : gameObject()->children())
            if (RectTransform* r = Of(child)) r->Refresh();
        applying_ = false;
    }
    // Sent last, when the children already have their new rectangles.
    if (resized) sizeChanged.Invoke(size);
}

void RectTransform::Refresh() { Apply(); }

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    Apply();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Apply();
}

// With position 10, size delta 40 and pivot 0.5 the two offsets are -10 and 30.
Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left edges and keeps the upper-right ones. From offsets -10 and 30 with pivot
// 0.5, a new minimum of 0 makes the size delta 30 and the position 15, so the maximum is still 30.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 change = v - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Vec2{change.x * (1 - pivot_.x), change.y * (1 - pivot_.y)};
    Apply();
}

// The counterpart for the upper-right edges: the position moves by the pivot's share of the
// change, which leaves offsetMin as it was.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 change = v - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + Vec2{change.x * pivot_.x, change.y * pivot_.y};
    Apply();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    // Both offsets 0 means the pivot sits where the anchors put it.
    anchoredPosition_ = {0, 0};
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Rect parent = ParentRect();
    float parentSize = a == 0 ? parent.width : parent.height;
    float span = a == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    // Takes off the part the anchors already supply: for size 120 with anchors spanning half of a
    // 200 wide parent, the delta is 20.
    At(sizeDelta_, a) = size - span * parentSize;
    Apply();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Affine2D m = LocalToWorld();
    Rect r = rect_;
    // Corners run from lower left to upper left, upper right and lower right.
    Vec2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    float z = position().z;
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.Apply(c[i]);
        out[i] = {p.x, p.y, z};
    }
    return out;
}

// Takes the extremes of all four corners, since under rotation any of them can be the outermost.
Rect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vec2> RectTransform::ScreenPointToLocalPoint(Vec2 screen) const {
    Affine2D m = LocalToWorld();
    float det = m.a * m.d - m.b * m.c;
    // A transform flattened to a line or point, such as by a scale of 0, has no inverse.
    // ContainsScreenPoint then reports false.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    return m.Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    auto local = ScreenPointToLocalPoint(screen);
    return local && rect_.Contains(*local);
}

void RectTransform::OnParentChanged() {
    // The anchored position and size delta are the layout; the new parent's rectangle places them.
    Apply();
    // Children laid out against a transform this one replaced follow the new rectangle.
    for (Object* child : gameObject()->children())
        if (RectTransform* r = Of(child)) r->Refresh();
}

void RectTransform::OnChanged() {
    if (applying_) return;
    // The local position was set directly: the anchored position follows it.
    Vec2 ref = AnchorReference(ParentRect());
    // Reverses the sum in Apply, so the next Apply yields the same local position.
    anchoredPosition_ = {localPosition_.x - ref.x, localPosition_.y - ref.y};
}

Object* CreateObject(std::string name, Object* parent) {
    Object* o = Object::Create(std::move(name), parent);
    // A new interface object sits at its anchors (the middle of its parent).
    if (o) o->UseTransform<RectTransform>()->SetAnchoredPosition({0, 0});
    return o;
}

RectTransform* CreateRect(std::string name, Object* parent) {
    Object* o = CreateObject(std::move(name), parent);
    return o ? RectTransform::Of(o) : nullptr;
}

}  // namespace Engine::UI
