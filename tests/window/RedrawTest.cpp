// What makes the drawing phase draw a frame: a visible change of any kind, and nothing else. A
// scene that stands still draws its first frame and then no more.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/DrawPhase.h"
#include "support/Harness.h"
#include "tests/render/RenderScene.h"

using namespace Engine;
using namespace RenderTest;
using Engine::UI::Text;

namespace {

// Counts how many frames the drawing phase draws while a world is stepped by hand at 60 steps a
// second. The scene draws into a callback that only reports success, so no window is needed. Its
// constructor takes the first step, which uses up the first frame before a test starts counting.
// The tests then make a change, step on and compare the number of new frames.
struct Scene {
    World world{WorldOptions{.headless = false}};
    DrawPhase drawing{world, [](const DrawList&) { return Ok(); }};
    SpriteRenderer* piece = nullptr;
    Scene() {
        MakeCamera(5, kBackground);
        piece = MakeSprite("piece", SolidTexture("red", kRed), {0, 0});
        world.Step(1.0f / 60);  // the first frame
    }
    uint64_t FramesOver(int steps) {
        uint64_t before = drawing.framesDrawn();
        for (int i = 0; i < steps; ++i) world.Step(1.0f / 60);
        return drawing.framesDrawn() - before;
    }
};

TEST(RedrawTest, AStaticSceneDrawsOnlyItsFirstFrame) {
    ProfileScope profile{SmallProfile()};
    TestSupport::Harness harness;
    Scene scene;
    EXPECT_EQ(scene.drawing.framesDrawn(), 1u);
    // 300 steps are five seconds of game time without a single new frame.
    EXPECT_EQ(scene.FramesOver(300), 0u);
}

TEST(RedrawTest, EachKindOfVisibleChangeDrawsAFrame) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        uint64_t frames;  // drawn over the next 10 steps
    };
    // A single change costs one frame however many steps follow. The particles need six: five
    // while they live and one more to show the scene without them. The tween lasts 10 / 60 of a
    // second and moves the sprite in each of ten steps, so it draws ten.
    const Case cases[] = {
        {"the sprite's colour", [](Scene& s) { s.piece->SetColor(kBlue); }, 1},
        {"another sprite", [](Scene& s) { s.piece->SetSprite(Sprite::Create("g", SolidTexture("g", kGreen), 4)); }, 1},
        {"the sorting order", [](Scene& s) { s.piece->SetSortingOrder(5); }, 1},
        {"a move", [](Scene& s) { s.piece->transform().SetLocalPosition({1, 0, 0}); }, 1},
        {"a new object", [](Scene&) { MakeSprite("more", SolidTexture("y", kYellow), {2, 2}); }, 1},
        {"an object hidden", [](Scene& s) { s.piece->gameObject()->SetActive(false); }, 1},
        {"an object destroyed", [](Scene& s) { Destroy(s.piece->gameObject()); }, 1},
        {"a burst of particles living 5 frames",
         [](Scene&) {
             auto* ps = Object::Create("effect")->AddComponent<ParticleSystem>();
             ps->burstCount = 5;
             ps->lifetime = 5.0f / 60;
         },
         6},
        {"a tween of 10 frames", [](Scene& s) { Tweens::MoveX(s.piece->transform(), 1.0f, 10.0f / 60).SetEase(Ease::Linear); }, 10},
    };
    for (const Case& c : cases) {
        // Each row gets its own scene, since some changes hide or destroy the sprite that other
        // rows use.
        ProfileScope profile{SmallProfile()};
        TestSupport::Harness harness;
        Scene scene;
        // Shows that the frames counted next come from the change and are not left over from
        // set-up.
        EXPECT_EQ(scene.FramesOver(5), 0u) << c.name << ": still before the change";
        c.change(scene);
        EXPECT_EQ(scene.FramesOver(10), c.frames) << c.name;
        // Catches a change that goes on asking for frames after its effect has ended.
        EXPECT_EQ(scene.FramesOver(30), 0u) << c.name << ": still again";
    }
}

TEST(RedrawTest, ATextChangeDrawsAFrameAndTheSameTextDoesNot) {
    ProfileScope profile{SmallProfile()};
    TestSupport::Harness harness;
    Scene scene;
    Text* label = UI::CreateRect("Label", UI::CreateCanvas("Canvas", 0))->gameObject()->AddComponent<Text>();
    label->SetText("one");
    // The count is ignored here: these steps only let the new canvas and label be drawn, so that
    // the next count covers the text change alone.
    scene.FramesOver(5);
    label->SetText("two");
    EXPECT_EQ(scene.FramesOver(10), 1u);
    // Setting text equal to the current text must not count as a visible change.
    label->SetText("two");
    EXPECT_EQ(scene.FramesOver(10), 0u);
}

}  // namespace
