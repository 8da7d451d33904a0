// Labels: measured from the font without drawing, laid out with wrapping and alignment, drawn
// as glyph quads from the atlas at the size on screen, with inline icons and best fit.
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Builds labels on the fixture's canvas and checks them at two stages: the layout, read straight
// from the label, and the draw list collected after the world has stepped. Layout checks need no
// drawing, and the first test holds the font code to that by counting rasterised glyphs. Draw list
// checks look at quads, colours, texture coordinates and atlas pixels. The font path is shared by
// all labels, so the test that changes it also puts it back.
class TextTest : public UiTest::Fixture {
protected:
    Text* Label(const char* text, Vec2 size, float fontSize) {
        RectTransform* rt = CreateRect("Label", canvas);
        rt->SetSizeDelta(size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(text);
        return t;
    }
};

TEST_F(TextTest, InfinityIsMeasuredWithoutDrawingAndRendersWhenDrawn) {
    // The rest of the test measures and draws this font, so a missing one stops it here instead of
    // giving a string of misleading failures.
    ASSERT_TRUE(Font::Default()->available()) << "DejaVu Sans is found in the font folders";
    EXPECT_TRUE(Font::Default()->HasGlyph(0x221E, FontStyle::Normal));
    Text* t = Label("∞", {400, 400}, 300);
    // Read before the first measurement, so that the width, the layout and five whole frames are
    // all covered by the comparison below.
    uint64_t before = Fonts::RasterisedGlyphCount();
    EXPECT_GT(t->preferredWidth(), 200);
    ASSERT_EQ(t->layout().glyphs.size(), 1u);
    EXPECT_EQ(t->layout().glyphs[0].codepoint, 0x221Eu);
    h.Step(5);
    EXPECT_EQ(Fonts::RasterisedGlyphCount(), before) << "a headless run measures text but rasterises nothing";

    DrawList list = UiTest::Collect();
    ASSERT_EQ(list.batches().size(), 1u);
    const DrawBatch& b = list.batches()[0];
    ASSERT_NE(b.texture, nullptr);
    ASSERT_EQ(b.vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners of the quad, the lower left and the upper right, so
    // their difference is its width and height.
    Vec2 lo = b.vertices[0].position, hi = b.vertices[2].position;
    EXPECT_GT(hi.x - lo.x, 150);
    EXPECT_GT(hi.y - lo.y, 50);
    // The glyph's pixels are in the atlas where the quad's uv points.
    const Engine::Image& page = b.texture->pixels();
    // The middle of the quad's uv range, scaled by the page size below, gives the atlas pixel at
    // the centre of the glyph.
    Vec2 uv = Vec2::Lerp(b.vertices[0].uv, b.vertices[2].uv, 0.5f);
    float alpha = 0;
    int cx = static_cast<int>(uv.x * page.width()), cy = static_cast<int>(uv.y * page.height());
    // Takes the strongest alpha in an 81 by 81 pixel window, so the check does not depend on a
    // stroke crossing one exact pixel.
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) alpha = std::max(alpha, page.GetPixel(cx + dx, cy + dy).a);
    EXPECT_GT(alpha, 0.9f);
}

TEST_F(TextTest, WrappingBreaksAtSpacesWithinTheWidth) {
    Text* t = Label("one two three four five six", {260, 600}, 40);
    const TextLayout& wrapped = t->layout();
    EXPECT_GE(wrapped.lines.size(), 3u);
    // The extra 0.01 allows for float rounding in the summed widths. The next loop uses line.first
    // as an index into the glyph array, which shows that the space at a break is not carried to
    // the start of the following line.
    for (const auto& line : wrapped.lines) EXPECT_LE(line.width, 260.01f);
    // Each line starts a word.
    for (const auto& line : wrapped.lines) EXPECT_NE(wrapped.glyphs[line.first].codepoint, static_cast<uint32_t>(' '));
    // Without wrapping the text may run past its 260 wide box. Its width then equals
    // preferredWidth, which ignores the box.
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->layout().lines.size(), 1u);
    EXPECT_GT(t->layout().width, 260);
    EXPECT_NEAR(t->preferredWidth(), t->layout().width, 1e-3);
    t->SetText("a\nb\n\nc");
    EXPECT_EQ(t->layout().lines.size(), 4u) << "newlines break, an empty line keeps its height";
    // A word longer than the line breaks inside itself.
    t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // Twenty letters with no space leave no word boundary to break at.
    t->SetText("WWWWWWWWWWWWWWWWWWWW");
    EXPECT_GT(t->layout().lines.size(), 1u);
}

TEST_F(TextTest, AlignmentPlacesTheBlockAndLineSpacingSpreadsIt) {
    struct Case {
        TextAnchor anchor;
        // The share of the free space placed before the text: 0 keeps it at the left or top, 0.5
        // centres it, 1 pushes it to the right or bottom.
        float across, down;
    };
    Text* t = Label("Level 12", {600, 300}, 50);
    const float width = t->preferredWidth();
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                   Case{TextAnchor::LowerRight, 1, 1}}) {
        t->SetAlignment(c.anchor);
        const TextLayout& l = t->layout();
        // Layout coordinates start at the centre of the box, so a 600 wide box runs from -300 to
        // 300. Text 200 wide would start at -300 when left aligned, at -100 when centred and at
        // 100 when right aligned.
        EXPECT_NEAR(l.glyphs[0].x, -300 + (600 - width) * c.across, 1e-3) << static_cast<int>(c.anchor);
        // Up is positive, so the box's top edge is at 150 and the unused height is taken away from
        // it. The first baseline lies one ascent lower, and metrics are per unit of font size,
        // hence the factor of 50.
        float top = 150 - (300 - l.height) * c.down;
        Font::LineMetrics m = Font::Default()->Metrics(FontStyle::Normal);
        EXPECT_NEAR(l.lines[0].baseline, top - m.ascent * 50, 1e-3) << static_cast<int>(c.anchor);
    }
    t->SetText("a\nb");
    // The upper line has the larger baseline, so the gap is positive. Line spacing multiplies this
    // distance.
    float gap = t->layout().lines[0].baseline - t->layout().lines[1].baseline;
    t->SetLineSpacing(0.55f);
    EXPECT_NEAR(t->layout().lines[0].baseline - t->layout().lines[1].baseline, gap * 0.55f, 1e-3);
}

TEST_F(TextTest, InlineSpritesAndColouredRunsReachTheDrawList) {
    auto coin = Sprite::Create("coin", Texture::Solid("coin", Color{1, 0.8f, 0, 1}));
    Text* t = Label("<sprite=0> <color=red>125</color>", {600, 200}, 60);
    t->SetSprites({coin});
    t->SetColor({1, 1, 1, 0.5f});
    h.Step();
    DrawList list = UiTest::Collect();
    // The icon and the digits use different textures, so they cannot share a batch.
    ASSERT_GE(list.batches().size(), 2u);
    const DrawBatch& icon = list.batches()[0];
    EXPECT_EQ(icon.texture, coin->texture.get());
    EXPECT_NEAR(icon.vertices[2].position.y - icon.vertices[0].position.y, 60, 1e-3) << "an icon is a line tall";
    EXPECT_EQ(icon.vertices[0].color, (Color{1, 1, 1, 0.5f})) << "icons keep their colours";
    const DrawBatch& digits = list.batches()[1];
    // Three digits with four vertices each: the space after the icon adds no quad.
    EXPECT_EQ(digits.vertices.size(), 3u * 4);
    // The tag supplies the red and the label supplies the alpha of 0.5.
    EXPECT_EQ(digits.vertices[0].color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheSizeOnScreen) {
    auto glyphPixels = [](const DrawList& list) {
        const DrawBatch& b = list.batches().at(0);
        // The v coordinate grows downwards in the atlas, so the bottom vertex has the larger one.
        // The difference times the texture height is the number of pixel rows the glyph covers.
        return (b.vertices[0].uv.y - b.vertices[2].uv.y) * b.texture->height();
    };
    auto quadHeight = [](const DrawList& list) {
        const DrawBatch& b = list.batches().at(0);
        return b.vertices[2].position.y - b.vertices[0].position.y;
    };
    Label("H", {200, 200}, 80);
    h.Step();
    DrawList phone = UiTest::Collect();
    // Both phone figures are worked out before the profile changes, to be set against the
    // tablet's.
    float phonePixels = glyphPixels(phone), phoneQuad = quadHeight(phone);
    UiTest::ProfileScope tablet(DeviceProfile::Tablet());
    h.Step();
    DrawList big = UiTest::Collect();
    float scale = canvas->GetComponent<Canvas>()->scaleFactor();
    ASSERT_GT(scale, 1.3f);
    // If the phone's glyph were merely stretched, the quad would grow but this ratio would stay
    // near 1.
    EXPECT_NEAR(glyphPixels(big) / phonePixels, scale, 0.1);
    EXPECT_NEAR(quadHeight(big) / phoneQuad, scale, 0.1) << "the same canvas size, more pixels";
}

TEST_F(TextTest, BestFitShrinksTheTextUntilItFits) {
    Text* t = Label("Congratulations, you have completed the first chapter", {500, 200}, 120);
    EXPECT_GT(t->layout().height, 200);
    // The limits go in before best fit is switched on, so the fitted size has to lie between 10
    // and 120.
    t->SetResizeTextMinSize(10);
    t->SetResizeTextMaxSize(120);
    t->SetResizeTextForBestFit(true);
    const TextLayout& l = t->layout();
    EXPECT_LE(l.height, 200);
    EXPECT_LT(l.fontSize, 120);
    EXPECT_GE(l.fontSize, 10);
    float fitted = l.fontSize;
    // One more unit of room must not change the answer. Had the search stopped early, say at 40
    // when 41 also fits, this narrower range would give 41.
    t->SetResizeTextMaxSize(fitted + 1);
    EXPECT_EQ(t->layout().fontSize, fitted) << "the largest size that fits";
}

TEST_F(TextTest, TheFontPathCanBeChangedAndAnUnreadableOneIsRefused) {
    FontPtr font = Font::Default();
    // Kept for three uses: to show that a refused path changes nothing, to find the folder of the
    // monospaced font, and to restore the font at the end.
    std::string regular = font->path(FontStyle::Normal);
    ASSERT_FALSE(regular.empty());
    EXPECT_NE(font->path(FontStyle::Bold).find("DejaVuSans-Bold"), std::string::npos);
    EXPECT_FALSE(Fonts::SetFontPath("/no/such/font.ttf").ok());
    EXPECT_EQ(font->path(FontStyle::Normal), regular);

    Text* t = Label("iW", {600, 200}, 50);
    float proportional = t->layout().glyphs[0].advance;
    // Keeps everything before the last slash and adds the new file name, so both fonts must be in
    // the same folder.
    std::string mono = regular.substr(0, regular.rfind('/')) + "/DejaVuSansMono.ttf";
    ASSERT_TRUE(Fonts::SetFontPath(mono).ok());
    // The label's text is not set again: changing the font path alone has to make it lay itself
    // out anew.
    const TextLayout& l = t->layout();
    EXPECT_NEAR(l.glyphs[0].advance, l.glyphs[1].advance, 1e-3) << "monospaced";
    EXPECT_NE(l.glyphs[0].advance, proportional);
    // The path outlives this test, so leaving the monospaced font in place would change the
    // measurements of later tests in the same process.
    ASSERT_TRUE(Fonts::SetFontPath(regular).ok());
    EXPECT_NEAR(t->layout().glyphs[0].advance, proportional, 1e-4);
}

}  // namespace
