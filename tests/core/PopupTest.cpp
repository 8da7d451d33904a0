// The popup framework: opening by name over a backdrop, the two stacks, closing in reverse order
// with the backdrop fading in game time, closing animations in real time, the opened callback
// before the popup starts, and the requests that open nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/BaseScene.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/PopData.h"
#include "game/core/Popup.h"
#include "game/puzzle/AlertPopup.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace {

using Ostrevan::Core::BaseScene;
using Ostrevan::Core::PopData;
using Ostrevan::Core::Popup;

// A popup that notes what its opener had set by the time it starts.
class Recorder : public Popup {
public:
    // Set by the opener, in the callback that runs before the popup starts.
    int value = 0;
    // -1 means that Start has not run. A popup started before its opener filled it would show 0
    // here, so the two failures can be told apart.
    int valueAtStart = -1;
    int opens = 0;

protected:
    void Start() override {
        // The override replaces the base's Start, so it is called explicitly to keep what a popup
        // does when it starts.
        Popup::Start();
        valueAtStart = value;
    }
};

// Template with no animator, so it has nothing to play when it closes and goes at the end of that
// frame.
Engine::Object* PlainPopup(Engine::Object* parent) {
    Engine::Object* o = Engine::UI::CreateObject("Plain", parent);
    o->AddComponent<Popup>();
    return o;
}

// A popup with a closing animation (the animator runs in real time, as popups' do).
Engine::Object* AnimatedPopup(Engine::Object* parent) {
    Engine::Object* o = Engine::UI::CreateObject("Animated", parent);
    auto* animator = o->AddComponent<Engine::Animator>();
    animator->SetRealTime(true);
    // The state has to be named "Close", the one a closing popup switches to. Its 0.3 s shrink to
    // half size ends before the popup is destroyed half a second after closing.
    animator->AddState("Close", Engine::AnimationClip{.build = [](Engine::Object& obj) -> Engine::TweenHandle {
                                                          return Engine::Tweens::Scale(obj.transform(), 0.5f, 0.3f);
                                                      }});
    o->AddComponent<Popup>();
    return o;
}

Engine::Object* RecorderPopup(Engine::Object* parent) {
    Engine::Object* o = Engine::UI::CreateObject("Recorder", parent);
    Recorder* r = o->AddComponent<Recorder>();
    // Subscribing while the template is built comes before the popup starts, so the first onOpen
    // is already counted.
    r->onOpen.Subscribe(r, [r] { ++r->opens; });
    return o;
}

// Fixture with three small templates in place of the game's registry, which lets each test choose
// a popup with or without an animator, or one that records its start.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto data = std::make_shared<PopData>();
        // Templates are listed by bare name. A request such as "Popups/Plain" is cut down to
        // "Plain" before the lookup.
        ASSERT_TRUE(data->Add({"Plain", PlainPopup}).ok());
        ASSERT_TRUE(data->Add({"Animated", AnimatedPopup}).ok());
        ASSERT_TRUE(data->Add({"Recorder", RecorderPopup}).ok());
        Engine::Object* host = Engine::Object::Create("CountDownMeterManager");
        // The host has to hold the templates before a scene opens a popup, since the scene looks
        // them up there.
        host->AddComponent<CountDownMeterManager>()->popUps = data;
        Engine::Object* canvasObject = Engine::UI::CreateCanvas("Canvas");
        canvas = canvasObject;
        scene = Engine::Object::Create("Scene")->AddComponent<BaseScene>();
        scene->canvas = canvasObject->GetComponent<Engine::UI::Canvas>();
        h.Step();
    }

    // Opens a popup and returns it, or null if the request opened nothing. The stack's size is
    // compared because its top alone could be a popup from an earlier call, which would make a
    // refused request look like a success.
    Engine::Object* Open(const std::string& name) {
        const size_t before = scene->currentPopups.size();
        scene->OpenPopup<Popup>(name);
        return scene->currentPopups.size() > before ? scene->currentPopups.back().get() : nullptr;
    }
    // Reads how far a backdrop has faded. The backdrop must still exist, so tests that let it fade
    // out check its Ref first.
    static float Alpha(Engine::Object* backdrop) {
        return backdrop->GetComponent<Engine::UI::Image>()->color().a;
    }
    static Popup& Of(Engine::Object* popup) { return *popup->GetComponent<Popup>(); }

    TestSupport::Harness h;
    Engine::Ref<Engine::Object> canvas;
    BaseScene* scene = nullptr;
};

TEST_F(PopupTest, TwoPopupsStackOverTheirBackdropsAndTheUpperClosesFirst) {
    Engine::Object* lower = Open("Popups/Plain");
    Engine::Object* upper = Open("Popups/Plain");
    ASSERT_TRUE(lower && upper);
    ASSERT_EQ(scene->currentPanels.size(), 2u);
    // The two stacks run in step, oldest first, so index 0 is the lower popup's backdrop. The Refs
    // are taken now because closing removes the entries while the backdrop is still fading.
    Engine::Ref<Engine::Object> lowerBackdrop = scene->currentPanels[0], upperBackdrop = scene->currentPanels[1];
    // Each backdrop lies just under its popup on the canvas.
    EXPECT_EQ(canvas->children(),
              (std::vector<Engine::Object*>{lowerBackdrop.get(), lower, upperBackdrop.get(), upper}));
    EXPECT_EQ(Of(upper).myDarkBg.get(), upperBackdrop.get());
    EXPECT_EQ(Of(upper).parentScene.get(), scene);

    // Both stacks shrink within this call and before any frame is stepped. The fade that follows
    // no longer depends on them.
    Of(upper).Close();
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPopups.back().get(), lower);
    EXPECT_EQ(scene->currentPanels.back().get(), lowerBackdrop.get());
    // The fade takes 0.2 s, so 0.25 s is enough for it to end and for the backdrop to be
    // destroyed.
    h.RunFor(0.25);
    EXPECT_FALSE(upperBackdrop) << "the upper backdrop faded out and went";
    ASSERT_TRUE(lowerBackdrop);
    // The lower backdrop keeps its full shade: closing the upper popup must not lighten what lies
    // behind the lower one.
    EXPECT_FLOAT_EQ(Alpha(lowerBackdrop.get()), Ostrevan::Core::kPopupBackdropAlpha);
    EXPECT_EQ(h.ErrorCount(), 0) << "popups closing from the top log nothing";
}

TEST_F(PopupTest, ClosingTheLowerPopupPopsTheUpperEntriesAndFadesTheUpperBackdrop) {
    Engine::Ref<Engine::Object> lower = Open("Popups/Plain");
    Engine::Ref<Engine::Object> upper = Open("Popups/Plain");
    Engine::Ref<Engine::Object> lowerBackdrop = scene->currentPanels[0], upperBackdrop = scene->currentPanels[1];

    // Closing out of order pops whatever is on top, here the upper popup's entries, while the
    // popup object destroyed is the one that was closed.
    Of(lower.get()).Close();
    EXPECT_TRUE(h.Logged("the popup \"Plain\" closes while \"Plain\" is on top of the scene \"Scene\""))
        << "a wrong stack is logged where it happens";
    // One wrong close gives one error and no more.
    EXPECT_EQ(h.ErrorCount(), 1);
    h.Step();
    EXPECT_FALSE(lower) << "the popup closed goes";
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPanels.size(), 1u);
    EXPECT_EQ(scene->currentPopups.back().get(), lower.get()) << "the entry left is the lower popup's, now gone";
    // Well past the 0.2 s fade, so a backdrop still here is one that was never told to fade.
    h.RunFor(1.0);
    EXPECT_FALSE(upperBackdrop) << "the top backdrop is the one that fades";
    ASSERT_TRUE(lowerBackdrop) << "the lower backdrop stays until the scene ends";
    EXPECT_FLOAT_EQ(Alpha(lowerBackdrop.get()), Ostrevan::Core::kPopupBackdropAlpha);
    EXPECT_TRUE(upper) << "the upper popup is still shown, off the stack";
}

TEST_F(PopupTest, TheBackdropIsAFullScreenShadeThatFadesInGameTimeWhenThePopupCloses) {
    Engine::Object* popup = Open("Popups/Plain");
    Engine::Ref<Engine::Object> backdrop = scene->currentPanels.back();
    EXPECT_EQ(backdrop->name(), "Plain_Dark_BG");
    auto* rect = Engine::UI::RectTransform::Of(backdrop.get());
    // Anchors at the two opposite corners make the backdrop stretch with the canvas, so it covers
    // the screen at any size.
    EXPECT_EQ(rect->anchorMin(), (Engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (Engine::Vec2{1, 1}));
    EXPECT_EQ(rect->size(), canvas->GetComponent<Engine::UI::Canvas>()->size());
    const Engine::Color shade = backdrop->GetComponent<Engine::UI::Image>()->color();
    // Colour channels are not negative, so a sum of 0 means that all three are 0 and the shade is
    // black.
    EXPECT_EQ(shade.r + shade.g + shade.b, 0.0f);
    // The number is written out here, so a change to the shared constant shows up in this test.
    // The tests that compare with the constant would follow it.
    EXPECT_FLOAT_EQ(shade.a, 0.8509804f);

    Of(popup).Close();
    h.Step(6);  // 0.1 s
    // Six frames are half of the 0.2 s fade, so about 0.4255 of the alpha is left. The margin
    // allows for a frame more or less.
    EXPECT_NEAR(Alpha(backdrop.get()), 0.8509804f / 2, 0.03f);

    // Paused, the fade waits; it ends once game time runs again.
    Engine::Time::SetTimeScale(0);
    // A full second of real time would finish the fade five times over if it did not follow game
    // time.
    h.RunFor(1.0);
    ASSERT_TRUE(backdrop);
    EXPECT_NEAR(Alpha(backdrop.get()), 0.8509804f / 2, 0.03f);
    Engine::Time::SetTimeScale(1);
    // Six more frames bring the game time since closing to 0.2 s, and the paused second does not
    // count.
    h.Step(6);
    EXPECT_FALSE(backdrop);
}

TEST_F(PopupTest, APopupWithoutAnimatorGoesInTheFrameItClosesOneWithAnAnimatorAfterHalfASecondOfRealTime) {
    Engine::Ref<Engine::Object> plain = Open("Popups/Plain");
    // The animated popup is opened last, so it is on top and can be closed first without a
    // wrong-order error.
    Engine::Ref<Engine::Object> animated = Open("Popups/Animated");
    h.Step();
    Engine::Time::SetTimeScale(0);  // a paused level: popups still close

    Of(animated.get()).Close();
    EXPECT_EQ(animated->GetComponent<Engine::Animator>()->GetCurrentStateName(), "Close");
    // The two checks stand on either side of the half second: at 0.45 s the popup is still there,
    // at 0.55 s it is gone.
    h.RunFor(0.45);
    EXPECT_TRUE(animated) << "still shown while it animates";
    h.RunFor(0.1);
    EXPECT_FALSE(animated);

    // With no animator there is no wait: the popup outlives the call only until the frame ends,
    // even with game time stopped.
    Of(plain.get()).Close();
    EXPECT_TRUE(plain) << "destroyed at the end of the frame";
    h.Step();
    EXPECT_FALSE(plain);
}

TEST_F(PopupTest, TheOpenedCallbackFillsThePopupBeforeItStarts) {
    Recorder* seen = nullptr;
    // The callback runs inside OpenPopup, once the popup is placed and before its first frame.
    // This is the point where an opener passes in its values.
    scene->OpenPopup<Recorder>("Popups/Recorder", [&](Recorder* r) {
        seen = r;
        EXPECT_FALSE(r->started());
        EXPECT_NE(r->myDarkBg.get(), nullptr) << "placed and given its backdrop already";
        r->value = 7;
    });
    ASSERT_NE(seen, nullptr);
    // Opening alone raises nothing. The event waits for the popup to start in the next frame, by
    // when the opener has filled it in.
    EXPECT_EQ(seen->opens, 0);
    h.Step();
    EXPECT_EQ(seen->valueAtStart, 7);
    EXPECT_EQ(seen->opens, 1) << "onOpen is raised when the popup starts";

    // A callback for a class the popup does not carry gets null, and the popup opens all the same.
    bool called = false;
    scene->OpenPopup<Ostrevan::Game::Popups::AlertPopup>("Popups/Plain", [&](Ostrevan::Game::Popups::AlertPopup* a) {
        called = true;
        EXPECT_EQ(a, nullptr);
    });
    EXPECT_TRUE(called);
    // The recorder from above and the plain popup just opened.
    EXPECT_EQ(scene->currentPopups.size(), 2u);
}

TEST_F(PopupTest, RequestsThatNameNoTemplateOpenNothing) {
    // A request that must be refused, with a label for failure messages and a piece of the log
    // line that explains the refusal.
    struct Case {
        const char* name;
        const char* request;
        const char* logged;
    } cases[] = {
        {"unknown template", "Popups/NoSuchPopup", "no popup template named \"NoSuchPopup\""},
        {"no slash", "Plain", "has no \"/\""},
        {"empty", "", "has no \"/\""},
        {"nothing after the slash", "Popups/", "no popup template named \"\""},
    };
    for (const Case& c : cases) {
        // The canvas is counted before each request, so a backdrop made before the template was
        // looked up would show as one child too many.
        const int children = canvas->childCount();
        EXPECT_EQ(Open(c.request), nullptr) << c.name;
        EXPECT_TRUE(scene->currentPanels.empty()) << c.name;
        EXPECT_EQ(canvas->childCount(), children) << c.name << ": no backdrop left behind";
        EXPECT_TRUE(h.Logged(c.logged)) << c.name;
    }
    // Only the piece after the first "/" counts.
    EXPECT_NE(Open("Anything/Plain/Extra"), nullptr);
}

TEST_F(PopupTest, WithoutThePopupHostTheFirstSceneIsLoadedAndNothingOpens) {
    bool firstBuilt = false;
    // Scene 0 is the one loaded when the host is missing. The flag shows that its builder really
    // ran and not just that a load was asked for.
    Engine::SceneManager::Register("First", 0, [&] { firstBuilt = true; });
    Engine::Destroy(CountDownMeterManager::instance->gameObject());
    // Destruction takes effect at the end of the frame, so the host is not gone until a step has
    // passed.
    h.Step();
    ASSERT_FALSE(CountDownMeterManager::instance);

    EXPECT_EQ(Open("Popups/Plain"), nullptr);
    // The request returns at once with the load waiting, and the step below carries it out.
    EXPECT_TRUE(Engine::SceneManager::IsLoadPending());
    h.Step();
    EXPECT_TRUE(firstBuilt);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneIndex(), 0);
}

TEST_F(PopupTest, APopupClosesOnceAndClosingWithNothingOpenDoesNothing) {
    Engine::Object* lower = Open("Popups/Plain");
    // The animated popup is used because it stays around after Close, which leaves time for a
    // second call on a live object.
    Engine::Ref<Engine::Object> upper = Open("Popups/Animated");
    int closes = 0;
    Of(upper.get()).onClose.Subscribe([&] { ++closes; });

    // A second tap on the close button while the popup animates out.
    Of(upper.get()).Close();
    h.RunFor(0.2);
    // This call must do nothing. If it popped the stacks again, it would take the entries of the
    // lower popup, which is still open.
    Of(upper.get()).Close();
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(scene->currentPopups.size(), 1u) << "the lower popup's entries stay";
    EXPECT_EQ(scene->currentPopups.back().get(), lower);
    // With the 0.2 s before it this makes 0.7 s since the first Close, past the half second, so
    // the second call did not hold the popup back.
    h.RunFor(0.5);
    EXPECT_FALSE(upper);
    EXPECT_FLOAT_EQ(Alpha(scene->currentPanels.back().get()), Ostrevan::Core::kPopupBackdropAlpha);

    // With nothing left open, closing is a no-op.
    scene->CloseCurrentPopup();
    h.Step();
    EXPECT_TRUE(scene->currentPopups.empty());
    scene->ClosePopup();
    scene->CloseCurrentPopup();
    h.Step();
    EXPECT_TRUE(scene->currentPopups.empty());
    EXPECT_TRUE(scene->currentPanels.empty());
}

TEST_F(PopupTest, CloseCurrentPopupClosesTheTopOneAndSkipsOneAlreadyGone) {
    Engine::Ref<Engine::Object> lower = Open("Popups/Plain");
    Engine::Ref<Engine::Object> upper = Open("Popups/Plain");
    // Closes the newest popup without the caller holding a pointer to it.
    scene->CloseCurrentPopup();
    h.Step();
    EXPECT_FALSE(upper);
    EXPECT_TRUE(lower);

    // Destroyed by other means: the stale top entry is left as it is.
    Engine::Destroy(lower.get());
    h.Step();
    scene->CloseCurrentPopup();
    EXPECT_EQ(scene->currentPopups.size(), 1u);
}

TEST_F(PopupTest, APopupLoadedByPathOpensInALaterFrame) {
    // The template is registered with the engine under the full path, beside the bare name in the
    // host's list, because this way of opening loads by path.
    ASSERT_TRUE(Engine::Templates::Register("Popups/Recorder", RecorderPopup).ok());
    Recorder* seen = nullptr;
    scene->OpenPopupAsync<Recorder>("Popups/Recorder", [&](Recorder* r) { seen = r; });
    // Nothing has opened when the call returns, so a caller must do its work in the callback and
    // not on the next line.
    EXPECT_EQ(seen, nullptr);
    h.Step();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(scene->currentPanels.back()->name(), "Recorder_Dark_BG");
    EXPECT_EQ(scene->currentPopups.back().get(), seen->gameObject());
}

// Code that is no scene opens popups through the host, over a scene it names or over the newest
// scene with a canvas; with no scene at all nothing opens.
TEST_F(PopupTest, TheHostOpensPopupsOverANamedSceneOrTheCurrentOne) {
    Engine::Object* otherCanvas = Engine::UI::CreateCanvas("OtherCanvas");
    BaseScene* newer = Engine::Object::Create("Newer")->AddComponent<BaseScene>();
    newer->canvas = otherCanvas->GetComponent<Engine::UI::Canvas>();
    // This scene is newer still but has no canvas to place a popup on, so the search has to pass
    // over it.
    Engine::Object::Create("NoCanvas")->AddComponent<BaseScene>();
    EXPECT_EQ(CountDownMeterManager::CurrentScene(), newer) << "the newest scene with a canvas";

    Recorder* seen = nullptr;
    // The name carries the popup's class as a template argument, which ties the callback's type to
    // the name. The host takes bare names with no "Popups/" in front.
    CountDownMeterManager::OpenPopup<Recorder>(Ostrevan::Core::PopupName<Recorder>{"Recorder"},
                                               [&](Recorder* r) { seen = r; });
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->parentScene.get(), newer);
    EXPECT_EQ(newer->currentPopups.size(), 1u);

    // Naming a scene overrides the choice of the newest one, so the popup goes to the older scene.
    // The callback may be null.
    CountDownMeterManager::OpenPopupObject("Plain", nullptr, scene);
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPopups.back()->name(), "Plain");
    EXPECT_EQ(h.ErrorCount(), 0);

    Engine::Destroy(newer->gameObject());
    Engine::Destroy(scene->gameObject());
    // After this step the scene without a canvas is the one left, and it does not count as a
    // current scene.
    h.Step();
    EXPECT_EQ(CountDownMeterManager::CurrentScene(), nullptr);
    // With no scene to fall back on the request is logged and dropped.
    CountDownMeterManager::OpenPopupObject("Plain", nullptr);
    EXPECT_TRUE(h.Logged("no scene to open the popup \"Plain\" over"));
}

TEST(PopDataTest, ANameListedTwiceIsAnErrorAndTheFirstTemplateStays) {
    PopData data;
    ASSERT_TRUE(data.Add({"Alert", PlainPopup}).ok());
    // The second entry has a different builder under the same name. It is refused and the list
    // keeps its one entry, so a lookup by name has one answer.
    auto again = data.Add({"Alert", AnimatedPopup});
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.error().find("\"Alert\" is listed twice"), std::string::npos);
    ASSERT_EQ(data.allPopUps.size(), 1u);
    // An entry needs both a name and a builder: one with neither a name to ask for nor a way to be
    // built is refused when it is added, not when it is opened.
    EXPECT_FALSE(data.Add({"", PlainPopup}).ok());
    EXPECT_FALSE(data.Add({"NoBuilder", {}}).ok());
    // An unknown name gives an empty result that tests as false, so a caller can check it before
    // using it.
    EXPECT_FALSE(data.Find("Missing"));
}

}  // namespace
