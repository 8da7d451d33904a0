/*
 * Measures interface objects and places children from the results. Enabled groups and fitters
 * register themselves in two static lists, which Rebuild filters, sorts by depth and runs through
 * ApplyLayout. Sizes are requested from the children upwards, through LayoutUtility and the
 * virtual size methods, which recurse into nested groups; positions are written downwards through
 * SetChildAlongAxis. The property setters here store a value and mark a visual change, leaving the
 * placing to a later rebuild. Axis 0 is horizontal and axis 1 vertical throughout.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Engine::UI {
namespace {

// A function-local static is built on first use, so the list does not depend on initialization
// order between source files. It holds plain pointers, which is why OnDisable must take the group
// out again.
std::vector<LayoutGroup*>& Groups() {
    static std::vector<LayoutGroup*> list;
    return list;
}
std::vector<ContentSizeFitter*>& Fitters() {
    static std::vector<ContentSizeFitter*> list;
    return list;
}

int Depth(const Object* o) {
    int d = 0;
    for (const Object* p = o->parent(); p; p = p->parent()) ++d;
    return d;
}

// Returns the first enabled component that is a T or derives from it, so asking for LayoutGroup
// finds a row, a column or a grid. Disabled components are passed over as if absent.
template <class T>
T* EnabledOn(const Object* o) {
    for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return t;
    return nullptr;
}

enum Kind { kMin, kPreferred, kFlexible };

// The first source with an answer wins. A negative hint falls through to the next source, while a
// hint of 0 is a real answer and stops the search.
float RawSize(RectTransform* rt, int axis, Kind kind) {
    if (!rt) return 0;
    Object* o = rt->gameObject();
    if (auto* le = EnabledOn<LayoutElement>(o); le && !le->ignoreLayout) {
        float v = kind == kMin ? (axis == 0 ? le->minWidth : le->minHeight)
                  : kind == kPreferred ? (axis == 0 ? le->preferredWidth : le->preferredHeight)
                                       : (axis == 0 ? le->flexibleWidth : le->flexibleHeight);
        if (v >= 0) return v;
    }
    if (auto* g = EnabledOn<LayoutGroup>(o))
        return kind == kMin ? g->MinSize(axis) : kind == kPreferred ? g->PreferredSize(axis) : g->FlexibleSize(axis);
    // Text and sprites supply a preferred size alone; their minimum and flexible sizes are 0.
    if (kind != kPreferred) return 0;
    if (auto* t = EnabledOn<Text>(o)) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    if (auto* img = EnabledOn<Image>(o); img && img->sprite()) {
        const Sprite& s = *img->sprite();
        // A sprite region 64 pixels wide at 50 pixels per unit asks for 64 * 2 = 128; at 100
        // pixels per unit it asks for 64.
        float unitsPerPixel = s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f;
        return (axis == 0 ? s.region.width : s.region.height) * unitsPerPixel;
    }
    return 0;
}

// Equal values are not written, because each of these setters recomputes the rectangle.
void SetIfChanged(RectTransform* rt, Vec2 anchoredPosition, Vec2 sizeDelta) {
    if (rt->sizeDelta() != sizeDelta) rt->SetSizeDelta(sizeDelta);
    if (rt->anchoredPosition() != anchoredPosition) rt->SetAnchoredPosition(anchoredPosition);
}

}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) { return RawSize(rect, axis, kMin); }
float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    // The minimum wins over a smaller preference: minimum 80 with preferred 50 gives 80.
    return std::max(RawSize(rect, axis, kMin), RawSize(rect, axis, kPreferred));
}
float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) { return RawSize(rect, axis, kFlexible); }

// ---- the group base ----

void LayoutGroup::OnEnable() {
    Groups().push_back(this);
    Changed();
}
void LayoutGroup::OnDisable() { std::erase(Groups(), this); }

void LayoutGroup::Changed() {
    if (World* w = World::current()) w->MarkVisualChange();
}

void LayoutGroup::SetPadding(RectOffset p) {
    padding_ = p;
    Changed();
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    Changed();
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (Object* child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = RectTransform::Of(child);
        if (!rt) continue;
        // A disabled LayoutElement does not take its child out of the layout, since EnabledOn
        // skips it.
        if (auto* le = EnabledOn<LayoutElement>(child); le && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// With width 200, padding 10 on both sides, content 100 and an alignment factor of 0.5, the
// surplus is 80 and the content starts at 10 + 40 = 50. Content that is too large gives a negative
// surplus, which shifts the start back by the same factor.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float available = rt ? At(rt->size(), axis) : 0;
    float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    float surplus = available - (requiredWithoutPadding + pad);
    float align = axis == 0 ? AnchorAcross(childAlignment_) : AnchorDown(childAlignment_);
    return (axis == 0 ? padding_.left : padding_.top) + surplus * align;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // Both anchors go to the parent's top-left corner, so the size delta equals the child's size
    // and the position counts from that corner.
    if (child->anchorMin() != Vec2{0, 1} || child->anchorMax() != Vec2{0, 1}) child->SetAnchors({0, 1}, {0, 1});
    Vec2 sd = child->sizeDelta();
    Vec2 ap = child->anchoredPosition();
    At(sd, axis) = size;
    // The anchored position places the pivot, not the corner, and y grows upwards while pos grows
    // downwards. For pos 10, size 40 and pivot 0.5 this gives 30 across or -30 down.
    At(ap, axis) = axis == 0 ? pos + size * child->pivot().x : -pos - size * (1 - child->pivot().y);
    SetIfChanged(child, ap, sd);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (child->anchorMin() != Vec2{0, 1} || child->anchorMax() != Vec2{0, 1}) child->SetAnchors({0, 1}, {0, 1});
    SetChildAlongAxis(child, axis, pos, At(child->sizeDelta(), axis));
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) {
    controlWidth_ = on;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) {
    controlHeight_ = on;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) {
    expandWidth_ = on;
    Changed();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) {
    expandHeight_ = on;
    Changed();
}

// A child whose size the group does not control reports its current size as both minimum and
// preferred. Forced expansion raises the flexible share to at least 1, so a controlled child with
// a hint of 3 still gets three times the share of one without a hint.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    if (!control) {
        min = preferred = At(child->size(), axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

// Sizes add up along the group's own axis, and the largest child decides across it. Children
// preferring 30 and 50 with spacing 10 and total padding 20 need 20 + 40 + 60 - 10 = 100 along the
// axis and 50 + 20 = 70 across it.
HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calc(int axis) {
    bool main = axis == (vertical_ ? 1 : 0);
    float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    Totals t{pad, pad, 0};
    auto children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (main) {
            t.min += min + spacing_;
            t.preferred += preferred + spacing_;
            t.flexible += flexible;
        } else {
            t.min = std::max(t.min, min + pad);
            t.preferred = std::max(t.preferred, preferred + pad);
            t.flexible = std::max(t.flexible, flexible);
        }
    }
    // The loop added a gap after each child, but n children have n - 1 gaps. An empty group has
    // added none and keeps just its padding.
    if (main && !children.empty()) {
        t.min -= spacing_;
        t.preferred -= spacing_;
    }
    t.preferred = std::max(t.preferred, t.min);
    return t;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) { return Calc(axis).min; }
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) { return Calc(axis).preferred; }
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) { return Calc(axis).flexible; }

// Gives each child a slot along one axis. A controlled child is resized to its slot; another keeps
// its size and is aligned inside the slot.
void HorizontalOrVerticalLayoutGroup::Place(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = At(rt->size(), axis);
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    float align = axis == 0 ? AnchorAcross(childAlignment_) : AnchorDown(childAlignment_);
    float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    bool main = axis == (vertical_ ? 1 : 0);
    auto children = RectChildren();
    if (!main) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // A flexible child may fill the padded inside, another stops at its preferred size.
            // With size 100, padding 20 and a preference of 50, the slot is 80 or 50. Taking the
            // maximum with min keeps the upper bound from falling below the lower one, which
            // std::clamp requires.
            float hi = std::max(min, flexible > 0 ? size : preferred);
            float required = std::clamp(inner, min, hi);
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - At(child->size(), axis)) * align);
        }
        return;
    }
    Totals t = Calc(axis);
    float pos = axis == 0 ? padding_.left : padding_.top;
    float perFlexible = 0;
    // Room beyond the preferred total goes to the flexible children by share, or, if there are
    // none, moves the whole row by the alignment. With 60 to spare and shares of 1 and 2, the
    // children gain 20 and 40.
    float surplus = size - t.preferred;
    if (surplus > 0) {
        // The padding is taken off here because StartOffset adds it again.
        if (t.flexible == 0)
            pos = StartOffset(axis, t.preferred - pad);
        else
            perFlexible = surplus / t.flexible;
    }
    // Between the minimum and preferred totals, the children shrink by one common ratio. For
    // totals 100 and 200 in a size of 150 it is 0.5, so a child asking for 20 to 60 gets 40. Below
    // the minimum total it is 0 and the children run past the edge. Equal totals would divide by
    // zero, so they count as 1.
    float towardsPreferred = t.min != t.preferred ? Mathf::Clamp01((size - t.min) / (t.preferred - t.min)) : 1.0f;
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * towardsPreferred + flexible * perFlexible;
        if (control)
            SetChildAlongAxis(child, axis, pos, childSize);
        else
            SetChildAlongAxis(child, axis, pos + (childSize - At(child->size(), axis)) * align);
        // Advances by the slot, not by the child's own size, so aligning a child in its slot does
        // not move the ones after it.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    // Widths go first because a height can depend on them: a nested grid counts its rows from its
    // current width.
    Place(0);
    Place(1);
}

// ---- grid ----

void GridLayoutGroup::SetCellSize(Vec2 s) {
    cellSize_ = s;
    Changed();
}
void GridLayoutGroup::SetSpacing(Vec2 s) {
    spacing_ = s;
    Changed();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    startCorner_ = c;
    Changed();
}
void GridLayoutGroup::SetStartAxis(StartAxis a) {
    startAxis_ = a;
    Changed();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    constraint_ = c;
    Changed();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // The count is used as a divisor when rows and columns are worked out, so it must not drop
    // below 1.
    constraintCount_ = std::max(1, n);
    Changed();
}

int GridLayoutGroup::ColumnsFor(int count, float width) const {
    switch (constraint_) {
        case Constraint::FixedColumnCount: return constraintCount_;
        // Rounds up, so 7 children in 3 rows take 3 columns.
        case Constraint::FixedRowCount: return std::max(1, (count + constraintCount_ - 1) / constraintCount_);
        default: {
            float step = cellSize_.x + spacing_.x;
            // A step of zero or less cannot be divided by, so all children go in one row.
            if (step <= 0) return std::max(1, count);
            // One spacing is added to the width because n cells have n - 1 gaps: a width of 320
            // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small constant keeps a
            // column that fits exactly from being lost to rounding.
            return std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) / step)));
        }
    }
}

float GridLayoutGroup::MinSize(int axis) {
    // Unless its columns are fixed, a grid can be squeezed to a single column. Its minimum height
    // equals its preferred height.
    if (axis == 0 && constraint_ != Constraint::FixedColumnCount) return padding_.horizontal() + cellSize_.x;
    return PreferredSize(axis);
}

float GridLayoutGroup::PreferredSize(int axis) {
    int n = static_cast<int>(RectChildren().size());
    if (axis == 0) {
        // A flexible grid asks for a roughly square shape, independent of its present width: 10
        // children give 4 columns.
        int cols = constraint_ == Constraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                                                       : ColumnsFor(n, 0);
        cols = std::max(cols, n > 0 ? 1 : 0);
        return padding_.horizontal() + cols * cellSize_.x + std::max(0, cols - 1) * spacing_.x;
    }
    RectTransform* rt = rectTransform();
    // The height follows from the width the grid has now, so it changes once a new width is set.
    // With room for 3 columns, 10 children need 4 rows.
    float width = rt ? rt->size().x : 0;
    int rows = 0;
    if (n > 0) {
        if (constraint_ == Constraint::FixedRowCount) {
            rows = constraintCount_;
        } else {
            int cols = ColumnsFor(n, width);
            rows = (n + cols - 1) / cols;
        }
    }
    return padding_.vertical() + rows * cellSize_.y + std::max(0, rows - 1) * spacing_.y;
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = RectChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Vec2 size = rt->size();
    int countX = 1, countY = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            countX = constraintCount_;
            countY = (n + countX - 1) / countX;
            break;
        case Constraint::FixedRowCount:
            countY = constraintCount_;
            countX = (n + countY - 1) / countY;
            break;
        default: {
            float stepX = cellSize_.x + spacing_.x, stepY = cellSize_.y + spacing_.y;
            countX = stepX <= 0 ? n
                                : std::max(1, static_cast<int>(std::floor((size.x - padding_.horizontal() + spacing_.x + 0.001f) / stepX)));
            countY = stepY <= 0 ? n
                                : std::max(1, static_cast<int>(std::floor((size.y - padding_.vertical() + spacing_.y + 0.001f) / stepY)));
        }
    }
    // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
    // the bottom.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    // perMain is how many cells are filled before wrapping. The actual counts are capped by what n
    // children need, so 2 children in a row with room for 5 are aligned as a block 2 cells wide.
    int perMain, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
    }
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x = startAxis_ == StartAxis::Horizontal ? i % perMain : i / perMain;
        int y = startAxis_ == StartAxis::Horizontal ? i / perMain : i % perMain;
        // Mirrors the index to fill from the far side: column 0 of 3 becomes column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

// ---- content size fitter ----

void ContentSizeFitter::OnEnable() { Fitters().push_back(this); }
void ContentSizeFitter::OnDisable() { std::erase(Fitters(), this); }

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    horizontal_ = m;
    if (World* w = World::current()) w->MarkVisualChange();
}
void ContentSizeFitter::SetVerticalFit(FitMode m) {
    vertical_ = m;
    if (World* w = World::current()) w->MarkVisualChange();
}

void ContentSizeFitter::ApplyLayout() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontal_ : vertical_;
        if (mode == FitMode::Unconstrained) continue;
        // The fitter measures its own object, so a layout group beside it supplies the total of
        // its children.
        float want = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
        // The tolerance stops rounding differences from causing another resize, which would notify
        // sizeChanged listeners again.
        if (std::fabs(At(rt->size(), axis) - want) > 1e-4f) rt->SetSizeWithCurrentAnchors(static_cast<Axis>(axis), want);
    }
}

// ---- rebuilding ----

namespace {
// Setting sizes invokes sizeChanged, and a listener may ask for a rebuild in turn; the static flag
// makes such a nested call return without doing anything. The work runs on local lists, so a
// component enabled midway waits for a later rebuild.
void Rebuild(const Object* under) {
    static bool running = false;
    if (running) return;
    running = true;
    std::vector<ContentSizeFitter*> fitters;
    for (ContentSizeFitter* f : Fitters())
        if (f->isActiveAndEnabled() && (!under || f->gameObject()->IsChildOf(under))) fitters.push_back(f);
    std::vector<LayoutGroup*> groups;
    for (LayoutGroup* g : Groups())
        if (g->isActiveAndEnabled() && (!under || g->gameObject()->IsChildOf(under))) groups.push_back(g);
    // Inner fitters come first so that outer ones measure content that is already fitted.
    std::stable_sort(fitters.begin(), fitters.end(),
                     [](auto* a, auto* b) { return Depth(a->gameObject()) > Depth(b->gameObject()); });
    // Outer groups come first because a group divides the size that its parent has just given it.
    // Equal depths keep their order of registration.
    std::stable_sort(groups.begin(), groups.end(),
                     [](auto* a, auto* b) { return Depth(a->gameObject()) < Depth(b->gameObject()); });
    // Twice: a group's new child sizes can change what a fitter above or below asks for.
    for (int pass = 0; pass < 2; ++pass) {
        for (ContentSizeFitter* f : fitters) f->ApplyLayout();
        for (LayoutGroup* g : groups) g->ApplyLayout();
    }
    running = false;
}
}  // namespace

void LayoutRebuilder::RebuildAll() { Rebuild(nullptr); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    // A null rectangle is ignored here, since Rebuild takes a null object to mean no filter at
    // all.
    if (rect) Rebuild(rect->gameObject());
}

}  // namespace Engine::UI
