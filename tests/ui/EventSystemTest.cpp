// Presses, clicks and drags through the event system: what is on top gets the press, what lets
// presses through, what refuses clicks, and how drags take over.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UiFixture.h"

using namespace Engine;
using namespace Engine::UI;
using UiTest::ButtonAt;

namespace {

// One row of the stacking table: a change to two overlapping buttons and the clicks a single tap
// must then give.
struct StackCase {
    const char* name;
    // Builds two overlapping buttons "Lower" and "Upper" (the upper made second) and changes them.
    std::function<void(Object* canvas, Button* lower, Button* upper)> arrange;
    // Names of the buttons clicked, in order; empty when the tap must click nothing, not even the
    // button below.
    std::vector<std::string> expected;
};

TEST(EventSystemStacking, TheTopmostTargetTakesThePress) {
    const std::vector<StackCase> cases = {
        {"later sibling is on top", [](Object*, Button*, Button*) {}, {"Upper"}},
        {"moving the lower button last puts it on top",
         [](Object*, Button* lower, Button*) { lower->gameObject()->SetAsLastSibling(); }, {"Lower"}},
        {"a group that does not block raycasts lets the press through",
         [](Object*, Button*, Button* upper) { upper->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         {"Lower"}},
        {"a graphic that is no raycast target lets the press through",
         [](Object*, Button*, Button* upper) { upper->GetComponent<Graphic>()->raycastTarget = false; }, {"Lower"}},
        {"a non-interactable button on top takes the press and refuses the click",
         [](Object*, Button*, Button* upper) { upper->SetInteractable(false); }, {}},
        {"a non-interactable group refuses the click",
         [](Object*, Button*, Button* upper) { upper->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); }, {}},
        {"an inactive button is not there",
         [](Object*, Button*, Button* upper) { upper->gameObject()->SetActive(false); }, {"Lower"}},
        {"a canvas with a higher sort order is on top whatever the order made",
         [](Object*, Button* lower, Button*) {
             // Sort order 5 has to outweigh the sibling order. The moved button must still cover
             // the tapped point under its new canvas, or the tap would reach Upper.
             Object* top = CreateCanvas("Top", 5);
             lower->gameObject()->SetParent(top, false);
         },
         {"Lower"}},
        {"a disabled raycaster hides its canvas",
         [](Object*, Button* lower, Button*) {
             // By sort order the moved button would win, as in the case before; only the disabled
             // raycaster lets Upper have the press.
             Object* top = CreateCanvas("Top", 5);
             lower->gameObject()->SetParent(top, false);
             top->GetComponent<GraphicRaycaster>()->SetEnabled(false);
         },
         {"Upper"}},
    };
    for (const StackCase& c : cases) {
        // Each case gets its own world, because the arrangements add canvases and groups that
        // would disturb the next one. The event system and canvas are made after it, as they live
        // in that world.
        TestSupport::Harness h;
        EventSystem::EnsureExists();
        Object* canvas = CreateCanvas("Canvas");
        std::vector<std::string> clicks;
        Button* lower = ButtonAt("Lower", canvas, {100, 100}, {300, 300}, &clicks);
        Button* upper = ButtonAt("Upper", canvas, {200, 200}, {300, 300}, &clicks);
        c.arrange(canvas, lower, upper);
        h.Step();
        // Lower covers 100 to 400 and Upper 200 to 500 on both axes, so (250, 250) lies in both
        // and the stacking alone decides.
        h.Tap({250, 250});
        EXPECT_EQ(clicks, c.expected) << c.name;
    }
}

class EventSystemTest : public UiTest::Fixture {};

TEST_F(EventSystemTest, ReleasingAwayFromTheButtonIsNoClick) {
    std::vector<std::string> clicks;
    ButtonAt("A", canvas, {100, 100}, {200, 200}, &clicks);
    ButtonAt("B", canvas, {600, 100}, {200, 200}, &clicks);
    h.Press({150, 150});
    h.Step();
    h.Move({650, 150});
    // Move and release are handled in one frame. The press began on A and ends over B, so neither
    // gets a click.
    h.Release({650, 150});
    h.Step();
    EXPECT_TRUE(clicks.empty());
    // Moving off and back before letting go is still a click.
    h.Press({150, 150});
    h.Step();
    // Ten right and fifteen up from the press, which is still within A's 100 to 300; so small a
    // movement does not cost the click.
    h.Move({160, 165});
    h.Step();
    h.Release({150, 150});
    h.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(EventSystemTest, ClickCarriesThePointerButtonAndPressReleaseFollow) {
    Button* b = ButtonAt("A", canvas, {100, 100}, {200, 200}, nullptr);
    std::vector<std::string> log;
    b->onPress.Subscribe([&](int id) { log.push_back("press " + std::to_string(id)); });
    b->onRelease.Subscribe([&](int id) { log.push_back("release " + std::to_string(id)); });
    b->onClick.Subscribe([&](int id) { log.push_back("click " + std::to_string(id)); });
    // The secondary button comes first, to show that a Button clicks for it as well and passes its
    // id on.
    h.Tap({150, 150}, 1);
    h.Tap({150, 150}, 0);
    // For each tap the release is reported before the click.
    EXPECT_EQ(log, (std::vector<std::string>{"press 1", "release 1", "click 1", "press 0", "release 0", "click 0"}));
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameAndAtTimeScaleZeroStillClick) {
    std::vector<std::string> clicks;
    ButtonAt("A", canvas, {100, 100}, {200, 200}, &clicks);
    Time::SetTimeScale(0);
    h.Press({150, 150});
    // Both events wait for the same frame, so the click depends on handling them one by one;
    // looking only at the pointer's final state would miss it.
    h.Release({150, 150});
    h.Step();
    h.Tap({150, 150});
    // One click from the single-frame press and one from the ordinary tap, both with scaled time
    // stopped.
    EXPECT_EQ(clicks.size(), 2u);
    Time::SetTimeScale(1);
}

// Counts clicks and keeps the object that was really hit, which can be a child of the one handling
// the click.
class ClickProbe : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    Ref<Object> raw;
    void OnPointerClick(PointerEventData& d) override {
        ++clicks;
        raw = d.rawPointerPress.get();
    }
};

TEST_F(EventSystemTest, ThePressGoesUpToTheNearestHandler) {
    RectTransform* panel = UiTest::Box("Panel", canvas, {100, 100}, {400, 400});
    auto* probe = panel->gameObject()->AddComponent<ClickProbe>();
    // Placed inside the panel, the icon covers 110 to 160 on the canvas, so the tap at (120, 120)
    // hits it. It has no click handler, and the click climbs to the panel's probe.
    RectTransform* icon = UiTest::Box("Icon", panel->gameObject(), {10, 10}, {50, 50});
    h.Step();
    h.Tap({120, 120});
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->raw.get(), icon->gameObject());
}

TEST_F(EventSystemTest, WorldCodeSeesThePointerAndWhetherItIsOverTheInterface) {
    ButtonAt("A", canvas, {100, 100}, {200, 200}, nullptr);
    EventSystem* es = EventSystem::current();
    h.Press({150, 150});
    h.Step();
    // The interface does not swallow the press: world code sees it in both halves of the test and
    // has to ask the event system whether it was meant for a button.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(es->IsPointerOverGameObject());
    // The button has to go up first, or the next press would not count as a new one.
    h.Release({150, 150});
    h.Step();
    // Far outside the button, which ends at 300 on both axes.
    h.Press({800, 1500});
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(es->IsPointerOverGameObject());
    h.Release({800, 1500});
    h.Step();
}

// A row that takes drags itself and passes them to the list around it.
class ForwardingRow : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Must be set before the first drag, as the handlers use it without a check.
    Ref<ScrollRect> list;
    int drags = 0;
    void OnBeginDrag(PointerEventData& d) override { list->OnBeginDrag(d); }
    void OnDrag(PointerEventData& d) override {
        // Shows that the row itself was given the drag, apart from whether the list moved.
        ++drags;
        list->OnDrag(d);
    }
    void OnEndDrag(PointerEventData& d) override { list->OnEndDrag(d); }
};

TEST_F(EventSystemTest, ADragCancelsTheButtonUnderItAndAForwardedDragScrollsTheList) {
    RectTransform* view = UiTest::Box("View", canvas, {0, 200}, {1080, 1000});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = CreateRect("Content", view->gameObject());
    // Hung from the top edge with the pivot there too, so a positive anchored y means the list has
    // scrolled up by that much.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // 3000 of content in a view of 1000 leaves 2000 to scroll, so the drags below stay far from
    // the end.
    content->SetSizeDelta({0, 3000});
    scroll->SetContent(content);
    std::vector<std::string> clicks;
    ButtonAt("RowButton", content->gameObject(), {0, 0}, {1080, 200}, &clicks);
    RectTransform* row = UiTest::Box("Row", content->gameObject(), {0, 0}, {1080, 200});
    row->SetAnchors({0, 1}, {0, 1});
    row->SetAnchoredPosition({0, -600});
    auto* forward = row->gameObject()->AddComponent<ForwardingRow>();
    forward->list = scroll;
    h.Step();

    // Drag on the button: the list takes it and the button gets no click.
    RectTransform* button = RectTransform::Of(h.Find("Canvas/View/Content/RowButton"));
    button->SetAnchors({0, 1}, {0, 1});
    button->SetAnchoredPosition({0, -200});
    h.Step();
    h.Press({500, 1050});
    h.Step();
    for (int i = 1; i <= 10; ++i) {
        h.Move({500, 1050.0f + 20 * i});
        h.Step();
    }
    // The list follows the finger from where the drag was recognised (two steps in).
    EXPECT_NEAR(content->anchoredPosition().y, 160, 1);
    // The button has moved up with the list and is still under the finger, so it is the drag that
    // takes its click away, not a release elsewhere.
    h.Release({500, 1250});
    h.Step();
    EXPECT_TRUE(clicks.empty());

    // Drag on the forwarding row: it sees the drag and the list moves with it.
    scroll->StopMovement();
    float before = content->anchoredPosition().y;
    // Read after the first scroll, since the row has moved up with the content.
    Vec2 rowCentre = row->WorldRect().center();
    h.Press(rowCentre);
    h.Step();
    for (int i = 1; i <= 5; ++i) {
        h.Move(rowCentre + Vec2{0, 20.0f * i});
        h.Step();
    }
    // The row is the nearest drag handler, so the list gets this drag only through the row's
    // forwarding.
    EXPECT_GT(forward->drags, 0);
    // Five moves of 20 make 100, less the same 40 before the drag is recognised.
    EXPECT_NEAR(content->anchoredPosition().y - before, 60, 1);
    h.Release(rowCentre + Vec2{0, 100});
    h.Step();
}

}  // namespace
