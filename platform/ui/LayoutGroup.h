#pragma once
// Automatic layout of children: rows and columns (horizontal and vertical groups), grids of
// equal cells, per-child size hints (LayoutElement) and rectangles that grow to their content
// (ContentSizeFitter). Layouts run before the event system dispatches, after tweens and at the
// end of each frame (and on demand through LayoutRebuilder), for active children in sibling
// order; a child whose LayoutElement ignores layout is left alone.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITypes.h"

namespace Engine::UI {

// Size hints of one object for the group it is in. Negative values are unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// Reads the sizes an object asks for along an axis (0 horizontal, 1 vertical): from its
// LayoutElement, its own layout group, its text or its image's sprite, in that order.
class LayoutUtility {
public:
    static float GetMinSize(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis);
    static float GetFlexibleSize(RectTransform* rect, int axis);
};

class LayoutGroup : public Component {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
    // Children the group places, in sibling order.
    std::vector<RectTransform*> RectChildren() const;

    // What the group needs along an axis (computed from its children).
    virtual float MinSize(int axis) = 0;
    virtual float PreferredSize(int axis) = 0;
    virtual float FlexibleSize(int axis) = 0;

    // Places the children now.
    virtual void ApplyLayout() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Changed();
    // Where content of the given size (without padding) starts along an axis.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Puts a child's top-left corner at `pos` from the group's top-left along the axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// Children side by side along one axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    // The group sets the children's sizes from their hints (otherwise they keep their own).
    bool childControlWidth() const { return controlWidth_; }
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControlWidth(bool on);
    void SetChildControlHeight(bool on);
    // Spare room is shared out among the children.
    bool childForceExpandWidth() const { return expandWidth_; }
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandWidth(bool on);
    void SetChildForceExpandHeight(bool on);

    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    float FlexibleSize(int axis) override;
    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    Totals Calc(int axis);
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    void Place(int axis);

    bool vertical_;
    float spacing_ = 0;
    bool controlWidth_ = true, controlHeight_ = true;
    bool expandWidth_ = true, expandHeight_ = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Equal cells in rows and columns.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s);
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s);
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c);
    StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis a);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n);

    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    float FlexibleSize(int) override { return 0; }
    void ApplyLayout() override;

private:
    int ColumnsFor(int count, float width) const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return horizontal_; }
    FitMode verticalFit() const { return vertical_; }
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);
    void ApplyLayout();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

class LayoutRebuilder {
public:
    // Runs every enabled fitter and group: fitters deepest first, groups outermost first.
    static void RebuildAll();
    // Lays out the groups and fitters at and below a rectangle now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace Engine::UI
