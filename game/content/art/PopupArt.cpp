// Icons of the level's popups: the sound and music switches (on and off), replay, leaving the
// level, the board reset, moves, the clock of a time level and the video offer. Glyphs are white
// with a dark outline so they read on any of the coloured buttons; the off faces are greyed and
// struck through in red.
#include <cmath>
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {
namespace {

constexpr const char* kGlyphOutline = "#1B2A5C";
constexpr const char* kGlyphFill = "#FFFFFF";
constexpr const char* kOffFill = "#C9CED6";

// A stroke drawn twice: the outline, then the lighter stroke over it.
std::string Stroke(const std::string& d, const char* outline, const char* fill, double width, double rim) {
    const std::string common = "fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    return "<path d=\"" + d + "\" " + common + " stroke=\"" + outline + "\" stroke-width=\"" + N(width + 2 * rim) +
           "\"/><path d=\"" + d + "\" " + common + " stroke=\"" + fill + "\" stroke-width=\"" + N(width) + "\"/>";
}

// A filled shape with its outline and a soft shadow below it.
std::string Shape(const std::string& d, const char* fill, const char* outline, double rim = 5) {
    return "<path d=\"" + d + "\" transform=\"translate(0 4)\" fill=\"" + outline + "\" opacity=\"0.35\"/>" +
           "<path d=\"" + d + "\" fill=\"" + fill + "\" stroke=\"" + outline + "\" stroke-width=\"" + N(rim) +
           "\" stroke-linejoin=\"round\"/>";
}

// The red bar across a switched-off glyph.
std::string Strike() { return Stroke("M 24 104 L 104 24", "#6C0E16", "#F0453E", 11, 4); }

std::string Speaker(const char* fill) {
    return Shape("M 18 50 L 42 50 L 70 24 L 70 104 L 42 78 L 18 78 Z", fill, kGlyphOutline);
}

std::string Note(const char* fill) {
    // Two joined eighth notes.
    std::string d = "M 46 34 L 102 20 L 102 84 C 102 96 90 104 80 102 C 70 100 66 92 70 86 C 74 78 86 76 92 80 L 92 "
                    "42 L 56 51 L 56 94 C 56 106 44 114 34 112 C 24 110 20 102 24 96 C 28 88 40 86 46 90 Z";
    return Shape(d, fill, kGlyphOutline, 5);
}

// An arc of a circle as a path, from angle a0 to a1 (degrees, clockwise on screen).
std::string Arc(double cx, double cy, double r, double a0, double a1) {
    const double rad0 = a0 * M_PI / 180, rad1 = a1 * M_PI / 180;
    const bool large = std::fabs(a1 - a0) > 180;
    return "M " + N(cx + r * std::cos(rad0)) + " " + N(cy + r * std::sin(rad0)) + " A " + N(r) + " " + N(r) + " 0 " +
           (large ? "1" : "0") + " 1 " + N(cx + r * std::cos(rad1)) + " " + N(cy + r * std::sin(rad1));
}

// An arrow head at a point of a circle, pointing along the clockwise tangent.
std::string ArrowHead(double cx, double cy, double r, double angle, double size) {
    const double a = angle * M_PI / 180;
    const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
    const double tx = -std::sin(a), ty = std::cos(a);  // clockwise tangent
    const double nx = std::cos(a), ny = std::sin(a);   // outward
    auto P = [&](double along, double out) {
        return N(px + tx * along + nx * out) + " " + N(py + ty * along + ny * out);
    };
    return "M " + P(size, 0) + " L " + P(-size * 0.4, size * 0.8) + " L " + P(-size * 0.4, -size * 0.8) + " Z";
}

}  // namespace

std::string SoundOn() {
    std::string body = Speaker(kGlyphFill);
    body += Stroke("M 84 46 C 92 54 92 74 84 82", kGlyphOutline, kGlyphFill, 8, 3.5);
    body += Stroke("M 96 34 C 112 50 112 78 96 94", kGlyphOutline, kGlyphFill, 8, 3.5);
    return Document(128, 128, "", body);
}

std::string SoundOff() { return Document(128, 128, "", Speaker(kOffFill) + Strike()); }

std::string MusicOn() { return Document(128, 128, "", Note(kGlyphFill)); }

std::string MusicOff() { return Document(128, 128, "", Note(kOffFill) + Strike()); }

std::string Replay() {
    // A circular arrow turning clockwise.
    std::string body = Stroke(Arc(64, 66, 38, -60, 220), kGlyphOutline, kGlyphFill, 13, 4);
    const std::string head = ArrowHead(64, 66, 38, -62, 22);
    body += "<path d=\"" + head + "\" fill=\"" + kGlyphFill + "\" stroke=\"" + kGlyphOutline +
            "\" stroke-width=\"4.5\" stroke-linejoin=\"round\"/>";
    return Document(128, 128, "", body);
}

std::string Exit() {
    // A door left open with an arrow going out.
    std::string body = Shape("M 22 16 L 76 16 L 76 112 L 22 112 Z", "#8A5A2E", "#3E230C");
    body += "<path d=\"M 30 24 L 62 32 L 62 112 L 30 106 Z\" fill=\"#C98A4A\" stroke=\"#3E230C\" stroke-width=\"4\" "
            "stroke-linejoin=\"round\"/>";
    body += "<circle cx=\"54\" cy=\"72\" r=\"4\" fill=\"#FFD526\" stroke=\"#3E230C\" stroke-width=\"2\"/>";
    body += Stroke("M 66 64 L 104 64", kGlyphOutline, kGlyphFill, 11, 4);
    body += "<path d=\"M 96 46 L 118 64 L 96 82 Z\" fill=\"" + std::string(kGlyphFill) + "\" stroke=\"" +
            kGlyphOutline +
            "\" stroke-width=\"4.5\" stroke-linejoin=\"round\"/>";
    return Document(128, 128, "", body);
}

std::string Refresh() {
    // Four blocks of the board under two arrows chasing each other: the board rolled again.
    const Hue* hues[] = {&Palette::Blue, &Palette::Green, &Palette::Red, &Palette::Yellow};
    std::string defs, body;
    for (int i = 0; i < 4; ++i) {
        const std::string id = "b" + std::to_string(i);
        defs += BodyGradient(id, *hues[i]);
        const double x = 40 + (i % 2) * 26, y = 40 + (i / 2) * 26;
        body += "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"22\" height=\"22\" rx=\"6\" fill=\"url(#" + id +
                ")\" stroke=\"" + hues[i]->outline + "\" stroke-width=\"3\"/>";
    }
    body += Stroke(Arc(64, 64, 50, 200, 320), kGlyphOutline, kGlyphFill, 10, 3.5);
    body += Stroke(Arc(64, 64, 50, 20, 140), kGlyphOutline, kGlyphFill, 10, 3.5);
    for (double angle : {320.0, 140.0})
        body += "<path d=\"" + ArrowHead(64, 64, 50, angle + 4, 17) + "\" fill=\"" + kGlyphFill + "\" stroke=\"" +
                kGlyphOutline + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    return Document(128, 128, defs, body);
}

std::string Moves() {
    // A finger tapping a block: one move.
    const Hue& b = Palette::Blue;
    std::string defs = BodyGradient("block", b) + LinearGradient("skin", 0, 0, 0, 1, {{0, "#FFE4C8"}, {1, "#F2B888"}});
    std::string body = "<rect x=\"14\" y=\"14\" width=\"64\" height=\"64\" rx=\"16\" fill=\"url(#block)\" stroke=\"" +
                       std::string(b.outline) + "\" stroke-width=\"5\"/>";
    body += "<ellipse cx=\"38\" cy=\"28\" rx=\"16\" ry=\"7\" fill=\"#FFFFFF\" opacity=\"0.5\"/>";
    std::string hand = "M 52 48 C 52 42 62 42 62 48 L 62 76 L 66 76 C 66 70 76 70 76 76 L 78 78 C 78 72 88 72 88 "
                       "78 L 90 82 C 90 76 100 76 100 82 L 100 100 C 100 112 92 120 80 120 L 72 120 C 62 120 56 "
                       "114 52 106 L 40 86 C 36 80 44 74 50 80 L 52 84 Z";
    body += "<path d=\"" + hand + "\" transform=\"translate(0 3)\" fill=\"#5A2A10\" opacity=\"0.35\"/>";
    body += "<path d=\"" + hand + "\" fill=\"url(#skin)\" stroke=\"#6A3414\" stroke-width=\"4.5\" "
            "stroke-linejoin=\"round\"/>";
    body += Stroke("M 40 34 L 34 28 M 57 30 L 57 22 M 72 36 L 78 30", "#6A3414", "#FFD526", 4, 2);
    return Document(128, 128, defs, body);
}

std::string Clock() {
    // A stopwatch: the limit of a time level.
    const Hue& g = Palette::Gold;
    std::string defs = BodyGradient("case", g) +
                       RadialGradient("face", 0.45, 0.4, 0.7, {{0, "#FFFFFF"}, {0.8, "#FFF6DE"}, {1, "#F2D6A8"}});
    std::string body = "<rect x=\"54\" y=\"6\" width=\"20\" height=\"16\" rx=\"4\" fill=\"url(#case)\" stroke=\"" +
                       std::string(g.outline) + "\" stroke-width=\"4\"/>";
    body += "<path d=\"M 92 24 L 104 36\" stroke=\"" + std::string(g.outline) + "\" stroke-width=\"12\" "
            "stroke-linecap=\"round\"/><path d=\"M 92 24 L 104 36\" stroke=\"" + std::string(g.base) +
            "\" stroke-width=\"6\" stroke-linecap=\"round\"/>";
    body += "<circle cx=\"64\" cy=\"74\" r=\"50\" fill=\"" + std::string(g.outline) + "\" opacity=\"0.4\" "
            "transform=\"translate(0 4)\"/>";
    body += "<circle cx=\"64\" cy=\"72\" r=\"50\" fill=\"url(#case)\" stroke=\"" + std::string(g.outline) +
            "\" stroke-width=\"5\"/>";
    body += "<circle cx=\"64\" cy=\"72\" r=\"39\" fill=\"url(#face)\" stroke=\"#B06A00\" stroke-width=\"3\"/>";
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const double r0 = i % 3 == 0 ? 28 : 32;
        body += "<path d=\"M " + N(64 + r0 * std::cos(a)) + " " + N(72 + r0 * std::sin(a)) + " L " +
                N(64 + 35 * std::cos(a)) + " " + N(72 + 35 * std::sin(a)) + "\" stroke=\"#7A4600\" stroke-width=\"" +
                (i % 3 == 0 ? "4" : "2.5") + "\" stroke-linecap=\"round\"/>";
    }
    body += "<path d=\"M 64 72 L 64 44\" stroke=\"#343A46\" stroke-width=\"6\" stroke-linecap=\"round\"/>";
    body += "<path d=\"M 64 72 L 86 84\" stroke=\"#F0453E\" stroke-width=\"5\" stroke-linecap=\"round\"/>";
    body += "<circle cx=\"64\" cy=\"72\" r=\"6\" fill=\"#343A46\"/>";
    body += "<ellipse cx=\"50\" cy=\"44\" rx=\"16\" ry=\"7\" fill=\"#FFFFFF\" opacity=\"0.7\" "
            "transform=\"rotate(-30 50 44)\"/>";
    return Document(128, 128, defs, body);
}

std::string Video() {
    // A film screen with a play mark: the offer paid by watching a video.
    std::string body = Shape(RoundedRectPath(10, 24, 108, 80, 18), kGlyphFill, kGlyphOutline);
    body += "<path d=\"M 52 44 L 84 64 L 52 84 Z\" fill=\"#F0453E\" stroke=\"#6C0E16\" stroke-width=\"4.5\" "
            "stroke-linejoin=\"round\"/>";
    return Document(128, 128, "", body);
}

}  // namespace Game::Art::Documents
