// The daily reward's pictures: the day cards (a plain day and the day to claim now, 9-sliced),
// the gift boxes of the claim panel, and the icons of two reward kinds that have no picture of
// their own elsewhere: every booster at once and the skip of a level.
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {
namespace {

std::string Gloss(const std::string& id = "gloss", double top = 0.7) {
    return LinearGradient(id, 0, 0, 0, 1, {{0, "#FFFFFF", top}, {1, "#FFFFFF", 0}});
}

// A rounded card whose corners and rim fit in 40 px borders; the middle is flat.
std::string Card(const char* top, const char* bottom, const char* rim, const char* outline) {
    std::string defs = LinearGradient("face", 0, 0, 0, 1, {{0, top}, {1, bottom}}) + Gloss("gloss", 0.55);
    std::string body = "<rect x=\"2\" y=\"5\" width=\"116\" height=\"113\" rx=\"26\" fill=\"" + std::string(outline) +
                       "\" opacity=\"0.35\"/>";
    body += "<rect x=\"2\" y=\"2\" width=\"116\" height=\"112\" rx=\"26\" fill=\"" + std::string(outline) + "\"/>";
    body += "<rect x=\"7\" y=\"7\" width=\"106\" height=\"102\" rx=\"21\" fill=\"" + std::string(rim) + "\"/>";
    body += "<rect x=\"12\" y=\"12\" width=\"96\" height=\"92\" rx=\"17\" fill=\"url(#face)\"/>";
    body += "<rect x=\"16\" y=\"15\" width=\"88\" height=\"14\" rx=\"7\" fill=\"url(#gloss)\"/>";
    return Document(120, 120, defs, body);
}

// Another picture's document drawn inside this one: its ids carry a prefix (so gradients of the
// same name do not meet), placed at (x, y) and scaled.
std::string Inline(const std::string& document, const std::string& prefix, double x, double y, double scale) {
    const size_t open = document.find('>');
    const size_t close = document.rfind("</svg>");
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    std::string inner = document.substr(open + 1, close - open - 1);
    for (const std::string& from : {std::string("id=\""), std::string("url(#")}) {
        const std::string to = from + prefix;
        for (size_t at = inner.find(from); at != std::string::npos; at = inner.find(from, at + to.size()))
            inner.replace(at, from.size(), to);
    }
    return "<g transform=\"translate(" + N(x) + " " + N(y) + ") scale(" + N(scale) + ")\">" + inner + "</g>";
}

// A wrapped present: box, lid, ribbon and bow, in a box colour and a ribbon colour.
std::string Present(double size, const Hue& box, const Hue& ribbon) {
    const double k = size / 240;
    auto S = [k](double v) { return N(v * k); };
    std::string defs = BodyGradient("box", box) + BodyGradient("lid", box) + BodyGradient("ribbon", ribbon) +
                       Gloss("gloss", 0.6) +
                       RadialGradient("shine", 0.5, 0.5, 0.5, {{0, "#FFF6A8", 0.85}, {1, "#FFF6A8", 0}});
    std::string o = box.outline, ro = ribbon.outline;
    std::string body =
        "<circle cx=\"" + S(120) + "\" cy=\"" + S(128) + "\" r=\"" + S(116) + "\" fill=\"url(#shine)\"/>";
    // box
    body += "<rect x=\"" + S(40) + "\" y=\"" + S(106) + "\" width=\"" + S(160) + "\" height=\"" + S(112) + "\" rx=\"" +
            S(14) + "\" fill=\"url(#box)\" stroke=\"" + o + "\" stroke-width=\"" + S(7) + "\"/>";
    body += "<rect x=\"" + S(106) + "\" y=\"" + S(108) + "\" width=\"" + S(28) + "\" height=\"" + S(108) +
            "\" fill=\"url(#ribbon)\" stroke=\"" + ro + "\" stroke-width=\"" + S(4) + "\"/>";
    // lid
    body += "<rect x=\"" + S(28) + "\" y=\"" + S(76) + "\" width=\"" + S(184) + "\" height=\"" + S(42) + "\" rx=\"" +
            S(12) + "\" fill=\"url(#lid)\" stroke=\"" + o + "\" stroke-width=\"" + S(7) + "\"/>";
    body += "<rect x=\"" + S(104) + "\" y=\"" + S(78) + "\" width=\"" + S(32) + "\" height=\"" + S(38) +
            "\" fill=\"url(#ribbon)\" stroke=\"" + ro + "\" stroke-width=\"" + S(4) + "\"/>";
    body += "<rect x=\"" + S(36) + "\" y=\"" + S(82) + "\" width=\"" + S(168) + "\" height=\"" + S(12) + "\" rx=\"" +
            S(6) + "\" fill=\"url(#gloss)\"/>";
    // bow: two loops and a knot
    body += "<path d=\"M " + S(120) + " " + S(76) + " C " + S(84) + " " + S(30) + " " + S(50) + " " + S(46) + " " +
            S(70) + " " + S(74) + " Z\" fill=\"url(#ribbon)\" stroke=\"" + ro + "\" stroke-width=\"" + S(6) +
            "\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"M " + S(120) + " " + S(76) + " C " + S(156) + " " + S(30) + " " + S(190) + " " + S(46) + " " +
            S(170) + " " + S(74) + " Z\" fill=\"url(#ribbon)\" stroke=\"" + ro + "\" stroke-width=\"" + S(6) +
            "\" stroke-linejoin=\"round\"/>";
    body += "<circle cx=\"" + S(120) + "\" cy=\"" + S(74) + "\" r=\"" + S(15) + "\" fill=\"" + ribbon.base +
            "\" stroke=\"" + ro + "\" stroke-width=\"" + S(5) + "\"/>";
    body += "<path d=\"" + StarPath(60 * k, 150 * k, 12 * k, 5 * k) + "\" fill=\"#FFFFFF\" opacity=\"0.8\"/>";
    return Document(size, size, defs, body);
}

}  // namespace

std::string DayCard() { return Card("#FFFDF6", "#F6E8CC", "#E7D2AA", "#9C7BC4"); }

std::string DayCardToday() { return Card("#FFF7C2", "#FFD65C", "#FFB21F", "#B45E00"); }

std::string GiftBox() { return Present(240, Palette::Purple, Palette::Gold); }

std::string Gift() { return Present(200, Palette::Green, Palette::Red); }

std::string AllBoosters() {
    // The four boosters' own pictures side by side in a square, each a little over half its size.
    std::string body = Inline(HorizontalBomb(), "a", 0, 0, 0.55) + Inline(VerticalBomb(), "b", 60, 0, 0.55) +
                       Inline(Dynamite(), "c", 0, 60, 0.55) + Inline(ColorBomb(), "d", 60, 60, 0.55);
    return Document(128, 128, "", body);
}

std::string SkipLevel() {
    // A gold star with a skip arrow: the newest level counted as won with three stars.
    const Hue& g = Palette::Gold;
    std::string star = StarPath(64, 68, 60, 30);
    std::string defs = BodyGradient("body", g) + Gloss("gloss", 0.7);
    std::string body =
        "<path d=\"" + star + "\" transform=\"translate(0 4)\" fill=\"" + g.outline + "\" opacity=\"0.45\"/>";
    body += "<path d=\"" + star + "\" fill=\"url(#body)\" stroke=\"" + g.outline +
            "\" stroke-width=\"6\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 42 50 L 62 68 L 42 86 Z M 66 50 L 86 68 L 66 86 Z\" fill=\"#FFFFFF\" stroke=\"" +
            std::string(g.outline) + "\" stroke-width=\"4.5\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 40 46 L 58 44 L 64 18 L 70 44 L 88 46 C 72 50 56 50 40 46 Z\" fill=\"url(#gloss)\"/>";
    return Document(128, 128, defs, body);
}

}  // namespace Game::Art::Documents
