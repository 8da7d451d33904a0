// Rectangles from anchors, pivots and offsets; the canvas scaler on both device profiles; size
// notices; screen-point conversions; the safe area.
#include <cmath>

#include "platform/ui/SafeArea.h"
#include "ui/UiFixture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class RectTransformTest : public UiTest::Fixture {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // A 400 x 300 parent whose lower-left corner is at the screen point (100, 200).
    RectTransform* parent = CreateRect("Parent", canvas);
    parent->SetAnchors({0, 0}, {0, 0});
    parent->SetPivot({0, 0});
    parent->SetSizeDelta({400, 300});
    parent->SetAnchoredPosition({100, 200});
    // The expected rectangle follows from the anchors. In the second case the anchor point is the
    // parent's centre (300, 350), the offset puts the pivot at (310, 330), and half the size is
    // taken off to reach (260, 305).
    struct Case {
        const char* name;
        // The size is the anchor span times the parent's size, plus sizeDelta. With full stretch
        // and -40 the width is 400 - 40 = 360, centred, so the left edge is at 120. Point anchors
        // span nothing, so there sizeDelta is the size itself.
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect screen;  // expected world rectangle
    };
    const Case cases[] = {
        {"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {260, 305, 100, 50}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {80, 40}, {420, 460, 80, 40}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        {"stretch with a negative size delta is an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 210, 360, 280}},
        {"horizontal band along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 60}, {100, 210, 400, 60}},
        {"pivot at the bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {300, 350, 100, 50}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = CreateRect(c.name, parent->gameObject());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        // Read without a frame step: the rectangle must be right as soon as the setters return.
        Rect w = rt->WorldRect();
        EXPECT_NEAR(w.x, c.screen.x, 1e-3) << c.name;
        EXPECT_NEAR(w.y, c.screen.y, 1e-3) << c.name;
        EXPECT_NEAR(w.width, c.screen.width, 1e-3) << c.name;
        EXPECT_NEAR(w.height, c.screen.height, 1e-3) << c.name;
        // Nothing here is scaled, so the local width equals the one on screen.
        EXPECT_NEAR(rt->rect().width, c.screen.width, 1e-3) << c.name;
    }

    // Offsets are the corners' distances from their anchors.
    RectTransform* inset = CreateRect("Inset", parent->gameObject());
    inset->Stretch();
    // The lower-left corner goes to (110, 220). The upper-right goes from (500, 500) to (470,
    // 460), so the size is 360 x 240.
    inset->SetOffsetMin({10, 20});
    inset->SetOffsetMax({-30, -40});
    EXPECT_EQ(inset->WorldRect(), (Rect{110, 220, 360, 240}));
    EXPECT_EQ(inset->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(inset->offsetMax(), (Vec2{-30, -40}));

    // Stretched children follow a parent resize and say so.
    std::vector<Vec2> sizes;
    // Subscribed after the offsets are set, so that only the parent's changes below are recorded.
    inset->sizeChanged.Subscribe([&](Vec2 s) { sizes.push_back(s); });
    // The insets of 10 and 30 stay, so the width becomes 500 - 40 = 460. Exactly one notice
    // arrives, within this call and with the new size.
    parent->SetSizeDelta({500, 300});
    EXPECT_EQ(inset->rect().width, 460);
    EXPECT_EQ(sizes, std::vector<Vec2>{Vec2(460, 240)});
    parent->SetAnchoredPosition({0, 0});
    EXPECT_EQ(sizes.size(), 1u) << "moving is not resizing";
}

// The second SetParent argument decides which of two values survives the move, the anchored
// position or the world position. The test runs both ways on the same object.
TEST_F(RectTransformTest, LocalPositionAndReparentingKeepTheLayoutConsistent) {
    RectTransform* a = CreateRect("A", canvas);
    // With the default centre anchors, local and anchored position are the same here, so setting
    // one must update the other.
    a->SetLocalPosition({30, 40, 0});
    EXPECT_EQ(a->anchoredPosition(), (Vec2{30, 40})) << "anchors at the canvas centre";
    RectTransform* b = CreateRect("B", canvas);
    b->SetAnchors({0, 0}, {0, 0});
    // Lower-left corner at (100, 100) and size 200, so its centre is (200, 200). That is where the
    // child's anchors point after the move, and adding (30, 40) gives (230, 240).
    b->SetPivot({0, 0});
    b->SetAnchoredPosition({100, 100});
    b->SetSizeDelta({200, 200});
    // Keeping the local layout: the anchored position is kept, under the new parent.
    a->gameObject()->SetParent(b->gameObject(), false);
    EXPECT_EQ(a->anchoredPosition(), (Vec2{30, 40}));
    EXPECT_EQ(a->position().xy(), (Vec2{230, 240}));
    // Keeping the world position: the anchored position changes to match.
    a->gameObject()->SetParent(canvas, true);
    EXPECT_EQ(a->position().xy(), (Vec2{230, 240}));
    // The canvas centre is (540, 960), and the anchored position is now measured from there again.
    EXPECT_EQ(a->anchoredPosition(), (Vec2{230 - 540, 240 - 960}));
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughScaleAndRotation) {
    RectTransform* rt = CreateRect("R", canvas);
    rt->SetSizeDelta({200, 100});
    rt->SetLocalScale({2, 2, 1});
    // Scaled, the rectangle is 400 x 200. The quarter turn stands it upright, reaching 200 above
    // and below the centre but only 100 to each side. So 190 up is inside, 190 to the right is
    // outside and 90 to the right is inside.
    rt->SetLocalEulerAngles({0, 0, 90});
    Vec2 centre{540, 960};
    auto local = rt->ScreenPointToLocalPoint(centre + Vec2{0, 150});
    ASSERT_TRUE(local);
    // The scale is undone as well as the turn: 150 screen pixels / 2 = 75.
    EXPECT_NEAR(local->x, 75, 1e-3);  // turned a quarter: screen up is local x
    EXPECT_NEAR(local->y, 0, 1e-3);
    EXPECT_TRUE(rt->ContainsScreenPoint(centre + Vec2{0, 190}));
    EXPECT_FALSE(rt->ContainsScreenPoint(centre + Vec2{190, 0}));
    EXPECT_TRUE(rt->ContainsScreenPoint(centre + Vec2{90, 0}));
    // Zero scale maps the whole rectangle to one point, so there is no way back to a local point
    // and the result is empty.
    rt->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rt->ScreenPointToLocalPoint(centre)) << "a collapsed rectangle has no local points";
    EXPECT_EQ(RectTransform::WorldToScreenPoint({12, 34, 5}), (Vec2{12, 34}));
}

TEST(CanvasScalerProfiles, ScaleAndCanvasSizeFollowTheScreenAndTheMatch) {
    struct Case {
        const char* name;
        DeviceProfile profile;
        float match;
        float scale;
        Vec2 size;
    };
    // Screen size over the 1080 x 1920 reference, for width and for height. A match of 0 uses the
    // first ratio and 1 the second; halfway is their geometric mean, about 1.232, and not their
    // average.
    const float wide = 1536.0f / 1080, tall = 2048.0f / 1920;
    const Case cases[] = {
        {"phone, width", DeviceProfile::Phone(), 0, 1, {1080, 1920}},
        {"phone, height", DeviceProfile::Phone(), 1, 1, {1080, 1920}},
        {"tablet, width", DeviceProfile::Tablet(), 0, wide, {1080, 2048 / wide}},
        {"tablet, height", DeviceProfile::Tablet(), 1, tall, {1536 / tall, 1920}},
        {"tablet, half way", DeviceProfile::Tablet(), 0.5f, std::sqrt(wide * tall), {1536 / std::sqrt(wide * tall), 2048 / std::sqrt(wide * tall)}},
    };
    for (const Case& c : cases) {
        // In force before the harness and canvas exist, so they start with this profile's screen.
        UiTest::ProfileScope profile(c.profile);
        TestSupport::Harness h;
        Object* canvasObject = CreateCanvas("Canvas");
        auto* canvas = canvasObject->GetComponent<Canvas>();
        RectTransform* band = CreateRect("Band", canvasObject);
        band->SetAnchors({0, 0}, {1, 0.5f});
        band->SetSizeDelta({0, 0});
        int resized = 0;
        // Subscribed once the band has its size, so only the change of match below can be counted.
        band->sizeChanged.Subscribe([&](Vec2) { ++resized; });
        canvasObject->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.name;
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01) << c.name;
        // The canvas size is the screen divided by the scale: a tablet matched by height is 1536 /
        // 1.0667 = 1440 wide and 1920 high.
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01) << c.name;
        // World space stays the screen: the stretched band covers the lower half of it.
        Rect w = band->WorldRect();
        // On the tablet the band is 1536 x 1024 whatever the match, though its size in canvas
        // units differs.
        EXPECT_NEAR(w.width, c.profile.width, 0.01) << c.name;
        EXPECT_NEAR(w.height, c.profile.height / 2.0f, 0.01) << c.name;
        // A notice comes only when the canvas size really changes. A match of 0 leaves it as it
        // was, and on the phone both ratios are 1, so just the two tablet cases with another match
        // give one.
        EXPECT_EQ(resized, c.match != 0 && c.profile.name == "tablet" ? 1 : 0) << c.name << ": size notices";
    }
}

TEST(SafeAreaMetrics, AnchorsCoverTheSafeArea) {
    {
        TestSupport::Harness h;
        // Insets become fractions of the screen height. As y points up, the bottom inset sets the
        // minimum, 96 / 1920 = 0.05, and the top inset lowers the maximum to about 0.958.
        EXPECT_NEAR(SafeArea::AnchorMin().y, 96.0f / 1920, 1e-6);
        EXPECT_NEAR(SafeArea::AnchorMax().y, 1 - 80.0f / 1920, 1e-6);
        EXPECT_EQ(SafeArea::Top(), 80);
        EXPECT_EQ(SafeArea::Bottom(), 96);
    }
    // Comes after the inner block, so the first harness is gone before the profile changes. The
    // tablet has no insets, so its anchors are the full screen.
    UiTest::ProfileScope tablet(DeviceProfile::Tablet());
    EXPECT_EQ(SafeArea::AnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(SafeArea::AnchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(SafeArea::Bottom(), 0);
}

}  // namespace
