#pragma once
// Fonts for text: a family of up to four faces (regular, bold, italic, bold italic) read with
// SDL_ttf. Text is measured in ems from a reference rendering of each face, so layouts are the
// same on every screen; glyphs are rasterised only when text is drawn, at the size on screen
// (font size times the canvas scale), into shared atlas pages, so text stays crisp and a headless
// run never rasterises. A face that is missing is synthesised from the regular one.
//
// The default family is DejaVu Sans, found in the usual font folders at first use; the game can
// point it elsewhere with `Fonts::SetFontPath`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Result.h"
#include "platform/render/Texture.h"

namespace Engine::UI {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline FontStyle MakeStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}

// A glyph in an atlas page, in pixels of its raster size.
struct GlyphImage {
    TexturePtr page;  // null for blank glyphs (spaces) and when no font could be read
    Rect uv;          // in the page, y from the top
    Vec2 offset;      // left edge from the pen, top edge above the baseline
    Vec2 size;        // width and height
};

class Font {
public:
    // The default family (DejaVu Sans unless changed by Fonts::SetFontPath).
    static std::shared_ptr<Font> Default();
    // A family from files; empty paths for the styled faces are synthesised from the regular one.
    static std::shared_ptr<Font> FromFiles(std::string name, std::string regular, std::string bold = {},
                                           std::string italic = {}, std::string boldItalic = {});

    const std::string& name() const { return name_; }
    // The file a style is read from ("" when synthesised from the regular face).
    const std::string& path(FontStyle style) const { return paths_[static_cast<int>(style)]; }
    // False when the regular face cannot be read: text is then measured roughly and not drawn.
    bool available() const;
    // Changes whenever the faces change; text rebuilds when it sees a new value.
    uint64_t generation() const { return generation_; }

    // Measures in ems (multiply by the font size).
    struct LineMetrics {
        float ascent = 0.8f, descent = 0.2f, lineHeight = 1.15f;  // descent positive below the baseline
    };
    LineMetrics Metrics(FontStyle style);
    float Advance(uint32_t codepoint, FontStyle style);
    float Kerning(uint32_t left, uint32_t right, FontStyle style);
    bool HasGlyph(uint32_t codepoint, FontStyle style);

    // The glyph rasterised at a pixel size (made on first request).
    const GlyphImage& Glyph(uint32_t codepoint, FontStyle style, int pixelSize);

    // Points the family at other files and drops everything cached for it.
    void SetPaths(std::string regular, std::string bold, std::string italic, std::string boldItalic);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Impl;

private:
    Font();
    std::string name_;
    std::string paths_[4];
    uint64_t generation_ = 1;
    std::unique_ptr<Impl> impl_;
};

using FontPtr = std::shared_ptr<Font>;

class Fonts {
public:
    // Points the default family at a regular face; the bold, oblique (or italic) and bold oblique
    // faces are taken from files beside it named with "-Bold", "-Oblique" and "-BoldOblique",
    // when present. Fails (and changes nothing) when the file cannot be read as a font.
    static Result<void> SetFontPath(const std::string& regularPath);
    // Where the default family is looked for, in order.
    static std::vector<std::string> SearchFolders();
    // The first DejaVuSans.ttf in the search folders, or "" when there is none.
    static std::string FindDefaultFontPath();
    // Uploads glyphs added since the last call to their atlas pages (the canvas does this once a
    // frame after drawing).
    static void CommitAtlas();
    // Changes when the atlas starts over; text drawn before must rebuild.
    static uint64_t AtlasEpoch();
    // Glyph images made so far (diagnostics: headless runs make none).
    static uint64_t RasterisedGlyphCount();
    // Number of atlas pages in use (diagnostics).
    static size_t AtlasPageCount();
};

// Decodes UTF-8; invalid bytes read as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);
// Removes the last code point of a UTF-8 string.
void PopUtf8(std::string& text);
size_t Utf8Length(std::string_view text);

}  // namespace Engine::UI
