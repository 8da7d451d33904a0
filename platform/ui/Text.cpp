/*
 * Measures styled text into a TextLayout and turns that layout into textured quads. Layout
 * flattens runs into items, breaks them into lines, stacks the baselines and places each glyph; it
 * reads no label state, so best fit and the preferred sizes can call it with other sizes and
 * rectangles. Setters call Changed to drop the cached results, which are measured again when next
 * asked for. BuildMesh starts from the cached layout and fetches glyph images at the pixel size
 * for the canvas scale.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"

namespace Engine::UI {
namespace {

// One character or inline sprite, with its advance already scaled to its size. Flattening the runs
// lets a line break fall anywhere, whatever the run boundaries.
struct Item {
    uint32_t cp = 0;
    int run = 0;
    int sprite = -1;
    float advance = 0;
    float size = 0;
    FontStyle style = FontStyle::Normal;
    Color color;
};

float SpriteAspect(const std::vector<SpritePtr>& sprites, int index) {
    // A missing sprite gets aspect 0 and so takes up no width in the line.
    if (index < 0 || index >= static_cast<int>(sprites.size()) || !sprites[index]) return 0;
    const Rect& r = sprites[index]->region;
    return r.height > 0 ? r.width / r.height : 1.0f;
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

Text::Text() : font_(Font::Default()) { SetColor({0.196f, 0.196f, 0.196f, 1}); }

void Text::Changed() {
    layoutValid_ = false;
    // A negative size means not measured yet; preferredWidth and preferredHeight test for it.
    preferredWidth_ = -1;
    preferredHeight_ = -1;
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}
void Text::SetFont(FontPtr font) {
    // Layout and mesh code dereference font_ without a check, so null is replaced by the default
    // font here.
    font_ = font ? std::move(font) : Font::Default();
    Changed();
}
void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = std::max(0.0f, size);
    Changed();
}
void Text::SetFontStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    wrap_ = mode;
    Changed();
}
void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}
void Text::SetSupportRichText(bool on) {
    richText_ = on;
    Changed();
}
void Text::SetResizeTextForBestFit(bool on) {
    bestFit_ = on;
    Changed();
}
void Text::SetResizeTextMinSize(float size) {
    bestFitMin_ = std::max(1.0f, size);
    Changed();
}
void Text::SetResizeTextMaxSize(float size) {
    bestFitMax_ = std::max(1.0f, size);
    Changed();
}
void Text::SetSprites(std::vector<SpritePtr> sprites) {
    sprites_ = std::move(sprites);
    Changed();
}

// The size goes in through the base style, so best fit parses the text again for each size it
// tries.
std::vector<TextRun> Text::RunsAt(float size) const {
    TextStyle base;
    base.color = color();
    base.size = size;
    base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    return richText_ ? RichText::Parse(text_, base) : RichText::Plain(text_, base);
}

std::vector<TextRun> Text::runs() const { return RunsAt(fontSize_); }

TextLayout Text::Layout(const std::vector<TextRun>& runs, Font& font, const std::vector<SpritePtr>& sprites,
                        const Rect& rect, TextAnchor alignment, bool wrap, float lineSpacing, float baseSize) {
    TextLayout out;
    // Flatten into measured items.
    std::vector<Item> items;
    for (int ri = 0; ri < static_cast<int>(runs.size()); ++ri) {
        const TextRun& r = runs[ri];
        FontStyle style = MakeStyle(r.bold, r.italic);
        if (r.sprite >= 0) {
            // The sprite is as tall as the run's size: a 32 by 16 region at size 20 advances 40.
            items.push_back({0, ri, r.sprite, r.size * SpriteAspect(sprites, r.sprite), r.size, style, r.color});
            continue;
        }
        // Starting again at 0 for each run means no kerning across runs or sprites, and ensures
        // that items.back() below belongs to this run.
        uint32_t prev = 0;
        for (uint32_t cp : DecodeUtf8(r.text)) {
            if (cp == '\r') continue;
            float advance = cp == '\n' ? 0 : font.Advance(cp, style) * r.size;
            // Kerning is known only once the second character is read, so it is added to the
            // advance of the one before. A kerning of -0.05 at size 20 pulls this glyph 1 unit
            // closer.
            if (prev && cp != '\n' && prev != '\n') items.back().advance += font.Kerning(prev, cp, style) * r.size;
            items.push_back({cp, ri, -1, advance, r.size, style, r.color});
            prev = cp;
        }
    }

    // Break into lines: at newlines, and (when wrapping) at the last space that fits, or inside
    // a word longer than the line.
    struct Span {
        // A half-open range of items. The newline or space at which a line breaks belongs to
        // neither neighbouring span.
        int first, end;
    };
    std::vector<Span> spans;
    int start = 0, lastSpace = -1;
    float x = 0;
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        const Item& it = items[i];
        if (it.cp == '\n') {
            spans.push_back({start, i});
            start = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        // Spaces may hang past the edge without forcing a break. Requiring i > start keeps at
        // least one item on a line, so a very narrow rectangle still makes progress; the small
        // tolerance absorbs rounding in the summed advances.
        if (wrap && !IsSpace(it.cp) && i > start && x + it.advance > rect.width + 1e-3f) {
            // Ends the line at the space and measures again the part of the word that moves down.
            // With width 50 and advances of 10, "aaa bbb" overflows at the second b: the line
            // keeps "aaa", and the next starts at the first b with x = 10.
            if (lastSpace >= start) {
                spans.push_back({start, lastSpace});
                start = lastSpace + 1;
                x = 0;
                for (int k = start; k < i; ++k) x += items[k].advance;
            }
            // Reached when there was no space to break at, or when the moved part and this item
            // are still too wide together. The word is then split before this item.
            if (i > start && x + it.advance > rect.width + 1e-3f) {
                spans.push_back({start, i});
                start = i;
                x = 0;
            }
            lastSpace = -1;
        }
        x += it.advance;
        if (IsSpace(it.cp)) lastSpace = i;
    }
    // Added even when empty, so empty text gives one line and a final newline gives a blank last
    // line.
    spans.push_back({start, n});

    // Vertical metrics per line, then positions.
    float baseline = 0, lastDescent = 0;
    struct Placed {
        Span span;
        float width, baseline;
    };
    std::vector<Placed> placed;
    for (size_t li = 0; li < spans.size(); ++li) {
        const Span& s = spans[li];
        float ascent = 0, descent = 0, height = 0, width = 0, trailing = 0;
        bool any = false;
        for (int i = s.first; i < s.end; ++i) {
            const Item& it = items[i];
            Font::LineMetrics m = font.Metrics(it.style);
            ascent = std::max(ascent, m.ascent * it.size);
            descent = std::max(descent, m.descent * it.size);
            height = std::max(height, m.lineHeight * it.size);
            width += it.advance;
            // Sums the spaces at the end of the line and resets at anything else. They are left
            // out of the line's width so that they don't shift centred or right-aligned text.
            trailing = IsSpace(it.cp) ? trailing + it.advance : 0;
            any = true;
        }
        // A blank line has no items to measure, so it takes the normal style's metrics at the base
        // size.
        if (!any) {
            Font::LineMetrics m = font.Metrics(FontStyle::Normal);
            ascent = m.ascent * baseSize;
            descent = m.descent * baseSize;
            height = m.lineHeight * baseSize;
        }
        // The first line sits its ascent below the top, untouched by the line spacing. With ascent
        // 12, height 16 and spacing 1.5 the baselines are 12 and 36; a descent of 4 then makes the
        // total height 40.
        baseline = li == 0 ? ascent : baseline + height * lineSpacing;
        lastDescent = descent;
        placed.push_back({s, width - trailing, baseline});
        out.width = std::max(out.width, width - trailing);
    }
    out.height = std::max(0.0f, baseline + lastDescent);

    float down = AnchorDown(alignment), across = AnchorAcross(alignment);
    // Local y grows upwards. With down at 0.5, a text 40 high in a rectangle 100 high starts 30
    // below the top edge; a text taller than the rectangle starts above it.
    float top = rect.yMax() - (rect.height - out.height) * down;
    for (const Placed& p : placed) {
        TextLayout::Line line;
        line.first = static_cast<int>(out.glyphs.size());
        line.width = p.width;
        line.baseline = top - p.baseline;
        float pen = rect.x + (rect.width - p.width) * across;
        for (int i = p.span.first; i < p.span.end; ++i) {
            const Item& it = items[i];
            // Newlines and the spaces used for breaks have no glyph here, so glyph indices don't
            // match character positions in the text.
            out.glyphs.push_back({it.cp, it.run, it.sprite, pen, line.baseline, it.advance, it.size, it.style, it.color});
            pen += it.advance;
        }
        line.count = static_cast<int>(out.glyphs.size()) - line.first;
        out.lines.push_back(line);
    }
    out.fontSize = baseSize;
    return out;
}

TextLayout Text::LayoutIn(const Rect& rect) {
    bool wrap = wrap_ == HorizontalWrapMode::Wrap;
    if (!bestFit_) return Layout(RunsAt(fontSize_), *font_, sprites_, rect, alignment_, wrap, lineSpacing_, fontSize_);
    // The largest whole size that fits, between the limits.
    int lo = static_cast<int>(std::ceil(std::min(bestFitMin_, bestFitMax_)));
    int hi = static_cast<int>(std::floor(std::max(bestFitMin_, bestFitMax_)));
    // Width matters only without wrapping, since wrapped lines are already broken to the
    // rectangle's width.
    auto fits = [&](const TextLayout& l) { return l.height <= rect.height + 1e-3f && (wrap || l.width <= rect.width + 1e-3f); };
    // The smallest size is the fallback and is used even if it doesn't fit.
    TextLayout best = Layout(RunsAt(static_cast<float>(lo)), *font_, sprites_, rect, alignment_, wrap, lineSpacing_, static_cast<float>(lo));
    while (lo < hi) {
        // Rounding up is needed for the search to end: with 10 and 11 left it tries 11, whereas
        // rounding down would try 10 again and leave lo unchanged.
        int mid = (lo + hi + 1) / 2;
        TextLayout l = Layout(RunsAt(static_cast<float>(mid)), *font_, sprites_, rect, alignment_, wrap, lineSpacing_,
                              static_cast<float>(mid));
        if (fits(l)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

const TextLayout& Text::layout() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // Glyphs carry their colour and depend on the font's metrics and the rectangle, so a change in
    // any of these rebuilds the layout even if Changed was not called.
    if (!layoutValid_ || !(r == layoutRect_) || layoutFontGeneration_ != font_->generation() || layoutColor_ != color()) {
        layout_ = LayoutIn(r);
        layoutRect_ = r;
        layoutFontGeneration_ = font_->generation();
        layoutColor_ = color();
        layoutValid_ = true;
    }
    return layout_;
}

float Text::preferredWidth() {
    if (preferredWidth_ < 0)
        preferredWidth_ = Layout(RunsAt(fontSize_), *font_, sprites_, Rect{0, 0, 1e9f, 1e9f}, TextAnchor::UpperLeft, false,
                                 lineSpacing_, fontSize_)
                              .width;
    return preferredWidth_;
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    // Wrapping depends on the width, so the cached height holds only for the width it was measured
    // at.
    if (preferredHeight_ < 0 || width != preferredHeightWidth_) {
        preferredHeight_ = Layout(RunsAt(fontSize_), *font_, sprites_, Rect{0, 0, width, 1e9f}, TextAnchor::UpperLeft,
                                  wrap_ == HorizontalWrapMode::Wrap, lineSpacing_, fontSize_)
                               .height;
        preferredHeightWidth_ = width;
    }
    return preferredHeight_;
}

bool Text::MeshOutdated() const {
    return meshFontGeneration_ != font_->generation() || meshAtlasEpoch_ != Fonts::AtlasEpoch();
}

void Text::BuildMesh(std::vector<MeshPart>& parts, const Rect&, float scaleFactor) {
    const TextLayout& l = layout();
    auto partFor = [&](const TexturePtr& tex) -> MeshPart& {
        // Only the last part is reused, which keeps quads in glyph order: textures A, B, A give
        // three parts.
        if (parts.empty() || parts.back().texture != tex) parts.push_back({tex, {}, {}});
        return parts.back();
    };
    float scale = scaleFactor > 0 ? scaleFactor : 1.0f;
    for (const TextLayout::Glyph& g : l.glyphs) {
        if (g.sprite >= 0) {
            if (g.sprite >= static_cast<int>(sprites_.size()) || !sprites_[g.sprite]) continue;
            const Sprite& s = *sprites_[g.sprite];
            Font::LineMetrics m = font_->Metrics(g.style);
            // The icon's bottom edge rests on the descent line: at size 20 with descent 0.2 it
            // spans from 4 below the baseline to 16 above.
            float y0 = g.baseline - m.descent * g.size;
            Rect uv{0, 0, 1, 1};
            if (s.texture && s.texture->width() > 0 && s.texture->height() > 0) {
                float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
                uv = {s.region.x / tw, s.region.y / th, s.region.width / tw, s.region.height / th};
            }
            // Icons keep their own colours; only the label's alpha applies.
            AddQuad(partFor(s.texture), {g.x, y0}, {g.x + g.advance, y0 + g.size}, uv, Color(1, 1, 1, g.color.a));
            continue;
        }
        if (g.codepoint == 0 || IsSpace(g.codepoint) || g.codepoint == '\n') continue;
        // Size 14 at scale 1.5 is rasterised at 21 pixels, and k = 14/21 brings the image back to
        // canvas units. The minimum of 1 keeps that division valid for tiny text.
        int pixels = std::max(1, static_cast<int>(std::lround(g.size * scale)));
        const GlyphImage& img = font_->Glyph(g.codepoint, g.style, pixels);
        if (!img.page) continue;
        float k = g.size / pixels;  // canvas units per raster pixel
        // The image offset gives the top edge above the baseline, so the bottom is the offset less
        // the height: offset 10 and height 12 reach 2 pixels below.
        Vec2 min{g.x + img.offset.x * k, g.baseline + (img.offset.y - img.size.y) * k};
        Vec2 max{min.x + img.size.x * k, g.baseline + img.offset.y * k};
        AddQuad(partFor(img.page), min, max, img.uv, g.color);
    }
    meshFontGeneration_ = font_->generation();
    meshAtlasEpoch_ = Fonts::AtlasEpoch();
}

}  // namespace Engine::UI
