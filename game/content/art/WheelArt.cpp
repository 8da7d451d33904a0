// The prize wheel and the icons of the level-end popups: the wheel's disc (eight coloured wedges
// under a gold rim of bulbs, the top wedge centred on the pointer), its separator, hub and
// pointer; and the removal of ads.
#include <cmath>
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {
namespace {

// The disc is drawn for eight pieces, the number the win popup's tables hold.
constexpr int kWedges = 8;
constexpr const char* kWedgeColours[kWedges] = {"#A35CEB", "#3F8FF5", "#45C237", "#FF9A22",
                                                "#F0453E", "#6A5AE6", "#1FA8B8", "#D8620C"};

// A point of a circle at an angle in degrees clockwise from the top.
std::string At(double cx, double cy, double r, double degrees) {
    const double a = (degrees - 90) * M_PI / 180;
    return N(cx + r * std::cos(a)) + " " + N(cy + r * std::sin(a));
}

std::string Wedge(double c, double r, double from, double to) {
    return "M " + N(c) + " " + N(c) + " L " + At(c, c, r, from) + " A " + N(r) + " " + N(r) + " 0 0 1 " +
           At(c, c, r, to) + " Z";
}

}  // namespace

std::string WheelDisc() {
    const double c = 300, face = 262, rim = 296;
    const Hue& g = Palette::Gold;
    std::string defs = RadialGradient("shade", 0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.28}, {0.55, "#FFFFFF", 0}, {1, "#000000", 0.28}}) +
                       LinearGradient("rim", 0, 0, 0, 1, {{0, g.light}, {0.5, g.base}, {1, g.dark}});
    // No drop shadow: the disc turns, and a shadow must not turn with it.
    std::string body = "<circle cx=\"300\" cy=\"300\" r=\"" + N(rim - 2) + "\" fill=\"url(#rim)\" stroke=\"" + std::string(g.outline) +
            "\" stroke-width=\"5\"/>";
    const double step = 360.0 / kWedges;
    for (int i = 0; i < kWedges; ++i)
        body += "<path d=\"" + Wedge(c, face, i * step - step / 2, i * step + step / 2) + "\" fill=\"" + kWedgeColours[i] +
                "\"/>";
    body += "<circle cx=\"300\" cy=\"300\" r=\"" + N(face) + "\" fill=\"url(#shade)\" stroke=\"" + std::string(g.outline) +
            "\" stroke-width=\"5\"/>";
    // The bulbs of the rim, one on every separator and one in the middle of every wedge.
    for (int i = 0; i < kWedges * 2; ++i) {
        const std::string p = At(c, c, (face + rim) / 2 + 1, i * step / 2 + step / 2);
        const auto space = p.find(' ');
        const std::string x = p.substr(0, space), y = p.substr(space + 1);
        body += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"10\" fill=\"" + (i % 2 ? "#FFFFFF" : "#FFF6A8") +
                "\" stroke=\"#B06A00\" stroke-width=\"3\"/>";
    }
    return Document(600, 600, defs, body);
}

std::string WheelLine() {
    // A gold spoke, drawn upward from the wheel's centre.
    std::string defs = LinearGradient("spoke", 0, 0, 1, 0, {{0, "#D88A00"}, {0.5, "#FFF0A0"}, {1, "#D88A00"}});
    return Document(16, 300, defs,
                    "<rect x=\"2\" y=\"2\" width=\"12\" height=\"296\" rx=\"6\" fill=\"url(#spoke)\" stroke=\"#7A4600\" "
                    "stroke-width=\"2.5\"/>");
}

std::string WheelHub() {
    const Hue& g = Palette::Gold;
    std::string defs = BodyGradient("hub", g) + Gloss("gloss", 0.85);
    std::string body = "<circle cx=\"80\" cy=\"85\" r=\"70\" fill=\"#2A1450\" opacity=\"0.35\"/>";
    body += "<circle cx=\"80\" cy=\"80\" r=\"68\" fill=\"url(#hub)\" stroke=\"" + std::string(g.outline) +
            "\" stroke-width=\"6\"/>";
    body += "<circle cx=\"80\" cy=\"80\" r=\"50\" fill=\"#6A2FB2\" stroke=\"#3C1878\" stroke-width=\"5\"/>";
    body += "<path d=\"" + StarPath(80, 83, 34, 15) + "\" fill=\"#FFD526\" stroke=\"#7E5200\" stroke-width=\"4\" "
            "stroke-linejoin=\"round\"/>";
    body += "<ellipse cx=\"66\" cy=\"40\" rx=\"34\" ry=\"13\" fill=\"url(#gloss)\" transform=\"rotate(-18 66 40)\"/>";
    return Document(160, 160, defs, body);
}

std::string WheelPointer() {
    // A red pin with a gold rim, its point downward into the wheel.
    const Hue& r = Palette::Red;
    std::string defs = BodyGradient("pin", r) + Gloss("gloss", 0.85);
    const std::string d = "M 50 126 L 16 62 A 38 38 0 1 1 84 62 Z";
    std::string body = "<path d=\"" + d + "\" transform=\"translate(0 5)\" fill=\"#2A1450\" opacity=\"0.35\"/>";
    body += "<path d=\"" + d + "\" fill=\"url(#pin)\" stroke=\"#FFC21A\" stroke-width=\"9\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + std::string(r.outline) +
            "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>";
    body += "<circle cx=\"50\" cy=\"44\" r=\"14\" fill=\"#FFF0A0\" stroke=\"#7A4600\" stroke-width=\"3\"/>";
    body += "<ellipse cx=\"38\" cy=\"24\" rx=\"16\" ry=\"7\" fill=\"url(#gloss)\" transform=\"rotate(-25 38 24)\"/>";
    return Document(100, 136, defs, body);
}

std::string NoAds() {
    // A white "AD" sign struck through in red.
    std::string body = "<rect x=\"14\" y=\"32\" width=\"100\" height=\"68\" rx=\"14\" fill=\"#1B2A5C\" opacity=\"0.35\" "
                       "transform=\"translate(0 4)\"/>";
    body += "<rect x=\"14\" y=\"32\" width=\"100\" height=\"68\" rx=\"14\" fill=\"#FFFFFF\" stroke=\"#1B2A5C\" "
            "stroke-width=\"6\"/>";
    body += "<path d=\"M 30 86 L 42 46 L 52 46 L 64 86 M 35 72 L 59 72\" fill=\"none\" stroke=\"#1B2A5C\" "
            "stroke-width=\"8\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>";
    body += "<path d=\"M 74 46 L 74 86 L 84 86 C 102 86 102 46 84 46 Z\" fill=\"none\" stroke=\"#1B2A5C\" "
            "stroke-width=\"8\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 20 108 L 108 24\" stroke=\"#6C0E16\" stroke-width=\"17\" stroke-linecap=\"round\"/>";
    body += "<path d=\"M 20 108 L 108 24\" stroke=\"#F0453E\" stroke-width=\"10\" stroke-linecap=\"round\"/>";
    return Document(128, 128, "", body);
}

}  // namespace Game::Art::Documents
