// Device layout adaptation: phones told from tablets, the canvas match on tablets, the safe-area
// layout, the bottom element held above the safe area, and the tablet-only moves and scales, on
// both device profiles.
#include <gtest/gtest.h>

#include <string>

#include "game/core/AdjustClockTimerForTablets.h"
#include "game/core/CanvasScalerHandler.h"
#include "game/core/DoRotate.h"
#include "game/core/NotchHandler.h"
#include "game/core/PositionBasedOnCanvas.h"
#include "game/core/RescaleUIFromBottom.h"
#include "game/core/ScaleCanvasByValue.h"
#include "platform/engine/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace {

using Engine::DeviceProfile;
using Engine::Screen;
using Engine::Vec2;

// Puts the phone profile back for the tests that follow.
struct ProfileGuard {
    // The profile is state of the whole process. A destructor puts it back even when a failed
    // ASSERT leaves the test early.
    ~ProfileGuard() { Screen::SetProfile(DeviceProfile::Phone()); }
};

// The safe area spans the full screen, so a custom device has no notch or insets.
DeviceProfile Custom(int width, int height, float dpi) {
    DeviceProfile p;
    p.name = "custom";
    p.width = width;
    p.height = height;
    p.dpi = dpi;
    p.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    return p;
}

TEST(DeviceModelTypeTest, PhonesAndTabletsByProportionsAndDiagonal) {
    ProfileGuard guard;
    struct Case {
        const char* name;
        DeviceProfile profile;
        DeviceModelType expected;
        double diagonal;
    } cases[] = {
        {"phone profile 1080x1920 at 480 dpi", DeviceProfile::Phone(), DeviceModelType::Mobile, 4.59},
        {"tablet profile 1536x2048 at 264 dpi", DeviceProfile::Tablet(), DeviceModelType::Tablet, 9.70},
        {"1080x2400 is a phone at any size", Custom(1080, 2400, 100), DeviceModelType::Mobile, 26.32},
        {"a tablet's pixels with no dpi reported", Custom(1536, 2048, 0), DeviceModelType::Mobile, 0},
        {"a negative dpi", Custom(1536, 2048, -1), DeviceModelType::Mobile, 0},
        {"square but small", Custom(1536, 2048, 500), DeviceModelType::Mobile, 5.12},
        {"landscape tablet", Custom(2048, 1536, 264), DeviceModelType::Tablet, 9.70},
    };
    // The diagonal is the pixel diagonal divided by the dpi: 1536 x 2048 gives 2560 pixels, so 264
    // dpi makes 9.70 inches and 500 dpi makes 5.12. Without a positive dpi the size is 0 and the
    // device counts as a phone. The 1080x2400 case shows that size alone does not make a tablet.
    for (const Case& c : cases) {
        Screen::SetProfile(c.profile);
        EXPECT_EQ(CanvasScalerHandler::GetDeviceModelType(), c.expected) << c.name;
        EXPECT_NEAR(CanvasScalerHandler::DeviceDiagonalSizeInInches(), c.diagonal, 0.01) << c.name;
    }
}

// Runs each layout test once per device profile, with the expected values chosen by tablet(). The
// harness is held by pointer because the profile has to be set before the world is built, and a
// plain member would be constructed before SetUp.
class LayoutOnProfile : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        DeviceProfile profile;
        ASSERT_TRUE(DeviceProfile::ByName(GetParam(), profile));
        Screen::SetProfile(profile);
        harness = std::make_unique<TestSupport::Harness>();
        // The scenes build nothing; they only give the components a scene name to act on, and each
        // test makes its own objects.
        Engine::SceneManager::Register("HomeScene", 1, [] {});
        Engine::SceneManager::Register("GameScene", 3, [] {});
        harness->world().LoadSceneNow("HomeScene");
        canvas = Engine::UI::CreateCanvas("Canvas");
    }
    void TearDown() override {
        // The world goes first, so it is torn down under the same profile it was built with.
        harness.reset();
        Screen::SetProfile(DeviceProfile::Phone());
    }
    // The parameter is a char pointer, so it is turned into a string to compare the text and not
    // the address.
    bool tablet() const { return std::string(GetParam()) == "tablet"; }
    TestSupport::Harness& h() { return *harness; }

    std::unique_ptr<TestSupport::Harness> harness;
    Engine::Object* canvas = nullptr;
};

TEST_P(LayoutOnProfile, TheCanvasFitsTheHeightOnATabletOnly) {
    canvas->AddComponent<CanvasScalerHandler>();
    h().Step();
    EXPECT_EQ(canvas->GetComponent<Engine::UI::CanvasScaler>()->matchWidthOrHeight(), tablet() ? 1.0f : 0.0f);
}

TEST_P(LayoutOnProfile, TheNotchHandlerCoversTheSafeAreaOutsideTheLevel) {
    Engine::UI::RectTransform* panel = Engine::UI::CreateRect("SafeArea", canvas);
    // Size and position start out non-zero, so the zero offsets checked below can only come from
    // the handler.
    panel->SetSizeDelta({300, 300});
    panel->SetAnchoredPosition({40, 40});
    panel->gameObject()->AddComponent<NotchHandler>();
    h().Step();
    const Engine::Rect safe = Screen::safeArea();
    // Anchors are fractions of the screen: the phone's bottom inset of 96 pixels out of 1920 gives
    // a lower anchor of 0.05.
    const Vec2 min = {safe.x / Screen::width(), safe.y / Screen::height()};
    const Vec2 max = {min.x + safe.width / Screen::width(), min.y + safe.height / Screen::height()};
    EXPECT_EQ(panel->anchorMin(), min);
    EXPECT_EQ(panel->anchorMax(), max);
    EXPECT_EQ(panel->offsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(panel->offsetMax(), (Vec2{0, 0}));
    // Taller than wide against its safe area on both profiles: no enlarging.
    EXPECT_EQ(panel->localScale().x, 1.0f);
    const Engine::Rect onScreen = panel->WorldRect();
    EXPECT_NEAR(onScreen.y, safe.y, 0.5f);
    EXPECT_NEAR(onScreen.height, safe.height, 0.5f);
}

TEST_P(LayoutOnProfile, TheNotchHandlerDropsTheLevelsTopBarFurtherOnANotchedPhone) {
    h().world().LoadSceneNow("GameScene");
    // The fixture's canvas was made in HomeScene, so the level gets one of its own.
    Engine::Object* levelCanvas = Engine::UI::CreateCanvas("Canvas");
    Engine::UI::RectTransform* bar = Engine::UI::CreateRect("TopBar", levelCanvas);
    bar->gameObject()->AddComponent<NotchHandler>();
    h().Step();
    // The phone's bar ends up 86 units lower than the tablet's.
    EXPECT_EQ(bar->anchoredPosition(), tablet() ? (Vec2{0, -212}) : (Vec2{0, -298}));
}

TEST_P(LayoutOnProfile, TheBottomElementSitsAtItsShareAboveTheSafeBottomAndFollowsSizeChanges) {
    Engine::UI::RectTransform* holder = Engine::UI::CreateRect("Holder", canvas);
    // Stretched over the canvas, the holder has a rectangle whose later change of size the
    // component can react to.
    holder->Stretch();
    Engine::UI::RectTransform* bottom = Engine::UI::CreateRect("Bottom", canvas);
    bottom->SetAnchoredPosition({25, 10});
    auto* rescale = holder->gameObject()->AddComponent<RescaleUIFromBottom>();
    rescale->bottomUIElement = bottom->gameObject();
    h().Step();
    // Phone: 96 + 0.35 x 1920 - 960. The tablet has no bottom inset: the layout stays.
    const Vec2 expected = tablet() ? Vec2{25, 10} : Vec2{25, 96 + 0.35f * 1920 - 960};
    EXPECT_EQ(bottom->anchoredPosition(), expected);

    bottom->SetAnchoredPosition({25, 500});
    // No frame is run after this, so the phone's element must be put back during the size change
    // itself. On the tablet it stays at 500, where the test moved it.
    holder->SetOffsetMax({0, -50});  // its own rectangle changes size
    EXPECT_EQ(bottom->anchoredPosition(), tablet() ? (Vec2{25, 500}) : expected);
}

TEST_P(LayoutOnProfile, TabletOnlyMovesAndScales) {
    Engine::UI::RectTransform* moved = Engine::UI::CreateRect("Moved", canvas);
    moved->SetAnchoredPosition({120, 80});
    // For a UI element only the y of pos is used: x stays 120 although pos has 0 there. The world
    // object below takes all of pos.
    moved->gameObject()->AddComponent<PositionBasedOnCanvas>()->pos = {0, 300, 0};
    Engine::Object* world = Engine::Object::Create("WorldThing");
    world->transform().SetLocalPosition({1, 2, 3});
    world->AddComponent<PositionBasedOnCanvas>()->pos = {5, 0, 0};
    Engine::UI::RectTransform* scaled = Engine::UI::CreateRect("Scaled", canvas);
    scaled->gameObject()->AddComponent<ScaleCanvasByValue>();
    Engine::UI::RectTransform* freeze = Engine::UI::CreateRect("Freeze", canvas);
    freeze->SetAnchoredPosition({300, -400});
    Engine::UI::RectTransform* clock = Engine::UI::CreateRect("Clock", canvas);
    clock->SetAnchoredPosition({-200, 600});
    Engine::Object* adjuster = Engine::UI::CreateObject("Adjuster", canvas);
    auto* adjust = adjuster->AddComponent<AdjustClockTimerForTablets>();
    adjust->clockRT = clock->gameObject();
    adjust->freezeRT = freeze->gameObject();
    // The two references are set after the component was added, so the object is switched off and
    // on to enable it with both in place.
    adjuster->SetActive(false);
    adjuster->SetActive(true);  // it acts when enabled
    h().Step();

    EXPECT_EQ(moved->anchoredPosition(), tablet() ? (Vec2{120, 300}) : (Vec2{120, 80})) << "only y is given";
    EXPECT_EQ(world->transform().localPosition().x, tablet() ? 5.0f : 1.0f);
    EXPECT_EQ(world->transform().localPosition().z, tablet() ? 0.0f : 3.0f);
    EXPECT_EQ(scaled->localScale().x, tablet() ? 0.7f : 1.0f);
    // On a tablet the clock becomes a child of the freeze element and sits at its origin; on a
    // phone it keeps its parent.
    EXPECT_EQ(clock->gameObject()->parent(), tablet() ? freeze->gameObject() : canvas);
    if (tablet()) {
        EXPECT_EQ(clock->anchoredPosition(), (Vec2{0, 0}));
    }
}

// The names must be ones DeviceProfile::ByName knows, and tablet() depends on the spelling
// "tablet".
INSTANTIATE_TEST_SUITE_P(Profiles, LayoutOnProfile, ::testing::Values("phone", "tablet"));

TEST(DecorativeMotionTest, ARotationLoopsForEver) {
    TestSupport::Harness h;
    auto* spin = Engine::Object::Create("Spinner")->AddComponent<DoRotate>();
    spin->zRot = 90;
    spin->time = 0.5f;
    h.Step();  // it starts, and turns for that frame too
    h.RunFor(0.25);
    // The first step counts as turning time, so 0.25 s + 1/60 s of a 0.5 s pass gives 90 x 0.533 =
    // 48 degrees. A frame is worth 3 degrees, so the tolerance of 1.5 is half a frame.
    const float quarter = 90 * (0.25f + 1.0f / 60) / 0.5f;
    EXPECT_NEAR(spin->transform().localEulerAngles().z, quarter, 1.5);
    // Another 0.5 s is exactly one pass, so the angle is 48 again. A rotation that stopped would
    // stand at 90, and one that carried on would reach 138.
    h.RunFor(0.5);  // past the end of a pass: it starts over
    EXPECT_NEAR(spin->transform().localEulerAngles().z, quarter, 1.5);
}

}  // namespace
