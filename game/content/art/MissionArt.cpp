// The missions calendar's art: the day tile in blue (a day) and in yellow (today), the ring round
// the day whose missions are shown, and the calendar icon of the button back to the month. Same
// build as the kit's buttons: an outline, a darker lip, the shaded body and a gloss.
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {
namespace {

std::string DayTile(const Hue& hue) {
    std::string defs = LinearGradient("body", 0, 0, 0, 1, {{0, hue.light}, {0.55, hue.base}, {1, hue.base}}) +
                       LinearGradient("gloss", 0, 0, 0, 1, {{0, "#FFFFFF", 0.7}, {1, "#FFFFFF", 0}});
    std::string body = "<rect x=\"3\" y=\"3\" width=\"122\" height=\"122\" rx=\"30\" fill=\"" +
                       std::string(hue.outline) + "\"/>";
    body += "<rect x=\"8\" y=\"8\" width=\"112\" height=\"112\" rx=\"25\" fill=\"" + std::string(hue.dark) + "\"/>";
    body += "<rect x=\"8\" y=\"8\" width=\"112\" height=\"100\" rx=\"25\" fill=\"url(#body)\"/>";
    body += "<rect x=\"18\" y=\"14\" width=\"92\" height=\"30\" rx=\"15\" fill=\"url(#gloss)\"/>";
    return Document(128, 128, defs, body);
}

}  // namespace

std::string DayTile() { return DayTile(Palette::Blue); }

std::string DayTileToday() { return DayTile(Palette::Yellow); }

std::string DayRing() {
    // A bright ring just outside a tile, with a soft glow.
    std::string body = "<rect x=\"5\" y=\"5\" width=\"134\" height=\"134\" rx=\"36\" fill=\"none\" stroke=\"#FFF6A8\" "
                       "stroke-opacity=\"0.45\" stroke-width=\"10\"/>";
    body += "<rect x=\"8\" y=\"8\" width=\"128\" height=\"128\" rx=\"33\" fill=\"none\" stroke=\"" +
            std::string(Palette::Orange.dark) + "\" stroke-width=\"7\"/>";
    body += "<rect x=\"8\" y=\"8\" width=\"128\" height=\"128\" rx=\"33\" fill=\"none\" stroke=\"#FFFFFF\" "
            "stroke-width=\"3\"/>";
    return Document(144, 144, "", body);
}

std::string CalendarIcon() {
    const Hue& red = Palette::Red;
    std::string defs = BodyGradient("band", red);
    std::string body = "<rect x=\"14\" y=\"22\" width=\"100\" height=\"94\" rx=\"16\" fill=\"#1B2A5C\" opacity=\"0.35\" "
                       "transform=\"translate(0 4)\"/>";
    body += "<rect x=\"14\" y=\"22\" width=\"100\" height=\"94\" rx=\"16\" fill=\"#FFFFFF\" stroke=\"#1B2A5C\" "
            "stroke-width=\"5\"/>";
    body += "<path d=\"M 14 38 C 14 29 21 22 30 22 L 98 22 C 107 22 114 29 114 38 L 114 50 L 14 50 Z\" "
            "fill=\"url(#band)\" stroke=\"#1B2A5C\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
    for (int x : {40, 88})
        body += "<rect x=\"" + N(x - 5) + "\" y=\"10\" width=\"10\" height=\"24\" rx=\"5\" fill=\"#C9CED6\" "
                "stroke=\"#1B2A5C\" stroke-width=\"4\"/>";
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            body += "<rect x=\"" + N(26 + col * 21) + "\" y=\"" + N(60 + row * 17) + "\" width=\"13\" height=\"11\" "
                    "rx=\"3\" fill=\"" + (row == 1 && col == 2 ? std::string(red.base) : std::string("#A4ABB8")) +
                    "\"/>";
    return Document(128, 128, defs, body);
}

}  // namespace Game::Art::Documents
