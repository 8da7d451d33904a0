// The interface's tween shortcuts move their values over time and die with their targets.
#include <functional>

#include "platform/engine/Time.h"
#include "platform/ui/UITweens.h"
#include "ui/UiFixture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Starts tween shortcuts on one interface object and reads the animated property back after the
// harness has run for a set time. The first test walks a table of shortcuts, checking each value
// half way and at the end. The second covers a tween that ignores the time scale, and one whose
// target is destroyed while it runs.
class UITweensTest : public UiTest::Fixture {};

TEST_F(UITweensTest, EachShortcutMovesItsValueAndEndsOnIt) {
    RectTransform* rt = UiTest::Box("Box", canvas, {0, 0}, {100, 100});
    auto* img = rt->GetComponent<UI::Image>();
    img->SetType(UI::Image::Type::Filled);
    img->SetFillAmount(0);
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<float()> read;
        float from, to;
    };
    // The rows share one box and run in order, each beginning where earlier ones left it. The x
    // row starts at 200 and the y row at 400 because the first row ended at {200, 400}, so moving
    // a row means changing its from value.
    const Case cases[] = {
        {"anchored position", [&] { return UITweens::AnchorPos(*rt, {200, 400}, 1); }, [&] { return rt->anchoredPosition().y; }, 0, 400},
        {"anchored x", [&] { return UITweens::AnchorPosX(*rt, 300, 1); }, [&] { return rt->anchoredPosition().x; }, 200, 300},
        {"anchored y", [&] { return UITweens::AnchorPosY(*rt, 0, 1); }, [&] { return rt->anchoredPosition().y; }, 400, 0},
        {"size delta", [&] { return UITweens::SizeDelta(*rt, {100, 300}, 1); }, [&] { return rt->rect().height; }, 100, 300},
        {"colour", [&] { return UITweens::Color(*img, {0, 0, 1, 1}, 1); }, [&] { return img->color().r; }, 1, 0},
        {"graphic alpha", [&] { return UITweens::Fade(*img, 0.2f, 1); }, [&] { return img->color().a; }, 1, 0.2f},
        {"canvas group alpha", [&] { return UITweens::Fade(*group, 1, 1); }, [&] { return group->alpha(); }, 0, 1},
        {"fill amount", [&] { return UITweens::FillAmount(*img, 0.5f, 1); }, [&] { return img->fillAmount(); }, 0, 0.5f},
    };
    for (const Case& c : cases) {
        // The tween is created only when its row's turn comes. Linear easing makes the value at
        // half the time the plain midpoint of the range.
        c.start().SetEase(Ease::Linear);
        h.RunFor(0.5);
        // The slack is a twentieth of the range plus a little: going from 0 to 400, anything
        // within about 20 of 200 passes.
        EXPECT_NEAR(c.read(), (c.from + c.to) / 2, std::fabs(c.to - c.from) * 0.05f + 1e-3f) << c.name << " half way";
        // Brings the total to 1.1 seconds, past the tween's one second, so it has ended before the
        // next row starts.
        h.RunFor(0.6);
        EXPECT_NEAR(c.read(), c.to, 1e-4) << c.name << " at the end";
    }
}

TEST_F(UITweensTest, APopupFadeRunsInRealTimeAndDiesWithItsTarget) {
    RectTransform* rt = UiTest::Box("Popup", canvas, {0, 0}, {100, 100});
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    // With game time stopped, only a tween on real time can reach its end.
    Time::SetTimeScale(0);
    UITweens::Fade(*group, 1, 0.4f).SetRealTime();
    h.RunFor(0.5);
    EXPECT_EQ(group->alpha(), 1);
    // The time scale is global, and the next fade is not set to real time, so it needs the clock
    // running again.
    Time::SetTimeScale(1);

    auto* img = rt->GetComponent<UI::Image>();
    bool completed = false;
    UITweens::Fade(*img, 0, 1).OnComplete([&] { completed = true; });
    h.Step();
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    Destroy(rt->gameObject());
    // Longer than the whole fade, so a tween that outlived its target would have completed by now
    // and set the flag.
    h.RunFor(1.5);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(completed);
}

}  // namespace
