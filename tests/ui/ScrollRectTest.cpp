// Scroll views: dragging moves the content, the velocity carries on after release and dies
// away, elastic ends spring back, clamped ends hold, and the normalized position reads and sets
// where the content is.
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UiFixture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class ScrollRectTest : public UiTest::Fixture {
protected:
    // A vertical list: a 1080 x 1000 view at y 200..1200, content 3000 tall hanging from its top.
    void SetUp() override {
        view = UiTest::Box("View", canvas, {0, 200}, {1080, 1000});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = CreateRect("Content", view->gameObject());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 3000});
        scroll->SetContent(content);
        h.Step();
    }
    // Drags by `dy` in steps of 20 pixels a frame and lets go.
    void Drag(Vec2 from, float dy, bool release = true) {
        h.Press(from);
        h.Step();
        int steps = static_cast<int>(std::fabs(dy) / 20);
        for (int i = 1; i <= steps; ++i) {
            h.Move(from + Vec2{0, std::copysign(20.0f * i, dy)});
            h.Step();
        }
        if (release) {
            h.Release(from + Vec2{0, std::copysign(20.0f * steps, dy)});
            h.Step();
        }
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndInertiaCarriesItOn) {
    std::vector<Vec2> changes;
    scroll->onValueChanged.Subscribe([&](Vec2 p) { changes.push_back(p); });
    Drag({540, 500}, 400, false);
    // Recognised after the threshold (30 px on the phone), the content follows the finger after it.
    EXPECT_NEAR(content->anchoredPosition().y, 360, 1);
    h.Release({540, 900});
    h.Step();
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 600) << "a fast drag leaves the list moving";
    float at = content->anchoredPosition().y;
    h.RunFor(1.0);
    // One second of deceleration leaves 0.135 of the speed (frame by frame, so within a few %).
    EXPECT_NEAR(scroll->velocity().y / v0, 0.135f, 0.02f);
    EXPECT_GT(content->anchoredPosition().y, at + 100);
    h.RunFor(4.0);
    EXPECT_EQ(scroll->velocity().y, 0) << "the list comes to rest";
    EXPECT_FALSE(changes.empty());
    EXPECT_LT(changes.back().y, 1.0f);
}

TEST_F(ScrollRectTest, InertiaRunsWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    Drag({540, 500}, 400);
    float at = content->anchoredPosition().y;
    h.RunFor(0.5);
    EXPECT_GT(content->anchoredPosition().y, at + 50);
    Time::SetTimeScale(1);
}

TEST_F(ScrollRectTest, ElasticEndsSpringBackAndClampedEndsHold) {
    struct Case {
        ScrollRect::MovementType type;
        const char* name;
    };
    for (Case c : {Case{ScrollRect::MovementType::Elastic, "elastic"}, Case{ScrollRect::MovementType::Clamped, "clamped"}}) {
        scroll->movementType = c.type;
        scroll->SetVerticalNormalizedPosition(1);
        scroll->StopMovement();
        h.Step();
        // Pull the top of the list down past its end.
        Drag({540, 900}, -300, false);
        float pulled = content->anchoredPosition().y;
        if (c.type == ScrollRect::MovementType::Elastic) {
            EXPECT_LT(pulled, -20) << c.name << ": the content follows past the end";
            EXPECT_GT(pulled, -260) << c.name << ": but less than the finger";
        } else {
            EXPECT_NEAR(pulled, 0, 0.01) << c.name;
        }
        h.Release({540, 600});
        h.Step();
        h.RunFor(1.0);
        EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5) << c.name << ": back at the top";
        EXPECT_EQ(scroll->velocity().y, 0) << c.name;
    }
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndPlacesTheContent) {
    struct Case {
        float normalized;
        float anchoredY;  // hidden length 2000: 1 is the top (0), 0 the bottom (2000)
    };
    for (Case c : {Case{1, 0}, Case{0, 2000}, Case{0.25f, 1500}, Case{0.5f, 1000}}) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->anchoredPosition().y, c.anchoredY, 0.01) << c.normalized;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-4) << c.normalized;
    }
    // Content shorter than the view reads as at the top and sticks there.
    content->SetSizeDelta({0, 500});
    scroll->SetVerticalNormalizedPosition(0.5f);
    h.RunFor(0.5);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

TEST_F(ScrollRectTest, AVelocitySetByCodeMovesTheContentAndADisabledViewIgnoresDrags) {
    scroll->SetVelocity({0, 1000});
    h.Step();
    EXPECT_GT(content->anchoredPosition().y, 10);
    scroll->StopMovement();
    float at = content->anchoredPosition().y;
    scroll->SetEnabled(false);
    Drag({540, 500}, 200);
    EXPECT_EQ(content->anchoredPosition().y, at);
}

}  // namespace
