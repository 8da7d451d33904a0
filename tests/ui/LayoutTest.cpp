// Layout groups: grid cells from each start corner and constraint, rows and columns with
// padding, spacing, alignment and expansion, and content that grows to fit its children.
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Helpers for building a panel with children and reading positions in layout terms. They use the
// canvas member at the time of the call, so a test that assigns a new canvas to it gets its panel
// there.
class LayoutTest : public UiTest::Fixture {
protected:
    // A 500 x 400 panel with its top-left corner at the canvas point (100, 1000).
    RectTransform* Panel() {
        RectTransform* p = CreateRect("Panel", canvas);
        p->SetAnchors({0, 0}, {0, 0});
        // With the pivot at the top-left and both anchors at the canvas's lower-left corner, the
        // anchored position is the panel's top-left corner itself. The panel covers y from 600 to
        // 1000.
        p->SetPivot({0, 1});
        p->SetSizeDelta({500, 400});
        p->SetAnchoredPosition({100, 1000});
        return p;
    }
    // Children are returned in sibling order, which is the order the groups place them in. The
    // size is only a starting value: a grid or a controlling group replaces it.
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vec2 size = {50, 50}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            RectTransform* c = CreateRect("Cell" + std::to_string(i), parent->gameObject());
            c->SetSizeDelta(size);
            out.push_back(c);
        }
        return out;
    }
    // Top-left corner of a child relative to the panel's top-left, y downwards.
    static Vec2 TopLeft(RectTransform* panel, RectTransform* child) {
        // World y points up, so the distance down is the difference of the top edges: a panel top
        // at 1000 and a child top at 993 give 7.
        Rect p = panel->WorldRect(), c = child->WorldRect();
        return {c.x - p.x, p.yMax() - c.yMax()};
    }
};

TEST_F(LayoutTest, GridCellsFollowTheStartCornerAxisAndConstraint) {
    using G = GridLayoutGroup;
    // The start corner changes the order inside the block of cells and doesn't move the block.
    // From the upper right, cell 0 is at x 225, the third column, and not at the right edge of the
    // 500-wide panel. From the lower left, it is in the lower of the two rows, at 7 + 50 + 20 =
    // 77.
    struct Case {
        const char* name;
        G::Corner corner;
        G::StartAxis axis;
        G::Constraint constraint;
        int count;
        // Worked example for cell 4 in rows of three: second row, second column, so x = 5 + 110 =
        // 115 and y = 7 + 70 = 77. With flexible columns, four need 4 x 100 + 3 x 10 = 430 of the
        // 495 left after padding; a fifth would need 540, so cell 4 wraps.
        std::vector<Vec2> cells;  // top-left of cells 0..4
    };
    // Cells 100 x 50, spacing (10, 20), padding left 5 top 7: columns at x 5, 115, 225, 335 ...
    const Case cases[] = {
        {"upper-left, rows of three", G::Corner::UpperLeft, G::StartAxis::Horizontal, G::Constraint::FixedColumnCount, 3,
         {{5, 7}, {115, 7}, {225, 7}, {5, 77}, {115, 77}}},
        {"upper-right, rows of three", G::Corner::UpperRight, G::StartAxis::Horizontal, G::Constraint::FixedColumnCount, 3,
         {{225, 7}, {115, 7}, {5, 7}, {225, 77}, {115, 77}}},
        {"lower-left, rows of three", G::Corner::LowerLeft, G::StartAxis::Horizontal, G::Constraint::FixedColumnCount, 3,
         {{5, 77}, {115, 77}, {225, 77}, {5, 7}, {115, 7}}},
        {"columns of two, down first", G::Corner::UpperLeft, G::StartAxis::Vertical, G::Constraint::FixedRowCount, 2,
         {{5, 7}, {5, 77}, {115, 7}, {115, 77}, {225, 7}}},
        {"flexible: as many columns as fit", G::Corner::UpperLeft, G::StartAxis::Horizontal, G::Constraint::Flexible, 0,
         {{5, 7}, {115, 7}, {225, 7}, {335, 7}, {5, 77}}},
    };
    for (const Case& c : cases) {
        // A fresh harness for each case, hiding the fixture's own h. The canvas member is replaced
        // too, so that Panel() builds in this harness.
        TestSupport::Harness h;
        canvas = CreateCanvas("Canvas");
        RectTransform* panel = Panel();
        auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 20});
        // Padding is given as left, right, top, bottom.
        grid->SetPadding({5, 0, 7, 0});
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        // The flexible case has count 0, meaning that no count is set.
        if (c.count) grid->SetConstraintCount(c.count);
        auto cells = Children(panel, 5);
        h.Step();
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(TopLeft(panel, cells[i]), c.cells[i]) << c.name << ", cell " << i;
            // The children were made 50 x 50, so this shows that the grid sets their size as well
            // as their position.
            EXPECT_EQ(cells[i]->size(), (Vec2{100, 50})) << c.name;
        }
    }
}

TEST_F(LayoutTest, GridFollowsPaddingChangesSiblingOrderAndHiddenChildren) {
    RectTransform* panel = Panel();
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    // Each cell is as wide as the panel and the grid has one column, so it acts as a vertical list
    // with rows 100 apart.
    grid->SetCellSize({500, 100});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    auto rows = Children(panel, 3);
    h.Step();
    EXPECT_EQ(TopLeft(panel, rows[2]), (Vec2{0, 200}));
    // A list that recycles rows: the first row goes last and the top inset grows by a row.
    rows[0]->SetAsLastSibling();
    // Both changes go in before the same step. The order is now rows 1, 2, 0 below an inset of
    // 100, so row 1 stays at 100 where it was and row 0 moves to 300. That lets a list reuse a row
    // without a visible jump.
    grid->SetPadding({0, 0, 100, 0});
    h.Step();
    EXPECT_EQ(TopLeft(panel, rows[1]), (Vec2{0, 100}));
    EXPECT_EQ(TopLeft(panel, rows[0]), (Vec2{0, 300}));
    // An inactive child gives up its cell: row 0 moves up from 300 to 200.
    rows[2]->gameObject()->SetActive(false);
    h.Step();
    EXPECT_EQ(TopLeft(panel, rows[0]), (Vec2{0, 200}));
    // Axis 1 is vertical. The preferred height counts the inset and the two active rows, 300 in
    // all.
    EXPECT_NEAR(grid->PreferredSize(1), 100 + 2 * 100, 1e-3);
}

TEST_F(LayoutTest, RowsAndColumnsShareOutTheRoom) {
    // Only the main axis is checked, x for a row and y for a column, though control and expansion
    // are set for both.
    struct Case {
        const char* name;
        bool vertical, control, expand;
        TextAnchor align;
        // Centred row: the children take 3 x 50 + 2 x 5 = 160 of the 480 inside the padding, so
        // the first starts at 10 + (480 - 160) / 2 = 170. The lower column starts at 400 - 10 -
        // 160 = 230. The expanded column has 400 - 230 = 170 to spare, 56.667 for each child.
        std::vector<float> along;  // position of each child along the axis (from the start)
        std::vector<float> sizes;  // and its size along it
    };
    // Three children 50 x 50 (the middle one asking for 100 when controlled), padding 10,
    // spacing 5, in a 500 x 400 panel. Expanding shares the spare room equally: a row asks for
    // 230, so 270 is left, 90 for each child.
    const Case cases[] = {
        {"row, own sizes, upper left", false, false, false, TextAnchor::UpperLeft, {10, 65, 120}, {50, 50, 50}},
        {"row, own sizes, centred", false, false, false, TextAnchor::MiddleCenter, {170, 225, 280}, {50, 50, 50}},
        {"row, controlled, expanded", false, true, true, TextAnchor::UpperLeft, {10, 155, 350}, {140, 190, 140}},
        {"row, controlled, not expanded", false, true, false, TextAnchor::UpperLeft, {10, 65, 170}, {50, 100, 50}},
        {"column, own sizes, lower", true, false, false, TextAnchor::LowerLeft, {230, 285, 340}, {50, 50, 50}},
        {"column, controlled, expanded", true, true, true, TextAnchor::UpperLeft, {10, 121.667f, 283.333f}, {106.667f, 156.667f, 106.667f}},
    };
    for (const Case& c : cases) {
        TestSupport::Harness h;
        canvas = CreateCanvas("Canvas");
        RectTransform* panel = Panel();
        // Held through the shared base type, so one block of settings serves rows and columns
        // alike.
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (c.vertical)
            group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        else
            group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetPadding({10, 10, 10, 10});
        group->SetSpacing(5);
        group->SetChildAlignment(c.align);
        group->SetChildControlWidth(c.control);
        group->SetChildControlHeight(c.control);
        group->SetChildForceExpandWidth(c.expand);
        group->SetChildForceExpandHeight(c.expand);
        auto kids = Children(panel, 3);
        for (RectTransform* k : kids) {
            auto* le = k->gameObject()->AddComponent<LayoutElement>();
            // Each child gets a preferred size, even in the cases without control. There the group
            // must ignore it and use the child's own size, which is why the middle child stays at
            // 50.
            le->preferredWidth = le->preferredHeight = 50;
        }
        kids[1]->GetComponent<LayoutElement>()->preferredWidth = 100;
        kids[1]->GetComponent<LayoutElement>()->preferredHeight = 100;
        h.Step();
        // Selects the component that At() reads, 0 for x and 1 for y. TopLeft measures y
        // downwards, so a column also counts from its start.
        int axis = c.vertical ? 1 : 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(At(TopLeft(panel, kids[i]), axis), c.along[i], 1e-2) << c.name << ", child " << i;
            EXPECT_NEAR(At(kids[i]->size(), axis), c.sizes[i], 1e-2) << c.name << ", child " << i;
        }
    }
}

TEST_F(LayoutTest, ContentGrowsToFitAColumnOfLabels) {
    RectTransform* content = CreateRect("Content", canvas);
    // Anchored across the top edge with its pivot there, so the width follows the canvas and added
    // height extends downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(10);
    // The rows keep the height they ask for and take no share of spare room.
    column->SetChildForceExpandHeight(false);
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    // The fitter takes the height that the column group works out from its children. The
    // horizontal fit isn't set, so the width stays with the anchors.
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) {
        RectTransform* row = CreateRect("Row", content->gameObject());
        auto* le = row->gameObject()->AddComponent<LayoutElement>();
        // The rows get no size of their own here, so the 150 can only come from this element.
        le->preferredHeight = 150;
    }
    h.Step();
    // Spacing goes between rows and not after the last: 600 + 30 = 630.
    EXPECT_NEAR(content->size().y, 4 * 150 + 3 * 10, 1e-3);
    EXPECT_NEAR(content->size().x, 1080, 1e-3) << "width still from the anchors";
    RectTransform* label = CreateRect("Label", content->gameObject());
    // The label has no LayoutElement, so its height must come from the text component itself.
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(50);
    text->SetText("one more line");
    // The content has been laid out once already, so this step shows that a child added later
    // makes it grow again.
    h.Step();
    // The old 630, one more gap, and the height the text reports, which depends on the font and so
    // isn't written as a number.
    EXPECT_NEAR(content->size().y, 630 + 10 + text->preferredHeight(), 1e-2);
}

}  // namespace
