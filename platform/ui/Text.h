#pragma once
// A label: text in a rectangle, in a font family at a size in canvas units, with alignment,
// wrapping, line spacing, optional best fit and rich-text markup (see RichText.h). The layout is
// measured from the font without drawing anything; glyphs are rasterised only when the label is
// drawn, at its size on screen.
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UITypes.h"

namespace Engine::UI {

enum class HorizontalWrapMode { Wrap, Overflow };

// Where each glyph of a label went, in the label's local space.
struct TextLayout {
    struct Glyph {
        uint32_t codepoint = 0;  // 0 for an inline sprite
        int run = 0;
        int sprite = -1;
        float x = 0;             // pen position
        float baseline = 0;
        float advance = 0;
        float size = 0;
        FontStyle style = FontStyle::Normal;
        Color color;
    };
    struct Line {
        int first = 0, count = 0;  // glyphs
        float width = 0;
        float baseline = 0;        // local y
    };
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float width = 0;   // widest line
    float height = 0;  // from the top of the first line to the bottom of the last
    float fontSize = 0;  // the size used (differs from the label's with best fit)
};

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const FontPtr& font() const { return font_; }
    void SetFont(FontPtr font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return wrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    // Multiplies the distance between lines.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    // Best fit picks the largest size from min to max at which the text fits its rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    float resizeTextMinSize() const { return bestFitMin_; }
    float resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMinSize(float size);
    void SetResizeTextMaxSize(float size);
    // Icons for <sprite=N>.
    const std::vector<SpritePtr>& sprites() const { return sprites_; }
    void SetSprites(std::vector<SpritePtr> sprites);

    // The styled runs of the current text (markup read when rich text is on).
    std::vector<TextRun> runs() const;
    // The layout in the current rectangle.
    const TextLayout& layout();
    // Size of the text on one line per paragraph, and its height wrapped at the current width.
    float preferredWidth();
    float preferredHeight();

    // Lays out runs in a rectangle (no drawing); used by the label and by tests.
    static TextLayout Layout(const std::vector<TextRun>& runs, Font& font, const std::vector<SpritePtr>& sprites,
                             const Rect& rect, TextAnchor alignment, bool wrap, float lineSpacing, float baseSize);

protected:
    void BuildMesh(std::vector<MeshPart>& parts, const Rect& rect, float scaleFactor) override;
    bool DependsOnScale() const override { return true; }
    bool MeshOutdated() const override;

private:
    void Changed();
    std::vector<TextRun> RunsAt(float size) const;
    TextLayout LayoutIn(const Rect& rect);

    std::string text_;
    FontPtr font_;
    float fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode wrap_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool bestFit_ = false;
    float bestFitMin_ = 10, bestFitMax_ = 40;
    std::vector<SpritePtr> sprites_;

    bool layoutValid_ = false;
    Rect layoutRect_{};
    uint64_t layoutFontGeneration_ = 0;
    Color layoutColor_;
    TextLayout layout_;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1, preferredHeightWidth_ = -1;
    uint64_t meshFontGeneration_ = 0;
    uint64_t meshAtlasEpoch_ = 0;
};

}  // namespace Engine::UI
