// A small scene of world sprites and an interface canvas, drawn offscreen on both device profiles
// and checked by pixel: draw order, a half-filled bar, text, and a button that answers a tap.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/window/SoftwareRenderer.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

TexturePtr Solid(const char* name, Color c) {
    auto t = Texture::FromImage(name, Engine::Image(4, 4, c));
    t->filter = FilterMode::Point;
    return t;
}

SpriteRenderer* WorldSquare(const char* name, Color c, Vec2 at, int order) {
    Object* o = Object::Create(name);
    o->transform().SetLocalPosition(at);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(name, Solid(name, c), 4));  // one world unit square
    sr->SetSortingOrder(order);
    return sr;
}

// A box anchored at the canvas's bottom-left corner, in canvas units.
UI::RectTransform* Box(const char* name, Object* canvas, Vec2 bottomLeft, Vec2 size) {
    UI::RectTransform* rt = UI::CreateRect(name, canvas);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(bottomLeft);
    return rt;
}

bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

struct Profiles : ::testing::TestWithParam<const char*> {};

TEST_P(Profiles, SceneDrawsInOrderWithFillTextAndAWorkingButton) {
    DeviceProfile profile;
    ASSERT_TRUE(DeviceProfile::ByName(GetParam(), profile));
    Screen::SetProfile(profile);
    TestSupport::Harness h;

    const Color background{0.1f, 0.1f, 0.3f};
    Object* camObject = Object::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetLocalPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    cam->SetBackgroundColor(background);

    // Red at order 1 and green at order 2 overlap over x in [0, 0.5] at y = 2: green must be on top there.
    WorldSquare("Red", {1, 0, 0}, {0, 2}, 1);
    WorldSquare("Green", {0, 1, 0}, {0.5f, 2}, 2);

    UI::EventSystem::EnsureExists();
    Object* canvas = UI::CreateCanvas("Canvas", 0);
    auto* bar = Box("Bar", canvas, {100, 1000}, {400, 100})->gameObject()->AddComponent<UI::Image>();
    bar->SetColor({1, 1, 1, 1});
    bar->SetType(UI::Image::Type::Filled);
    bar->SetFillMethod(UI::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    auto* label = Box("Label", canvas, {100, 600}, {600, 200})->gameObject()->AddComponent<UI::Text>();
    label->SetFontSize(120);
    label->SetColor({1, 1, 0, 1});
    label->SetText("Brambix");
    UI::RectTransform* buttonRect = Box("Button", canvas, {600, 200}, {300, 150});
    buttonRect->gameObject()->AddComponent<UI::Image>()->SetColor({1, 0.5f, 0, 1});
    int clicks = 0;
    buttonRect->gameObject()->AddComponent<UI::Button>()->onClick.Subscribe([&](int button) {
        if (button == 0) ++clicks;
    });

    h.Step(2);
    auto renderer = SoftwareRenderer::Create(profile.width, profile.height);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    DrawList list;
    RenderPipeline::Collect(list);
    ASSERT_TRUE((*renderer)->Draw(list).ok());
    Engine::Image frame = (*renderer)->ReadPixels();
    ASSERT_EQ(frame.width(), profile.width);
    ASSERT_EQ(frame.height(), profile.height);

    // Screen pixel of a world point (origin bottom-left), read from the image (rows from the top).
    auto worldPixel = [&](Vec2 world) {
        Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return frame.GetPixel(static_cast<int>(s.x), profile.height - 1 - static_cast<int>(s.y));
    };
    EXPECT_TRUE(Near(worldPixel({-0.25f, 2}), {1, 0, 0})) << "red alone";
    EXPECT_TRUE(Near(worldPixel({0.25f, 2}), {0, 1, 0})) << "green drawn over red";
    EXPECT_TRUE(Near(worldPixel({0.9f, 2}), {0, 1, 0})) << "green alone";
    EXPECT_TRUE(Near(worldPixel({-2, -3}), background)) << "camera background";

    // Canvas units to screen pixels through the canvas's scale factor.
    float scale = canvas->GetComponent<UI::Canvas>()->scaleFactor();
    auto uiPixel = [&](Vec2 canvasPoint) {
        return frame.GetPixel(static_cast<int>(canvasPoint.x * scale),
                              profile.height - 1 - static_cast<int>(canvasPoint.y * scale));
    };
    EXPECT_TRUE(Near(uiPixel({150, 1050}), {1, 1, 1})) << "the filled half of the bar";
    EXPECT_FALSE(Near(uiPixel({450, 1050}), {1, 1, 1})) << "the empty half of the bar";
    EXPECT_TRUE(Near(uiPixel({750, 275}), {1, 0.5f, 0})) << "the button";

    int yellow = 0;
    for (int y = 600; y < 800; y += 2)
        for (int x = 100; x < 700; x += 2) yellow += Near(uiPixel({static_cast<float>(x), static_cast<float>(y)}), {1, 1, 0}, 0.2f);
    EXPECT_GT(yellow, 200) << "the label's text is drawn";

    // A tap on the button, in screen pixels.
    h.Tap({750 * scale, 275 * scale});
    h.Step(2);
    EXPECT_EQ(clicks, 1);

    Screen::SetProfile(DeviceProfile::Phone());
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, Profiles, ::testing::Values("phone", "tablet"));

}  // namespace
