// What canvases draw: filled and sliced image geometry, drawing order, canvas-group alpha,
// mask clipping and the greyscale effect, read from the draw list the canvas provider makes.
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "ui/UiFixture.h"

using namespace Engine;
using namespace Engine::UI;


namespace {

// Area is in square canvas units and adds up over the triangles, so overlapping triangles count
// twice.
struct Shape {
    float area = 0;
    Rect bounds;
};

// Area and bounds of a mesh part's triangles.
Shape Measure(const Graphic::MeshPart& part) {
    // Reads only the geometry, so the result doesn't depend on how the part splits its surface
    // into triangles. A part without vertices keeps the starting extremes and gives a negative
    // width and height, which is why an empty mesh is tested by its vertex count and not measured.
    Shape s;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Adding 2 on the left avoids the unsigned wrap that size() - 2 would give for an empty index
    // list.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        Vec2 a = part.vertices[part.indices[i]].position, b = part.vertices[part.indices[i + 1]].position,
             c = part.vertices[part.indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes both windings count as
        // positive: (0,0), (200,0), (200,100) gives 20000 / 2 = 10000 in either direction.
        s.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    // Bounds come from the vertices and not from the indices, so a vertex that no triangle uses
    // would still widen them.
    for (const DrawVertex& v : part.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    s.bounds = {x0, y0, x1 - x0, y1 - y0};
    return s;
}

class GraphicsTest : public UiTest::Fixture {};

TEST_F(GraphicsTest, FilledImagesShowTheFilledPart) {
    using FM = UI::Image::FillMethod;
    // One fill setting and the mesh it should give. Area and bounds are both needed: half of a
    // radial 90 fill has half the area, but its diagonal reaches the far corner, so its bounds are
    // still the whole rectangle.
    struct Case {
        const char* name;
        FM method;
        int origin;
        bool clockwise;
        float amount;
        float areaShare;
        Rect bounds;  // in the 200 x 100 rectangle with its origin at the lower-left corner
    };
    // Origin numbers depend on the method: 1 is the right edge for a horizontal fill and the top
    // edge for a vertical one, while 2 is the top for radial 360. An amount of 1.7 must give the
    // same mesh as 1.
    const Case cases[] = {
        {"horizontal from the left, half", FM::Horizontal, 0, true, 0.5f, 0.5f, {0, 0, 100, 100}},
        {"horizontal from the right, quarter", FM::Horizontal, 1, true, 0.25f, 0.25f, {150, 0, 50, 100}},
        {"vertical from the top, half", FM::Vertical, 1, true, 0.5f, 0.5f, {0, 50, 200, 50}},
        {"radial 360 from the bottom clockwise, half: the left half", FM::Radial360, 0, true, 0.5f, 0.5f, {0, 0, 100, 100}},
        {"radial 360 from the bottom anticlockwise, half: the right half", FM::Radial360, 0, false, 0.5f, 0.5f, {100, 0, 100, 100}},
        {"radial 360 from the top clockwise, quarter", FM::Radial360, 2, true, 0.25f, 0.25f, {100, 50, 100, 50}},
        {"radial 180 from the bottom clockwise, half: the left half", FM::Radial180, 0, true, 0.5f, 0.5f, {0, 0, 100, 100}},
        {"radial 90 from the bottom-left, half: a triangle", FM::Radial90, 0, true, 0.5f, 0.5f, {0, 0, 200, 100}},
        {"full", FM::Radial360, 0, true, 1.0f, 1.0f, {0, 0, 200, 100}},
        {"past full shows full", FM::Horizontal, 0, true, 1.7f, 1.0f, {0, 0, 200, 100}},
    };
    RectTransform* rt = UiTest::Box("Bar", canvas, {0, 0}, {200, 100});
    auto* img = rt->gameObject()->GetComponent<UI::Image>();
    // A single image goes through all the cases, so each mesh must follow the latest setters and
    // carry nothing over from the case before.
    img->SetType(UI::Image::Type::Filled);
    for (const Case& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        // Read straight after the setters with no frame step between, so the mesh has to be up to
        // date on request.
        const auto& mesh = img->Mesh();
        ASSERT_EQ(mesh.size(), 1u) << c.name;
        Shape s = Measure(mesh[0]);
        // 20000 is the full 200 x 100 area. A quarter fill covers 5000, a share of 0.25.
        EXPECT_NEAR(s.area / 20000, c.areaShare, 1e-3) << c.name;
        EXPECT_NEAR(s.bounds.x, c.bounds.x, 1e-2) << c.name;
        EXPECT_NEAR(s.bounds.y, c.bounds.y, 1e-2) << c.name;
        EXPECT_NEAR(s.bounds.width, c.bounds.width, 1e-2) << c.name;
        EXPECT_NEAR(s.bounds.height, c.bounds.height, 1e-2) << c.name;
    }
    // A zero fill still has its mesh part, but with no vertices in it.
    img->SetFillAmount(0);
    EXPECT_TRUE(img->Mesh()[0].vertices.empty());
}

// A fill crops the sprite and doesn't squeeze it: the visible half must show only the left half of
// the texture. Were the whole sprite squeezed into the filled part, the largest u would be 1.
TEST_F(GraphicsTest, HalfHorizontalFillMapsHalfTheSprite) {
    auto sprite = Sprite::Create("bar", Texture::Solid("white", Color::White()));
    // The region is the whole texture, so u runs from 0 to 1 across the full rectangle and half of
    // the width ends at 0.5.
    sprite->region = {0, 0, 1, 1};
    RectTransform* rt = UiTest::Box("Bar", canvas, {0, 0}, {200, 100});
    auto* img = rt->gameObject()->GetComponent<UI::Image>();
    img->SetSprite(sprite);
    img->SetType(UI::Image::Type::Filled);
    img->SetFillMethod(UI::Image::FillMethod::Horizontal);
    img->SetFillAmount(0.5f);
    float maxU = 0;
    for (const DrawVertex& v : img->Mesh()[0].vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-5);
}

TEST_F(GraphicsTest, SlicedImagesKeepTheirBorders) {
    auto tex = std::make_shared<Texture>("panel", 64, 64);
    // 16-pixel borders at 100 pixels per unit: 16 canvas units on a canvas of 100 reference ppu.
    auto sprite = Sprite::Create("panel", tex, 100, {0.5f, 0.5f}, Vec4{16, 16, 16, 16});
    RectTransform* rt = UiTest::Box("Panel", canvas, {0, 0}, {300, 200});
    auto* img = rt->gameObject()->GetComponent<UI::Image>();
    img->SetSprite(sprite);
    img->SetType(UI::Image::Type::Sliced);
    const auto& part = img->Mesh()[0];
    // Nine quads, none sharing vertices with its neighbours: 36 in all.
    EXPECT_EQ(part.vertices.size(), 9u * 4);
    std::vector<float> xs;
    for (const DrawVertex& v : part.vertices) xs.push_back(v.position.x);
    // unique drops only adjacent repeats, so the list is sorted first. Shared edges must also
    // match bit for bit, or more than four values would be left.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // Both borders stay 16 wide at any width and the middle takes the rest: the right one starts
    // at 300 - 16 = 284.
    EXPECT_EQ(xs, (std::vector<float>{0, 16, 284, 300}));
    // Narrower than its borders, the borders share what room there is.
    rt->SetSizeDelta({20, 200});
    // The two borders ask for 16 + 16 = 32 but get 20. The mesh is fetched again because the width
    // has changed since part was taken.
    xs.clear();
    for (const DrawVertex& v : img->Mesh()[0].vertices) xs.push_back(v.position.x);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 20);
    // Two columns are left, while a height of 200 still has room for three rows: 2 x 3 quads.
    EXPECT_EQ(img->Mesh()[0].vertices.size(), 6u * 4) << "the middle column has no width";
}

// Builds one scene on two canvases, then checks the collected quads for order, alpha and clip, and
// last the raycasts, which must agree with what is visible.
TEST_F(GraphicsTest, CanvasesDrawInOrderWithGroupAlphaAndMaskClips) {
    // The higher canvas is created before the boxes on the lower one, so creation order alone
    // would put its overlay too early in the list.
    Object* top = CreateCanvas("Top", 3);
    RectTransform* back = UiTest::Box("Back", canvas, {0, 0}, {100, 100});
    back->GetComponent<UI::Image>()->SetColor({1, 0, 0, 1});
    RectTransform* front = UiTest::Box("Front", canvas, {50, 50}, {100, 100});
    front->GetComponent<UI::Image>()->SetColor({0, 1, 0, 0.8f});
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    // Group alpha multiplies the image's own: 0.8 x 0.5 = 0.4, as the expected colours have it.
    group->SetAlpha(0.5f);
    RectTransform* overlay = UiTest::Box("Overlay", top, {0, 0}, {1080, 1920});
    overlay->GetComponent<UI::Image>()->SetColor({0, 0, 1, 1});
    // The overlay fills the screen on the higher canvas, so as a target it would take the presses
    // tested at the end.
    overlay->GetComponent<UI::Image>()->raycastTarget = false;
    RectTransform* masked = UiTest::Box("Masked", canvas, {500, 500}, {200, 200});
    masked->gameObject()->AddComponent<RectMask2D>();
    // Covers screen points 650 to 750 on both axes, while the mask ends at 700. It is partly
    // hidden, so it must still be drawn, with a clip.
    RectTransform* inside = UiTest::Box("Inside", masked->gameObject(), {150, 150}, {100, 100});
    inside->GetComponent<UI::Image>()->SetColor({1, 1, 0, 1});
    // Starts at 800, wholly beyond the mask's edge at 700, so its quad must be missing from the
    // list.
    RectTransform* outside = UiTest::Box("Outside", masked->gameObject(), {300, 300}, {100, 100});
    outside->GetComponent<UI::Image>()->SetColor({1, 0, 1, 1});
    h.Step();

    DrawList list = UiTest::Collect();
    std::vector<Color> colours;
    std::vector<std::optional<Rect>> clips;
    // A batch can hold several quads. Each image here is a plain quad of four vertices, so every
    // fourth vertex starts a new one, and its batch's clip is stored at the same index as its
    // colour.
    for (const DrawBatch& b : list.batches())
        for (size_t i = 0; i < b.vertices.size(); i += 4) {
            colours.push_back(b.vertices[i].color);
            clips.push_back(b.clip);
        }
    // Canvas first (hierarchy order), then the higher canvas; the clipped-away child is not drawn.
    std::vector<Color> expected = {{1, 0, 0, 1}, {0, 1, 0, 0.4f}, {1, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}};
    // Stops the test on a wrong count, since the loop and the clip checks below index into these
    // lists.
    ASSERT_EQ(colours.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(colours[i].r, expected[i].r, 1e-5) << i;
        EXPECT_NEAR(colours[i].a, expected[i].a, 1e-5) << i;
    }
    // Index 3 is the yellow child and index 2 the mask's own white image. The clip must be present
    // before it is dereferenced.
    ASSERT_TRUE(clips[3]);
    EXPECT_EQ(*clips[3], (Rect{500, 500, 200, 200}));
    EXPECT_FALSE(clips[2]) << "the mask's own graphic is not clipped by itself";
    // Vertex positions are screen pixels.
    const DrawBatch& first = list.batches().front();
    // Vertices 0 and 2 are opposite corners of the quad, lower-left and upper-right.
    EXPECT_EQ(first.vertices[0].position, (Vec2{0, 0}));
    EXPECT_EQ(first.vertices[2].position, (Vec2{100, 100}));

    // Presses outside the mask do not reach what it hides.
    EXPECT_EQ(GraphicRaycaster::RaycastAll({850, 850}).gameObject, nullptr);
    // This point is in both the child and the mask. The empty result before it was for a point
    // that the hidden child covers but the mask does not.
    EXPECT_EQ(GraphicRaycaster::RaycastAll({680, 680}).gameObject, inside->gameObject());
}

TEST_F(GraphicsTest, GreyscaleDrawsADesaturatedCopy) {
    // Qualified because both namespaces are in use and each has an Image: this one is pixel data,
    // the other a component.
    Engine::Image pixels(2, 1);
    pixels.SetPixel(0, 0, {1, 0, 0, 1});
    // Half transparent, to show that the effect changes the colour and leaves alpha alone.
    pixels.SetPixel(1, 0, {0, 0, 1, 0.5f});
    auto tex = Texture::FromImage("icon", pixels);
    RectTransform* rt = UiTest::Box("Icon", canvas, {0, 0}, {100, 100});
    auto* img = rt->GetComponent<UI::Image>();
    img->SetSprite(Sprite::Create("icon", tex));
    // An orange tint, which would colour the grey picture again if only the texture were
    // desaturated.
    img->SetColor({1, 0.5f, 0, 1});
    img->SetGreyscale(true);
    h.Step();
    DrawList list = UiTest::Collect();
    ASSERT_EQ(list.batches().size(), 1u);
    // The draw list points at a separate texture, so other users of the source keep their colours.
    // hasPixels has to be checked before pixels(), because that call creates the data.
    Texture* drawn = list.batches()[0].texture;
    ASSERT_NE(drawn, tex.get());
    EXPECT_FALSE(drawn->hasPixels()) << "made only when a renderer asks for the pixels";
    const Engine::Image& grey = drawn->pixels();
    Color a = grey.GetPixel(0, 0), b = grey.GetPixel(1, 0);
    // Pure red turns into its luma weight, 0.299, in each colour channel.
    EXPECT_NEAR(a.r, 0.299f, 0.01);
    EXPECT_EQ(a.r, a.g);
    EXPECT_EQ(b.b, b.g);
    EXPECT_NEAR(b.a, 0.5f, 0.01);
    // The tint is made grey as well and travels in the vertex colour.
    Color vc = list.batches()[0].vertices[0].color;
    EXPECT_EQ(vc.r, vc.g);
    // Switching the effect off brings back the original texture itself and not another copy, with
    // no frame step needed.
    img->SetGreyscale(false);
    EXPECT_EQ(UiTest::Collect().batches()[0].texture, tex.get());
}

}  // namespace

namespace {

// Uses no fixture, because each profile needs a harness of its own, started while that profile is
// in force.
TEST(PopupBackdrop, AFullStretchImageCoversTheScreenOnEveryProfile) {
    for (const DeviceProfile& profile : {DeviceProfile::Phone(), DeviceProfile::Tablet()}) {
        // Declared before the harness so that it is also destroyed after it: the profile outlasts
        // everything built under it.
        UiTest::ProfileScope scope(profile);
        TestSupport::Harness h;
        Object* canvas = CreateCanvas("Canvas");
        // Phones match the width and tablets the height, so the canvas measures differ. The
        // backdrop must reach the screen's edges in both cases.
        canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(profile.name == "tablet" ? 1.0f : 0.0f);
        // Made transparent, put under the canvas keeping its layout, then darkened.
        Object* backdrop = CreateObject("WinPopup_Dark_BG");
        // Anchors and size are set while the object has no parent. They only give a full-screen
        // size once it is under the canvas, so passing false to SetParent matters: it keeps these
        // values and not the world rectangle.
        RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(backdrop)->SetSizeDelta({0, 0});
        auto* img = backdrop->AddComponent<UI::Image>();
        img->SetColor({0, 0, 0, 0});
        backdrop->SetParent(canvas, false);
        // The image starts with zero alpha, and the later colour must still reach the draw list:
        // 217 / 255 = 0.8509804.
        img->SetColor({0, 0, 0, 217 / 255.0f});
        h.Step();
        DrawList list = UiTest::Collect();
        ASSERT_EQ(list.batches().size(), 1u) << profile.name;
        const auto& v = list.batches()[0].vertices;
        EXPECT_EQ(v[0].position, (Vec2{0, 0})) << profile.name;
        EXPECT_NEAR(v[2].position.x, profile.width, 1e-2) << profile.name;
        EXPECT_NEAR(v[2].position.y, profile.height, 1e-2) << profile.name;
        EXPECT_NEAR(v[0].color.a, 0.8509804f, 1e-6) << profile.name;
        // An image without a sprite draws as plain colour, with no texture.
        EXPECT_EQ(list.batches()[0].texture, nullptr) << profile.name;
    }
}

}  // namespace
