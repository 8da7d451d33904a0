#pragma once
// Helpers for the world-rendering tests: a device profile swapped in for one test, solid and
// patterned textures, sprites and cameras in one line, and a frame drawn with the software
// renderer and read back by profile pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/window/SoftwareRenderer.h"
#include "support/ProfileScope.h"

namespace RenderTest {

using namespace Engine;

using TestSupport::ProfileScope;

// A small square screen keeps pixel tests quick: 200x200 pixels, 20 pixels per world unit with
// a camera of orthographic size 5.
inline DeviceProfile SmallProfile(int width = 200, int height = 200) {
    DeviceProfile p;
    p.name = "test";
    p.width = width;
    p.height = height;
    p.dpi = 160;
    p.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    return p;
}

inline TexturePtr SolidTexture(const std::string& name, Color c, int w = 4, int h = 4) {
    auto t = Texture::FromImage(name, Image(w, h, c));
    t->filter = FilterMode::Point;
    return t;
}

// A texture of horizontal bands, listed from the top row down, each `rows` pixels tall.
inline TexturePtr BandTexture(const std::string& name, std::initializer_list<Color> bandsTopDown, int width = 4,
                              int rows = 4) {
    Image img(width, static_cast<int>(bandsTopDown.size()) * rows);
    int band = 0;
    for (Color c : bandsTopDown) {
        for (int y = band * rows; y < (band + 1) * rows; ++y)
            for (int x = 0; x < width; ++x) img.SetPixel(x, y, c);
        ++band;
    }
    auto t = Texture::FromImage(name, std::move(img));
    t->filter = FilterMode::Point;
    return t;
}

inline SpriteRenderer* MakeSprite(const std::string& name, TexturePtr texture, Vec2 position, float pixelsPerUnit = 4,
                                  Object* parent = nullptr) {
    Object* o = Object::Create(name, parent);
    o->transform().SetLocalPosition(position);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(name, std::move(texture), pixelsPerUnit));
    return sr;
}

inline Camera* MakeCamera(float orthographicSize = 5, Color background = Color::Black(), Vec2 position = {}) {
    Object* o = Object::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetLocalPosition({position.x, position.y, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(orthographicSize);
    cam->SetBackgroundColor(background);
    return cam;
}

// Collects the pipeline and draws it at the current profile's size.
inline Image DrawFrame(SoftwareRenderer& renderer) {
    DrawList list;
    RenderPipeline::Collect(list);
    auto drawn = renderer.Draw(list);
    EXPECT_TRUE(drawn.ok()) << (drawn.ok() ? "" : drawn.error());
    return renderer.ReadPixels();
}

inline std::unique_ptr<SoftwareRenderer> MakeRenderer() {
    auto made = SoftwareRenderer::Create(Screen::width(), Screen::height());
    if (!made) {
        ADD_FAILURE() << made.error();
        return nullptr;
    }
    return std::move(*made);
}

// The colour at a profile pixel (origin bottom-left).
inline Color At(const Image& img, Vec2 profilePixel) {
    return img.GetPixel(static_cast<int>(profilePixel.x), img.height() - 1 - static_cast<int>(profilePixel.y));
}

// The colour where a world point lands on the screen of the camera.
inline Color AtWorld(const Image& img, const Camera& cam, Vec2 world) {
    Vec3 s = cam.WorldToScreenPoint(world);
    return At(img, {s.x, s.y});
}

inline bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};

}  // namespace RenderTest
