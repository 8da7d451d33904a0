// World sprites drawn by a camera through the software renderer, checked by pixel colour.
#include <gtest/gtest.h>

#include "platform/engine/SortingLayer.h"
#include "platform/window/DrawPhase.h"
#include "support/Harness.h"
#include "tests/render/RenderScene.h"

using namespace Engine;
using namespace RenderTest;

namespace {

// Draws small scenes along the whole path from sprite components to pixels: the world is collected
// into a draw list, the software renderer rasterises it, and colours are read back at world points
// through the camera. The fixture gives each test a new 200x200 screen, world, renderer and
// camera, at 20 pixels per world unit. A 4x4 texture at 4 pixels per unit spans one unit, from
// -0.5 to 0.5 around its position. Sprite, texture and camera changes show in the next draw
// without a world step; the last test steps worlds to check when frames are drawn.
class SpriteRenderTest : public ::testing::Test {
protected:
    // The renderer takes its size from the current screen, so the profile member must already be
    // in force; it is, because members are constructed before SetUp runs.
    void SetUp() override {
        renderer = MakeRenderer();
        ASSERT_TRUE(renderer);
        camera = MakeCamera(5, kBackground);
    }
    // Declared first, so the profile is in place before the harness is built and is restored after
    // the harness and renderer are destroyed.
    ProfileScope profile{SmallProfile()};
    TestSupport::Harness harness;
    std::unique_ptr<SoftwareRenderer> renderer;
    Camera* camera = nullptr;
};

TEST_F(SpriteRenderTest, OverlappingSpritesDrawBySortingLayerThenOrderThenCreation) {
    // Board sorts above Default and Backdrop below it. Layers are compared before orders, which is
    // why order -100 on Board still beats order 100 on Default.
    ASSERT_TRUE(SortingLayer::Define("Board", 10).ok());
    ASSERT_TRUE(SortingLayer::Define("Backdrop", -5).ok());
    struct Case {
        const char* name;
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        bool firstOnTop;
    };
    const Case cases[] = {
        {"higher order drawn above, though made first", "Default", 3, "Default", 1, true},
        {"lower order drawn below", "Default", -2, "Default", 0, false},
        {"equal order: the later one on top", "Default", 0, "Default", 0, false},
        {"higher layer beats a higher order", "Board", -100, "Default", 100, true},
        {"layer below Default stays below", "Backdrop", 50, "Default", 0, false},
    };
    for (const Case& c : cases) {
        SpriteRenderer* first = MakeSprite("first", SolidTexture("red", kRed), {0, 0});
        // The first sprite covers x from -0.5 to 0.5 and this one from 0 to 1, so they share 0 to
        // 0.5. The samples are taken at 0.25 in the overlap, and at -0.4 and 0.9 where one sprite
        // stands alone.
        SpriteRenderer* second = MakeSprite("second", SolidTexture("blue", kBlue), {0.5f, 0});
        first->SetSortingLayerName(c.firstLayer);
        first->SetSortingOrder(c.firstOrder);
        second->SetSortingLayerName(c.secondLayer);
        second->SetSortingOrder(c.secondOrder);
        Image img = DrawFrame(*renderer);
        Color overlap = AtWorld(img, *camera, {0.25f, 0});
        EXPECT_TRUE(Near(overlap, c.firstOnTop ? kRed : kBlue)) << c.name << ": " << overlap;
        // Each keeps its own colour where the other does not reach.
        EXPECT_TRUE(Near(AtWorld(img, *camera, {-0.4f, 0}), kRed)) << c.name;
        EXPECT_TRUE(Near(AtWorld(img, *camera, {0.9f, 0}), kBlue)) << c.name;
        // The pair has to go before the next case, which samples the same points.
        Destroy(first->gameObject());
        Destroy(second->gameObject());
        harness.Step();
    }
}

TEST_F(SpriteRenderTest, UnknownSortingLayerIsReportedAndLeavesTheLayer) {
    SpriteRenderer* sr = MakeSprite("piece", SolidTexture("red", kRed), {0, 0});
    sr->SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(sr->sortingLayerName(), "Default");
    EXPECT_TRUE(harness.Logged("no sorting layer named \"NoSuchLayer\""));
    // The name Default is already taken, so defining it again fails.
    EXPECT_FALSE(SortingLayer::Define("Default", 3).ok());
}

TEST_F(SpriteRenderTest, HiddenSpritesDrawNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since none of the lambdas below captures anything.
        void (*hide)(SpriteRenderer*);
    };
    const Case cases[] = {
        {"inactive object", [](SpriteRenderer* s) { s->gameObject()->SetActive(false); }},
        {"inactive parent",
         [](SpriteRenderer* s) {
             Object* parent = Object::Create("parent");
             s->gameObject()->SetParent(parent);
             parent->SetActive(false);
         }},
        {"disabled renderer", [](SpriteRenderer* s) { s->SetEnabled(false); }},
        {"alpha 0", [](SpriteRenderer* s) { s->SetColor(kRed.WithAlpha(0)); }},
        {"no sprite", [](SpriteRenderer* s) { s->SetSprite(nullptr); }},
    };
    for (const Case& c : cases) {
        SpriteRenderer* sr = MakeSprite("piece", SolidTexture("red", kRed), {0, 0});
        // Proves the sprite was visible before hiding, so the background seen afterwards comes
        // from the hiding and not from a misplaced sprite.
        ASSERT_TRUE(Near(AtWorld(DrawFrame(*renderer), *camera, {0, 0}), kRed)) << c.name;
        c.hide(sr);
        Color shown = AtWorld(DrawFrame(*renderer), *camera, {0, 0});
        EXPECT_TRUE(Near(shown, kBackground)) << c.name << ": " << shown;
        // In the inactive parent case the root is the added parent, and destroying only the
        // sprite's object would leave that parent behind. In the other cases the root is the
        // sprite's own object.
        Destroy(sr->gameObject()->root());
        harness.Step();
    }
}

TEST_F(SpriteRenderTest, ColourTintsAndAlphaBlendsOverTheBackground) {
    SpriteRenderer* sr = MakeSprite("piece", SolidTexture("white", Color::White()), {0, 0});
    // The tint multiplies the white texture to pure green, and half alpha mixes it evenly with the
    // background: (0.05, 0.6, 0.15).
    sr->SetColor({0, 1, 0, 0.5f});
    Color shown = AtWorld(DrawFrame(*renderer), *camera, {0, 0});
    Color expected = Color::Lerp(kBackground, kGreen, 0.5f);
    EXPECT_TRUE(Near(shown, expected, 0.03f)) << shown;
}

TEST_F(SpriteRenderTest, FlipMirrorsAboutThePivot) {
    // Left half red, right half green; the pivot at the left edge.
    Image img(4, 4, kRed);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) img.SetPixel(x, y, kGreen);
    auto tex = Texture::FromImage("halves", img);
    tex->filter = FilterMode::Point;
    Object* o = Object::Create("piece");
    auto* sr = o->AddComponent<SpriteRenderer>();
    // One unit wide with the pivot at the left edge, the sprite covers x from 0 to 1: red up to
    // 0.5, green beyond.
    sr->SetSprite(Sprite::Create("halves", tex, 4, {0, 0.5f}));

    Image plain = DrawFrame(*renderer);
    EXPECT_TRUE(Near(AtWorld(plain, *camera, {0.25f, 0}), kRed));
    EXPECT_TRUE(Near(AtWorld(plain, *camera, {0.75f, 0}), kGreen));
    EXPECT_TRUE(Near(AtWorld(plain, *camera, {-0.5f, 0}), kBackground));

    // Mirroring about the pivot moves the sprite to x from -1 to 0, with red still next to the
    // pivot. Mirroring about the centre would leave it between 0 and 1.
    sr->SetFlipX(true);
    Image flipped = DrawFrame(*renderer);
    EXPECT_TRUE(Near(AtWorld(flipped, *camera, {-0.25f, 0}), kRed));
    EXPECT_TRUE(Near(AtWorld(flipped, *camera, {-0.75f, 0}), kGreen));
    EXPECT_TRUE(Near(AtWorld(flipped, *camera, {0.5f, 0}), kBackground));
    // The bounds follow the flip, not just the drawn pixels.
    Rect b = sr->bounds();
    EXPECT_NEAR(b.xMin(), -1, 1e-5);
    EXPECT_NEAR(b.xMax(), 0, 1e-5);
}

// Upright sprites are drawn as rectangle copies and turned ones as triangles; both must show the
// same picture, mirrored and tinted alike.
TEST_F(SpriteRenderTest, TurnedMirroredAndTintedSpritesShowTheSamePicture) {
    // Quadrants: top-left red, top-right green, bottom-left blue, bottom-right yellow.
    Image img(4, 4);
    // Image rows count from the top, so y below 2 is the upper half of the picture.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.SetPixel(x, y, y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kYellow));
    auto tex = Texture::FromImage("quadrants", img);
    tex->filter = FilterMode::Point;
    SpriteRenderer* sr = MakeSprite("piece", tex, {0, 0}, 2);  // 2 x 2 units
    // Half alpha exposes a pixel that two triangles both draw: red over this background gives a
    // red channel of 0.55 when blended once, but 0.775 when blended twice.
    sr->SetColor({1, 1, 1, 0.5f});
    struct Case {
        const char* name;
        float angle;
        bool flipX, flipY;
    };
    const Case cases[] = {{"upright", 0, false, false},      {"quarter turn", 90, false, false},
                          {"half turn", 180, false, false},  {"three quarters", 270, false, false},
                          {"slanted", 45, false, false},     {"mirrored", 0, true, false},
                          {"upside down", 0, false, true},   {"mirrored and turned", 30, true, true}};
    struct Probe {
        Vec2 local;
        Color picture;
    };
    // Each probe is the centre of a quadrant, and all four lie on the square's diagonals, where
    // two triangles would meet.
    const Probe probes[] = {{{-0.5f, 0.5f}, kRed}, {{0.5f, 0.5f}, kGreen}, {{-0.5f, -0.5f}, kBlue}, {{0.5f, -0.5f}, kYellow}};
    for (const Case& c : cases) {
        sr->transform().SetLocalEulerAngles({0, 0, c.angle});
        sr->SetFlipX(c.flipX);
        sr->SetFlipY(c.flipY);
        Image shot = DrawFrame(*renderer);
        for (const Probe& p : probes) {
            // The flip applies in the sprite's own space, before the rotation. For "mirrored and
            // turned", red at (-0.5, 0.5) flips to (0.5, -0.5), and the 30 degree turn then takes
            // it to about (0.68, -0.18).
            Vec2 local{c.flipX ? -p.local.x : p.local.x, c.flipY ? -p.local.y : p.local.y};
            Vec2 world = sr->transform().TransformPoint(local).xy();
            Color shown = AtWorld(shot, *camera, world);
            Color expected = Color::Lerp(kBackground, p.picture, 0.5f);
            EXPECT_TRUE(Near(shown, expected, 0.03f)) << c.name << " at " << p.local << ": " << shown;
        }
        // The corners are about 1.41 units from the centre, so x = 1.6 is outside the sprite at
        // any angle.
        EXPECT_TRUE(Near(AtWorld(shot, *camera, {1.6f, 0}), kBackground)) << c.name;
    }
}

TEST_F(SpriteRenderTest, SlicedSpriteKeepsItsCornersAtTheirOwnSize) {
    // A 30x30 texture of nine 10x10 blocks; borders of 10 px all round; 10 px per unit.
    const Color blocks[3][3] = {{kRed, kGreen, kBlue},  // top row, left to right
                                {kYellow, Color::White(), {1, 0, 1, 1}},
                                {{0, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 0.5f, 0, 1}}};
    Image img(30, 30);
    // Integer division by 10 maps each pixel to its block, with row 0 of the table at the top of
    // the image.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) img.SetPixel(x, y, blocks[y / 10][x / 10]);
    auto tex = Texture::FromImage("panel", img);
    tex->filter = FilterMode::Point;
    Object* o = Object::Create("panel");
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create("panel", tex, 10, {0.5f, 0.5f}, Vec4{10, 10, 10, 10}));
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(sr->size(), (Vec2{3, 3}));  // the sprite's own size to begin with
    // The 1 unit borders leave a middle 6 units wide and 2 tall, so the top-left corner block
    // covers x from -4 to -3 and y from 1 to 2.
    sr->SetSize({8, 4});  // from (-4,-2) to (4,2); corners stay 1 unit square

    Image shot = DrawFrame(*renderer);
    struct Probe {
        const char* where;
        Vec2 world;
        Color expected;
    };
    // The two probes beside the corner's inner edge are 0.05 units, one pixel, to either side of
    // (-3, 1), so a corner scaled with the sprite would fail one of them.
    const Probe probes[] = {
        {"top-left corner", {-3.5f, 1.5f}, blocks[0][0]},
        {"top-right corner", {3.5f, 1.5f}, blocks[0][2]},
        {"bottom-left corner", {-3.5f, -1.5f}, blocks[2][0]},
        {"bottom-right corner", {3.5f, -1.5f}, blocks[2][2]},
        {"top edge, stretched", {0, 1.5f}, blocks[0][1]},
        {"left edge, stretched", {-3.5f, 0}, blocks[1][0]},
        {"middle, stretched", {1.5f, 0.5f}, blocks[1][1]},
        {"just inside the corner's inner edge", {-3.05f, 1.05f}, blocks[0][0]},
        {"just past the corner's inner edge", {-2.95f, 0.95f}, blocks[1][1]},
        {"outside", {4.2f, 0}, kBackground},
    };
    for (const Probe& p : probes) {
        Color shown = AtWorld(shot, *camera, p.world);
        EXPECT_TRUE(Near(shown, p.expected)) << p.where << ": " << shown;
    }
    // The bounds report the size that was set, not the sprite's own 3x3.
    Rect b = sr->bounds();
    EXPECT_NEAR(b.width, 8, 1e-5);
    EXPECT_NEAR(b.height, 4, 1e-5);

    // Smaller than its borders: the corners shrink together and still meet.
    sr->SetSize({1, 1});
    Image small = DrawFrame(*renderer);
    EXPECT_TRUE(Near(AtWorld(small, *camera, {-0.25f, 0.25f}), blocks[0][0]));
    EXPECT_TRUE(Near(AtWorld(small, *camera, {0.25f, -0.25f}), blocks[2][2]));
}

TEST_F(SpriteRenderTest, TextureOffsetScrollsAndWrapsTheStrip) {
    // A reel strip of four bands, top to bottom red, green, blue, yellow, shown 1 unit wide and
    // 4 units tall with the reel centred at the origin (band i covers y from 1-i to 2-i).
    auto strip = BandTexture("strip", {kRed, kGreen, kBlue, kYellow});
    // Repeat makes offsets outside 0 to 1 wrap round; the cases with 10.5 and -0.25 depend on it.
    strip->wrap = WrapMode::Repeat;
    SpriteRenderer* reel = MakeSprite("reel", strip, {0, 0}, 4);
    struct Case {
        const char* name;
        float offsetY;
        Color topDown[4];  // what the four quarter-heights show, from the top
    };
    // The offset counts in whole texture heights, so 0.25 is one of the four bands. In 10.5 the
    // ten whole turns drop out and the remaining half moves the picture down two bands.
    const Case cases[] = {
        {"no offset", 0, {kRed, kGreen, kBlue, kYellow}},
        {"a quarter turn moves every band down one", 0.25f, {kYellow, kRed, kGreen, kBlue}},
        {"a whole turn looks like none", 1.0f, {kRed, kGreen, kBlue, kYellow}},
        {"ten and a half turns", 10.5f, {kBlue, kYellow, kRed, kGreen}},
        {"backwards", -0.25f, {kGreen, kBlue, kYellow, kRed}},
    };
    for (const Case& c : cases) {
        reel->SetTextureOffset({0, c.offsetY});
        Image shot = DrawFrame(*renderer);
        for (int band = 0; band < 4; ++band) {
            // The middle of each one-unit band, from 1.5 at the top to -1.5 at the bottom, well
            // away from the band edges.
            float y = 1.5f - band;
            Color shown = AtWorld(shot, *camera, {0, y});
            EXPECT_TRUE(Near(shown, c.topDown[band])) << c.name << ", band " << band << ": " << shown;
        }
        // The reel's outline never moves.
        EXPECT_TRUE(Near(AtWorld(shot, *camera, {0, 2.2f}), kBackground)) << c.name;
        EXPECT_TRUE(Near(AtWorld(shot, *camera, {0, -2.2f}), kBackground)) << c.name;
    }

    // Clamped, the edge band stretches into the uncovered part instead of repeating.
    strip->wrap = WrapMode::Clamp;
    // The offset that wrapped yellow to the top now samples above the texture there, so red fills
    // the top two bands, green and blue follow, and yellow is scrolled out at the bottom.
    reel->SetTextureOffset({0, 0.25f});
    Image clamped = DrawFrame(*renderer);
    EXPECT_TRUE(Near(AtWorld(clamped, *camera, {0, 1.5f}), kRed));
    EXPECT_TRUE(Near(AtWorld(clamped, *camera, {0, 0.5f}), kRed));
    EXPECT_TRUE(Near(AtWorld(clamped, *camera, {0, -1.5f}), kBlue));
}

TEST_F(SpriteRenderTest, SwappingSpriteOrTextureAtRunTimeShowsTheNewPicture) {
    SpriteRenderer* sr = MakeSprite("piece", SolidTexture("red", kRed), {0, 0});
    ASSERT_TRUE(Near(AtWorld(DrawFrame(*renderer), *camera, {0, 0}), kRed));
    sr->SetSprite(Sprite::Create("green", SolidTexture("green", kGreen), 4));
    EXPECT_TRUE(Near(AtWorld(DrawFrame(*renderer), *camera, {0, 0}), kGreen));
    // A swapped-in texture fills the same outline.
    sr->SetTexture(SolidTexture("blue", kBlue, 16, 2));
    // Had the 16x2 texture set the size, the sprite would be 4 units by 0.5: (0.4, 0.4) would miss
    // it and (0.6, 0) would hit it. The expected colours are the reverse.
    Image shot = DrawFrame(*renderer);
    EXPECT_TRUE(Near(AtWorld(shot, *camera, {0.4f, 0.4f}), kBlue));
    EXPECT_TRUE(Near(AtWorld(shot, *camera, {0.6f, 0}), kBackground));
    // Null removes the swapped-in texture, and the sprite's own green one shows again.
    sr->SetTexture(nullptr);
    EXPECT_TRUE(Near(AtWorld(DrawFrame(*renderer), *camera, {0, 0}), kGreen));
}

TEST_F(SpriteRenderTest, ChangedPixelsAreUploadedAgainAndUnchangedOnesNot) {
    auto tex = SolidTexture("piece", kRed);
    MakeSprite("piece", tex, {0, 0});
    DrawFrame(*renderer);
    // Baseline count after the first draw; an unchanged texture must not add to it, and one
    // SetPixels call must add exactly one upload.
    uint64_t afterFirst = renderer->textureUploads();
    DrawFrame(*renderer);
    EXPECT_EQ(renderer->textureUploads(), afterFirst);
    tex->SetPixels(Image(4, 4, kGreen));
    Image shot = DrawFrame(*renderer);
    EXPECT_EQ(renderer->textureUploads(), afterFirst + 1);
    EXPECT_TRUE(Near(AtWorld(shot, *camera, {0, 0}), kGreen));
}

TEST_F(SpriteRenderTest, TextureOutlivingItsRendererIsUploadedAfreshByTheNext) {
    auto tex = SolidTexture("piece", kRed);
    MakeSprite("piece", tex, {0, 0});
    DrawFrame(*renderer);
    // The new renderer is created before the assignment destroys the old one, so both exist for a
    // moment. The texture has to notice that its earlier upload belonged to another renderer.
    renderer = MakeRenderer();  // the first renderer and its uploads are gone
    tex->SetPixels(Image(4, 4, kYellow));
    EXPECT_TRUE(Near(AtWorld(DrawFrame(*renderer), *camera, {0, 0}), kYellow));
    // The count belongs to the new renderer, so it starts afresh and shows a single upload.
    EXPECT_EQ(renderer->textureUploads(), 1u);
}

TEST_F(SpriteRenderTest, BoundsFollowTheWorldTransform) {
    Object* parent = Object::Create("parent");
    parent->transform().SetLocalPosition({2, 1, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    auto tex = SolidTexture("bar", kRed, 8, 4);  // 2 x 1 units at 4 px per unit
    // A local position of zero puts the bar's centre on the parent's position, (2, 1).
    SpriteRenderer* sr = MakeSprite("bar", tex, {0, 0}, 4, parent);
    Rect b = sr->bounds();
    // Turned upright and doubled: 2 wide, 4 tall, around (2, 1).
    EXPECT_NEAR(b.xMin(), 1, 1e-4);
    EXPECT_NEAR(b.xMax(), 3, 1e-4);
    EXPECT_NEAR(b.yMin(), -1, 1e-4);
    EXPECT_NEAR(b.yMax(), 3, 1e-4);
    Image shot = DrawFrame(*renderer);
    // Without the turn the bar would reach only y = 2 but extend to x = 4, so this point and the
    // next would both give the opposite colour.
    EXPECT_TRUE(Near(AtWorld(shot, *camera, {2, 2.8f}), kRed));
    EXPECT_TRUE(Near(AtWorld(shot, *camera, {3.2f, 1}), kBackground));
}

TEST_F(SpriteRenderTest, CamerasDrawInDepthOrderAndNoCameraDrawsNothing) {
    MakeSprite("piece", SolidTexture("red", kRed), {0, 0});
    Object* overlay = Object::Create("Overlay Camera");
    auto* top = overlay->AddComponent<Camera>();
    top->SetBackgroundColor(kGreen);
    top->SetDepth(5);  // after the main camera (depth -1): its background covers the main view
    // The point (2, 2) lies off the piece and shows whose background is on top; the origin shows
    // whether the piece is drawn over it.
    Image shot = DrawFrame(*renderer);
    EXPECT_TRUE(Near(AtWorld(shot, *camera, {2, 2}), kGreen));
    EXPECT_TRUE(Near(AtWorld(shot, *camera, {0, 0}), kRed));  // it shows the piece too
    // Without clearing, the overlay leaves the main camera's background in place where it draws no
    // sprite.
    top->SetClearFlags(CameraClearFlags::Nothing);             // it only adds its own view
    EXPECT_TRUE(Near(AtWorld(DrawFrame(*renderer), *camera, {2, 2}), kBackground));
    top->SetClearFlags(CameraClearFlags::SolidColor);
    top->SetDepth(-5);  // now drawn first, under the main camera
    EXPECT_TRUE(Near(AtWorld(DrawFrame(*renderer), *camera, {2, 2}), kBackground));
    camera->gameObject()->SetActive(false);
    overlay->SetActive(false);
    // Read by pixel, at the screen centre where the piece would otherwise be; with both cameras
    // inactive the frame is plain black.
    EXPECT_TRUE(Near(At(DrawFrame(*renderer), {100, 100}), Color::Black()));
}

// The drawing phase draws a frame only when something visible changed, and a headless world
// never draws, so generated art is never rasterised there.
TEST(DrawPhaseTest, DrawsOnlyChangedFramesAndNeverWhenHeadless) {
    ProfileScope profile{SmallProfile()};
    TestSupport::Harness harness;
    int rasterised = 0;
    // The function runs when the pixels are first needed, so the counter tells whether anything
    // asked for them.
    auto art = Texture::Lazy("Game/Block1", 4, 4, [&] {
        ++rasterised;
        return Image(4, 4, kRed);
    });
    {
        // The harness's world is headless.
        MakeCamera();
        MakeSprite("piece", art, {0, 0});
        DrawPhase drawing(harness.world(), [](const DrawList&) { return Ok(); });
        harness.Step(3);
        // Three steps with a camera and a sprite present still draw nothing in a headless world,
        // and the picture is never generated.
        EXPECT_EQ(drawing.framesDrawn(), 0u);
        EXPECT_EQ(rasterised, 0);
    }
    auto renderer = MakeRenderer();
    ASSERT_TRUE(renderer);
    World world(WorldOptions{.headless = false});
    // The callback uses the renderer by reference. The renderer is declared before the world and
    // this phase, so it is destroyed after them.
    DrawPhase drawing(world, [&](const DrawList& list) { return renderer->Draw(list); });
    Camera* cam = MakeCamera(5, kBackground);
    SpriteRenderer* sr = MakeSprite("piece", art, {0, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(drawing.framesDrawn(), 1u);
    EXPECT_EQ(rasterised, 1);
    // Drawing the frame clears the dirty flag, which is why the two idle steps that follow add no
    // frame.
    EXPECT_FALSE(world.visualDirty());
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(drawing.framesDrawn(), 1u);  // nothing changed
    // Moving the sprite is a visible change, so the next step draws exactly one more frame.
    sr->transform().SetLocalPosition({2, 0, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(drawing.framesDrawn(), 2u);
    // Reads what the phase itself drew. DrawFrame would draw again and hide a frame the phase had
    // skipped.
    Image shot = renderer->ReadPixels();
    EXPECT_TRUE(Near(AtWorld(shot, *cam, {2, 0}), kRed));
    EXPECT_TRUE(Near(AtWorld(shot, *cam, {0, 0}), kBackground));
    // The second frame reuses the generated picture; moving a sprite does not rasterise its art
    // again.
    EXPECT_EQ(rasterised, 1);
}

}  // namespace
