/*
 * Measures text and rasterises glyphs with SDL_ttf. Measurements come from one unhinted 256-pixel
 * face per style and are returned as fractions of the font size, while drawing opens a face at the
 * exact size, trims each glyph to its ink and packs it into atlas pages shared by the fonts. Each
 * font caches its glyphs and compares its stored epoch with the atlas's, since a full atlas starts
 * over and makes cached positions stale. New pixels reach the textures only through
 * Fonts::CommitAtlas, which therefore has to run after glyphs are requested and before they are
 * drawn.
 */
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace Engine::UI {
namespace {

constexpr int kReferencePixels = 256;  // measuring size: metrics are read here and scaled
constexpr int kPageSize = 1024;
constexpr size_t kMaxPages = 8;         // past this the atlas starts over
constexpr size_t kMaxRasterFonts = 24;  // open faces at drawing sizes

// Tries to start the library once per run. A failure is remembered, so it is logged once and later
// calls return false at once.
bool EnsureTtf() {
    static int state = 0;  // 0 not tried, 1 ready, -1 failed
    if (state == 0) {
        if (TTF_WasInit() || TTF_Init() == 0) {
            state = 1;
        } else {
            state = -1;
            Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        }
    }
    return state == 1;
}

// Shared atlas pages for every font: glyphs are packed on shelves, white with coverage in alpha.
struct Atlas {
    struct Page {
        // The processor-side copy that glyphs are written into. At four bytes a pixel it takes 4
        // MiB, so eight pages take 32 MiB.
        Engine::Image image{kPageSize, kPageSize};
        TexturePtr texture;
        int cursorX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = false;
    };
    std::vector<Page> pages;
    // Rises whenever the pages are dropped. It starts at 1 while a font's glyphEpoch starts at 0,
    // so a font's first Glyph call always synchronises the two.
    uint64_t epoch = 1;

    // Finds room for a w x h block; returns the page index and the top-left pixel.
    bool Place(int w, int h, size_t& pageIndex, int& x, int& y) {
        // Each block needs one spare pixel to its right and below, so the largest side that fits
        // is 1023. Refusing larger blocks here keeps an impossible glyph from wiping the atlas.
        if (w + 1 > kPageSize || h + 1 > kPageSize) return false;
        for (size_t i = 0; i < pages.size(); ++i)
            if (TryPage(pages[i], w, h, x, y)) {
                pageIndex = i;
                return true;
            }
        if (pages.size() >= kMaxPages) {
            // Start over: every font drops its glyphs and text rebuilds on its next draw.
            pages.clear();
            ++epoch;
        }
        pages.emplace_back();
        Page& p = pages.back();
        p.texture = Texture::FromImage("text atlas " + std::to_string(pages.size()), p.image);
        pageIndex = pages.size() - 1;
        // Cannot fail: the page is empty and the size was checked at the top.
        return TryPage(p, w, h, x, y);
    }

    // Fills a shelf from left to right and opens the next one below its tallest block. With the
    // cursor at 1000, a block 30 wide would need 1031 pixels, so after a shelf 20 high at y 0 it
    // lands at x 0, y 21.
    static bool TryPage(Page& p, int w, int h, int& x, int& y) {
        if (p.cursorX + w + 1 > kPageSize) {
            p.shelfY += p.shelfHeight + 1;
            p.cursorX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h + 1 > kPageSize) return false;
        x = p.cursorX;
        y = p.shelfY;
        p.cursorX += w + 1;
        p.shelfHeight = std::max(p.shelfHeight, h);
        return true;
    }
};

uint64_t g_rasterised = 0;

Atlas& TheAtlas() {
    // Kept for the whole run: renderers may hold the pages' uploads until exit.
    static Atlas* atlas = new Atlas;
    return *atlas;
}

// Looks for a style's file beside the regular one: "DejaVuSans.ttf" with "-Bold" gives
// "DejaVuSans-Bold.ttf". The first suffix that exists wins, and an empty result tells OpenFace to
// imitate the style.
std::string Sibling(const std::filesystem::path& regular, std::initializer_list<const char*> suffixes) {
    namespace fs = std::filesystem;
    std::string stem = regular.stem().string();
    std::string ext = regular.extension().string();
    for (const char* s : suffixes) {
        fs::path candidate = regular.parent_path() / (stem + s + ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

}  // namespace

struct Font::Impl {
    TTF_Font* reference[4] = {};
    // Tells "not tried" from "tried and failed", so an unreadable file is not opened again on
    // every call.
    bool referenceTried[4] = {};
    LineMetrics metrics[4];
    bool metricsRead[4] = {};
    std::unordered_map<uint64_t, float> advances;
    struct RasterFace {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    // Includes faces that failed to open, stored as null, so they are not retried for each glyph.
    std::map<std::pair<int, int>, RasterFace> raster;  // (style, pixels)
    uint64_t useClock = 0;
    // An unordered_map keeps references to its elements valid while others are added, which Glyph
    // relies on when it returns one. Clearing the map ends them.
    std::unordered_map<uint64_t, GlyphImage> glyphs;
    uint64_t glyphEpoch = 0;
    bool warned = false;

    // Closes the faces and drops the caches that came from them. The glyphs' pixels stay in the
    // shared atlas until it starts over.
    void CloseAll() {
        for (auto& f : reference)
            if (f) TTF_CloseFont(f), f = nullptr;
        for (auto& [key, face] : raster)
            if (face.font) TTF_CloseFont(face.font);
        raster.clear();
        for (bool& t : referenceTried) t = false;
        for (bool& m : metricsRead) m = false;
        advances.clear();
        glyphs.clear();
    }
};

namespace {
TTF_Font* OpenFace(const std::string (&paths)[4], int style, int pixels, int hinting) {
    const std::string& own = paths[style];
    // A style without its own file borrows the regular one.
    const std::string& file = own.empty() ? paths[0] : own;
    if (file.empty() || !EnsureTtf()) return nullptr;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixels);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, hinting);
    // Only a borrowed regular face gets an artificial style, so a real bold file is not thickened
    // a second time.
    if (own.empty() && style != 0) {
        int synth = 0;
        if (style == static_cast<int>(FontStyle::Bold) || style == static_cast<int>(FontStyle::BoldAndItalic))
            synth |= TTF_STYLE_BOLD;
        if (style == static_cast<int>(FontStyle::Italic) || style == static_cast<int>(FontStyle::BoldAndItalic))
            synth |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(f, synth);
    }
    return f;
}
}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() { impl_->CloseAll(); }

FontPtr Font::FromFiles(std::string name, std::string regular, std::string bold, std::string italic,
                        std::string boldItalic) {
    FontPtr f(new Font());
    f->name_ = std::move(name);
    f->paths_[0] = std::move(regular);
    f->paths_[1] = std::move(bold);
    f->paths_[2] = std::move(italic);
    f->paths_[3] = std::move(boldItalic);
    return f;
}

FontPtr Font::Default() {
    // Built on first use and then shared. SetFontPath changes this same object, so holders of the
    // pointer get the new face without fetching it again.
    static FontPtr font = [] {
        std::string regular = Fonts::FindDefaultFontPath();
        if (regular.empty()) {
            Log::Error("no DejaVuSans.ttf in the font folders: text is measured roughly and not drawn");
            return FromFiles("DejaVu Sans", "");
        }
        return FromFiles("DejaVu Sans", regular, Sibling(regular, {"-Bold"}), Sibling(regular, {"-Oblique", "-Italic"}),
                         Sibling(regular, {"-BoldOblique", "-BoldItalic"}));
    }();
    return font;
}

void Font::SetPaths(std::string regular, std::string bold, std::string italic, std::string boldItalic) {
    impl_->CloseAll();
    impl_->warned = false;
    paths_[0] = std::move(regular);
    paths_[1] = std::move(bold);
    paths_[2] = std::move(italic);
    paths_[3] = std::move(boldItalic);
    // The new number lets code that keeps results from this font notice that they are out of date.
    ++generation_;
}

namespace {
TTF_Font* Reference(Font::Impl& impl, const std::string (&paths)[4], FontStyle style, const std::string& name) {
    int s = static_cast<int>(style);
    if (!impl.referenceTried[s]) {
        impl.referenceTried[s] = true;
        impl.reference[s] = OpenFace(paths, s, kReferencePixels, TTF_HINTING_NONE);
        // Only a missing regular face is reported, and once per set of paths; for other styles the
        // caller simply gets null.
        if (!impl.reference[s] && s == 0 && !impl.warned) {
            impl.warned = true;
            Log::Error("cannot read the font '" + name + "' (" + paths[0] + "): text is measured roughly and not drawn");
        }
    }
    return impl.reference[s];
}
}  // namespace

// Opens the regular reference face if it has not been tried yet, so the first call may read the
// file and log an error.
bool Font::available() const { return Reference(*impl_, paths_, FontStyle::Normal, name_) != nullptr; }

Font::LineMetrics Font::Metrics(FontStyle style) {
    int s = static_cast<int>(style);
    if (!impl_->metricsRead[s]) {
        impl_->metricsRead[s] = true;
        if (TTF_Font* f = Reference(*impl_, paths_, style, name_)) {
            float k = 1.0f / kReferencePixels;
            // SDL_ttf gives the descent as a negative number, so it is negated to a distance below
            // the baseline. An ascent of 238 at 256 pixels becomes about 0.93, or 29.75 pixels at
            // size 32.
            impl_->metrics[s] = {TTF_FontAscent(f) * k, -TTF_FontDescent(f) * k, TTF_FontLineSkip(f) * k};
        }
    }
    return impl_->metrics[s];
}

float Font::Advance(uint32_t cp, FontStyle style) {
    uint64_t key = (static_cast<uint64_t>(style) << 32) | cp;
    auto it = impl_->advances.find(key);
    if (it != impl_->advances.end()) return it->second;
    // Rough widths for when no face or metrics can be had: 0.3 of the font size for a space and
    // 0.55 for the rest. The result is cached either way.
    float advance = cp == ' ' ? 0.3f : 0.55f;
    if (TTF_Font* f = Reference(*impl_, paths_, style, name_)) {
        int minx, maxx, miny, maxy, adv;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0)
            advance = static_cast<float>(adv) / kReferencePixels;
    }
    impl_->advances[key] = advance;
    return advance;
}

float Font::Kerning(uint32_t left, uint32_t right, FontStyle style) {
    TTF_Font* f = Reference(*impl_, paths_, style, name_);
    if (!f) return 0;
    int k = TTF_GetFontKerningSizeGlyphs32(f, left, right);
    return k > 0 || k < 0 ? static_cast<float>(k) / kReferencePixels : 0.0f;
}

bool Font::HasGlyph(uint32_t cp, FontStyle style) {
    TTF_Font* f = Reference(*impl_, paths_, style, name_);
    // False also when the face could not be opened, not just when the character is absent.
    return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

// Returns the cached glyph or rasterises it now. The reference lasts until this font's cache is
// cleared, which a later Glyph call can do when the atlas starts over, so callers should copy what
// they need before asking for another glyph.
const GlyphImage& Font::Glyph(uint32_t cp, FontStyle style, int pixels) {
    static const GlyphImage blank;
    Atlas& atlas = TheAtlas();
    // Another font may have restarted the atlas since the last call, leaving these entries
    // pointing at places that now hold other glyphs.
    if (impl_->glyphEpoch != atlas.epoch) {
        impl_->glyphs.clear();
        impl_->glyphEpoch = atlas.epoch;
    }
    pixels = std::clamp(pixels, 1, 2048);
    // The character takes the low 32 bits, the size starts at bit 32 and the style at bit 56. The
    // clamp to 2048 keeps the size within 12 bits, well clear of the style.
    uint64_t key = (static_cast<uint64_t>(style) << 56) | (static_cast<uint64_t>(pixels) << 32) | cp;
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
    // The empty entry goes in before any work, so a glyph that is blank or fails to render is
    // remembered and not tried again.
    GlyphImage& out = impl_->glyphs[key];

    // The face at this size (a few sizes stay open; the least recently used closes).
    auto faceKey = std::make_pair(static_cast<int>(style), pixels);
    auto& faces = impl_->raster;
    auto found = faces.find(faceKey);
    if (found == faces.end()) {
        if (faces.size() >= kMaxRasterFonts) {
            auto oldest = std::min_element(faces.begin(), faces.end(),
                                           [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
            if (oldest->second.font) TTF_CloseFont(oldest->second.font);
            faces.erase(oldest);
        }
        found = faces.emplace(faceKey, Impl::RasterFace{OpenFace(paths_, static_cast<int>(style), pixels, TTF_HINTING_LIGHT), 0})
                    .first;
    }
    // Stamped on every use, including the first, so a face just opened is not the next one to
    // close.
    found->second.lastUse = ++impl_->useClock;
    TTF_Font* font = found->second.font;
    if (!font) return out;

    ++g_rasterised;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered) return out;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is why
    // alpha is read at offset 3. Rows are stepped by pitch because a surface may pad them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return out;
    // The box starts inside out and grows around each pixel with any coverage. Ink in columns 2 to
    // 9 gives x0 = 2, x1 = 9 and a width of 8; if there is none, x1 stays at -1.
    int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
    auto alphaAt = [&](int x, int y) { return static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3]; };
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        SDL_FreeSurface(rgba);
        return out;  // a blank glyph
    }
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    size_t pageIndex = 0;
    int px = 0, py = 0;
    // A glyph too large for a page is not drawn. Its empty entry stays cached, so later calls
    // return that.
    if (atlas.epoch != impl_->glyphEpoch || !atlas.Place(w, h, pageIndex, px, py)) {
        SDL_FreeSurface(rgba);
        return blank;
    }
    if (atlas.epoch != impl_->glyphEpoch) {
        // Placing started the atlas over: this font's cache (and `out`) went with it.
        impl_->glyphs.clear();
        impl_->glyphEpoch = atlas.epoch;
        SDL_FreeSurface(rgba);
        // `out` no longer exists here, so the glyph is made again from the start. The restarted
        // atlas holds a single page, so the second pass has room to add another and cannot trigger
        // a further restart.
        return Glyph(cp, style, pixels);
    }
    Atlas::Page& page = atlas.pages[pageIndex];
    auto& dst = page.image.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* d = &dst[(static_cast<size_t>(py + y) * kPageSize + (px + x)) * 4];
            d[0] = d[1] = d[2] = 255;
            d[3] = alphaAt(x0 + x, y0 + y);
        }
    // Marks the page for the next CommitAtlas; the texture itself is unchanged until then.
    page.dirty = true;
    SDL_FreeSurface(rgba);

    // The rendered surface starts at the pen, or at the glyph's left edge when it overhangs
    // to the left; its baseline is at the face's ascent.
    int minx = 0, maxx, miny, maxy, adv;
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
    out.page = page.texture;
    out.uv = {static_cast<float>(px) / kPageSize, static_cast<float>(py) / kPageSize, static_cast<float>(w) / kPageSize,
              static_cast<float>(h) / kPageSize};
    // Places the trimmed box relative to the pen: x to its left edge, y up from the baseline to
    // its top. With an ascent of 30 and 8 empty rows above the ink, the top lies 22 pixels above
    // the baseline.
    out.offset = {static_cast<float>(std::min(0, minx) + x0), static_cast<float>(TTF_FontAscent(font) - y0)};
    out.size = {static_cast<float>(w), static_cast<float>(h)};
    return out;
}

// ---- the default family ----

std::vector<std::string> Fonts::SearchFolders() {
    std::vector<std::string> folders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                        "/usr/share/fonts/TTF", "/usr/share/fonts/truetype", "/usr/local/share/fonts"};
    // Unset and empty variables are both skipped, since an empty one would yield a folder at the
    // root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) folders.push_back(std::string(xdg) + "/fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    return folders;
}

std::string Fonts::FindDefaultFontPath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The folders are tried in order, so a system copy is preferred to one in the user's folders.
    for (const std::string& folder : SearchFolders()) {
        fs::path p = fs::path(folder) / "DejaVuSans.ttf";
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    // Some systems keep it deeper; look through the system font tree once.
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        // The error_code forms keep an unreadable folder from throwing; a walk that cannot start
        // equals the end iterator and the loop is skipped.
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (it->path().filename() == "DejaVuSans.ttf") return it->path().string();
        }
    }
    return {};
}

Result<void> Fonts::SetFontPath(const std::string& regularPath) {
    if (!EnsureTtf()) return Err("the font library could not start");
    // Opened once as a trial, so a bad path returns an error and leaves the default font as it
    // was.
    TTF_Font* probe = TTF_OpenFont(regularPath.c_str(), 16);
    if (!probe) return Err("cannot read the font " + regularPath + ": " + TTF_GetError());
    TTF_CloseFont(probe);
    std::filesystem::path p(regularPath);
    Font::Default()->SetPaths(regularPath, Sibling(p, {"-Bold"}), Sibling(p, {"-Oblique", "-Italic"}),
                              Sibling(p, {"-BoldOblique", "-BoldItalic"}));
    return Ok();
}

void Fonts::CommitAtlas() {
    // Uploads each changed page whole and skips the rest, so many new glyphs on one page cost one
    // upload.
    for (auto& page : TheAtlas().pages) {
        if (!page.dirty) continue;
        page.dirty = false;
        page.texture->SetPixels(page.image);
    }
}

uint64_t Fonts::RasterisedGlyphCount() { return g_rasterised; }

uint64_t Fonts::AtlasEpoch() { return TheAtlas().epoch; }

size_t Fonts::AtlasPageCount() { return TheAtlas().pages.size(); }

// ---- UTF-8 ----

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    // Each step uses at least one byte, so there are never more code points than bytes.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<uint8_t>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t cp = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 2 * 64 + 2 =
            // 130, then 130 * 64 + 44 = 8364, the euro sign.
            cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the first byte is skipped, so the next one is read afresh: C3 28 gives U+FFFD
            // and then "(", and no valid character after a broken one is lost.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

void PopUtf8(std::string& text) {
    if (text.empty()) return;
    // Steps back over continuation bytes to the start of the last character: 61 C3 A9 is cut at
    // index 1, leaving "a". An accent stored as its own code point is removed separately from its
    // letter.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    // Counts the bytes that start a character. For well-formed text this matches the length of
    // DecodeUtf8's result, but a stray continuation byte counts as nothing here and as one U+FFFD
    // there.
    for (char c : text) n += (static_cast<uint8_t>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace Engine::UI
