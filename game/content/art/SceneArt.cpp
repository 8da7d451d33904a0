// Full-screen scenes: the seven level backdrops and the loading screen. Portrait, on a
// 1080 x 1920 view box whose scenery runs from x = -300 to 1380 so that the wider tablet screen is
// filled too ("slice" crops what a narrower screen does not show). They stay calm in the middle,
// where the board sits, and use large flat shapes and a few gradients so they rasterise quickly.
#include <cmath>
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/SceneryKit.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {
namespace {

// The view box is 1080 x 1920, but the scenery is 1680 wide, from -300 to 1380. With "slice" a 3:4
// tablet shows 1440 units across, x from -180 to 1260, so anything meant to reach the screen edge
// has to use kLeft and kRight, not 0 and kW.
constexpr double kW = 1080, kH = 1920;
constexpr double kLeft = -300, kRight = 1380;

// Every backdrop and the loading screen end here, so they share one view box and one way of
// cropping. The body is painted in the order it was appended, later pieces over earlier ones.
std::string Scene(const std::string& defs, const std::string& body) {
    return Document(kW, kH, defs, body, "xMidYMid slice");
}

// The id must name a gradient in the same scene's defs. The rectangle covers the full scenery, so
// it has to be the first thing in the body or it would hide what came before.
std::string Sky(const char* id) {
    return "<rect x=\"" + N(kLeft) + "\" y=\"0\" width=\"" + N(kRight - kLeft) + "\" height=\"" + N(kH) +
           "\" fill=\"url(#" + id + ")\"/>";
}

// A band of rolling hills across the whole width, its top at about y, filled with a colour.
std::string Hills(double y, double amplitude, double period, double phase, const char* fill, double opacity = 1) {
    // The outline starts at the bottom left and closes along the bottom edge, so a band fills
    // everything beneath its crest. That is why scenes add their hills from the highest y to the
    // lowest: each nearer band covers the foot of the one behind.
    std::string d = "M " + N(kLeft) + " " + N(kH) + " L " + N(kLeft) + " " + N(y);
    // The last hill may run past kRight. With a period of 520 the hills start at -300, 220, 740
    // and 1260, and the last ends at 1780, outside the scenery.
    for (double x = kLeft; x < kRight; x += period) {
        // The remainder by 3 gives heights of 0.6, 0.8 and 1.0 of the amplitude in turn. For y
        // 1300 and amplitude 160 the control points lie at 1204, 1172 and 1140. A quadratic curve
        // rises only halfway to its control point, so the visible crests are at 1252, 1236 and
        // 1220.
        double top = y - amplitude * (0.6 + 0.4 * ((static_cast<int>((x - kLeft + phase) / period) % 3) / 2.0));
        // Each curve ends at y, where the next begins, so the valleys all sit at y and the band
        // has no steps.
        d += " Q " + N(x + period / 2) + " " + N(top) + " " + N(x + period) + " " + N(y);
    }
    d += " L " + N(kRight) + " " + N(kH) + " Z";
    std::string out = "<path d=\"" + d + "\" fill=\"" + fill + "\"";
    // Full opacity is the SVG default, so the attribute is left out.
    if (opacity < 1) out += " fill-opacity=\"" + N(opacity) + "\"";
    return out + "/>";
}

}  // namespace

// Scenery shared with the map's pages (SceneryKit.h).
namespace Scenery {

// The point (x, y) is the centre of the main ellipse, and s scales offsets and radii alike. At
// scale 1 the cloud reaches from 130 left to 140 right, and from 70 above to 44 below.
std::string Cloud(double x, double y, double s, double opacity) {
    // One path of overlapping ellipses: a translucent cloud fills its outline once.
    auto e = [&](double dx, double dy, double rx, double ry) {
        const double cx = x + dx * s, cy = y + dy * s;
        rx *= s;
        ry *= s;
        // An ellipse takes two half arcs, because an SVG arc that ends where it starts draws
        // nothing. All the ellipses run the same way round, so the default nonzero rule fills
        // their overlaps instead of cutting holes.
        return "M " + N(cx - rx) + " " + N(cy) + " A " + N(rx) + " " + N(ry) + " 0 1 0 " + N(cx + rx) + " " + N(cy) +
               " A " + N(rx) + " " + N(ry) + " 0 1 0 " + N(cx - rx) + " " + N(cy) + " Z ";
    };
    return "<path d=\"" + e(0, 0, 90, 40) + e(-70, 14, 60, 30) + e(70, 12, 70, 32) + e(-10, -30, 56, 40) +
           "\" fill=\"#FFFFFF\" fill-opacity=\"" + N(opacity) + "\"/>";
}

// A bramble bush: a dark green mound with berries.
std::string Bush(double x, double y, double s, const char* leaf, const char* shade, const char* berry,
                 uint32_t seed) {
    std::string out = "<g>";
    out += "<ellipse cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" rx=\"" + N(150 * s) + "\" ry=\"" + N(90 * s) +
           "\" fill=\"" + shade + "\"/>";
    // The two leaf mounds sit higher than the shade ellipse, ending 30 and 40 units below y at
    // scale 1 where the shade reaches 90. The dark strip left showing is the bush's shadowed foot.
    out += "<ellipse cx=\"" + N(x - 60 * s) + "\" cy=\"" + N(y - 40 * s) + "\" rx=\"" + N(90 * s) + "\" ry=\"" +
           N(70 * s) + "\" fill=\"" + leaf + "\"/>";
    out += "<ellipse cx=\"" + N(x + 60 * s) + "\" cy=\"" + N(y - 30 * s) + "\" rx=\"" + N(100 * s) + "\" ry=\"" +
           N(70 * s) + "\" fill=\"" + leaf + "\"/>";
    Scatter r(seed);
    for (int i = 0; i < 9; ++i) {
        // The two variables are initialised left to right, so x takes its draw before y. Changing
        // the order or adding a draw inside the loop would move the berries.
        double bx = x + r.Range(-150, 150) * s, by = y + r.Range(-90, 10) * s;
        out += "<circle cx=\"" + N(bx) + "\" cy=\"" + N(by) + "\" r=\"" + N(14 * s) + "\" fill=\"" + berry +
               "\" stroke=\"#1C0F45\" stroke-width=\"" + N(3 * s) + "\"/>";
        // The highlight is shifted up and left but stays within the berry: its far edge is about
        // 9.7 units from the centre, against a radius of 14.
        out += "<circle cx=\"" + N(bx - 4 * s) + "\" cy=\"" + N(by - 4 * s) + "\" r=\"" + N(4 * s) +
               "\" fill=\"#FFFFFF\" fill-opacity=\"0.7\"/>";
    }
    return out + "</g>";
}

// The foliage ends at y and the trunk runs 80 units (times s) below it. The trunk is painted first
// so that the crown hides its top end.
std::string Tree(double x, double y, double s, const char* crown, const char* trunk) {
    return "<rect x=\"" + N(x - 14 * s) + "\" y=\"" + N(y - 40 * s) + "\" width=\"" + N(28 * s) + "\" height=\"" +
           N(120 * s) + "\" rx=\"" + N(8 * s) + "\" fill=\"" + trunk + "\"/>" + "<circle cx=\"" + N(x) + "\" cy=\"" +
           N(y - 90 * s) + "\" r=\"" + N(80 * s) + "\" fill=\"" + crown + "\"/>" + "<circle cx=\"" + N(x - 55 * s) +
           "\" cy=\"" + N(y - 50 * s) + "\" r=\"" + N(50 * s) + "\" fill=\"" + crown + "\"/>" + "<circle cx=\"" +
           N(x + 55 * s) + "\" cy=\"" + N(y - 55 * s) + "\" r=\"" + N(55 * s) + "\" fill=\"" + crown + "\"/>";
}

// The snow colour may be null, which gives a pine without white caps.
std::string Pine(double x, double y, double s, const char* fill, const char* snow) {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        // Three tiers from the top down, each wider than the last. At scale 1 they span y-200 to
        // y-90, y-150 to y-50 and y-100 to y-10. Each starts above the base of the one before, so
        // no gap shows between them.
        double top = y - (200 - i * 50) * s, w = (70 + i * 25) * s, base = y - (90 - i * 40) * s;
        out += "<path d=\"M " + N(x) + " " + N(top) + " L " + N(x + w) + " " + N(base) + " L " + N(x - w) + " " +
               N(base) + " Z\" fill=\"" + fill + "\"/>";
        // Width and height are both cut to 0.4 of the tier, so the cap keeps the tier's slope and
        // its sides lie exactly on the edges.
        if (snow)
            out += "<path d=\"M " + N(x) + " " + N(top) + " L " + N(x + w * 0.4) + " " + N(top + (base - top) * 0.4) +
                   " L " + N(x - w * 0.4) + " " + N(top + (base - top) * 0.4) + " Z\" fill=\"" + snow + "\"/>";
    }
    // The trunk starts at y-12, two units above the lowest tier's base at scale 1, so the two join
    // without a gap.
    out += "<rect x=\"" + N(x - 12 * s) + "\" y=\"" + N(y - 12 * s) + "\" width=\"" + N(24 * s) + "\" height=\"" +
           N(40 * s) + "\" fill=\"#5A3A24\"/>";
    return out;
}

}  // namespace Scenery

using namespace Scenery;

namespace {

// The halos reach 2.2 and 1.45 times the radius. The inner one lies over the outer, so their
// opacities build up to about 0.51 around the solid core.
std::string Sun(double x, double y, double r, const char* core, const char* halo) {
    return "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"" + N(r * 2.2) + "\" fill=\"" + halo +
           "\" fill-opacity=\"0.25\"/>" + "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"" + N(r * 1.45) +
           "\" fill=\"" + halo + "\" fill-opacity=\"0.35\"/>" + "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"" +
           N(r) + "\" fill=\"" + core + "\"/>";
}

std::string Dots(uint32_t seed, int count, double y0, double y1, double rMin, double rMax, const char* fill,
                 double opacity) {
    // One path of circles: one translucent fill, no group to composite.
    Scatter r(seed);
    std::string d;
    // The trailing space keeps the circles' path data apart. The horizontal range is the whole
    // scenery, not the view box, so wide screens get dots at their sides too.
    for (int i = 0; i < count; ++i) d += CirclePath(r.Range(kLeft, kRight), r.Range(y0, y1), r.Range(rMin, rMax)) + " ";
    return "<path d=\"" + d + "\" fill=\"" + fill + "\" fill-opacity=\"" + N(opacity) + "\"/>";
}

}  // namespace

// 0: a sunny bramble meadow, the first levels.
std::string Backdrop0() {
    std::string defs = LinearGradient("sky", 0, 0, 0, 1, {{0, "#5DB8F5"}, {0.55, "#BFE7FF"}, {1, "#E8F8FF"}});
    std::string b = Sky("sky");
    b += Sun(860, 250, 90, "#FFF3A0", "#FFF6C8");
    b += Cloud(180, 300, 1.2) + Cloud(640, 520, 0.9, 0.8) + Cloud(1180, 420, 1.0, 0.85) + Cloud(-120, 640, 0.8, 0.7);
    b += Hills(1300, 160, 520, 0, "#A6DE82");
    b += Hills(1480, 140, 440, 200, "#7CC95A");
    b += Hills(1660, 120, 380, 90, "#5BB043");
    b += Bush(40, 1800, 1.4, "#3E8E36", "#2E6E2A", "#5A3CB0", 11) + Bush(1060, 1830, 1.5, "#3E8E36", "#2E6E2A",
                                                                          "#5A3CB0", 12);
    return Scene(defs, b);
}

// 1: a warm sunset over the orchard.
std::string Backdrop1() {
    std::string defs = LinearGradient("sky", 0, 0, 0, 1, {{0, "#6E5AC8"}, {0.35, "#F08AA0"}, {0.7, "#FFC27A"},
                                                         {1, "#FFE2A8"}});
    std::string b = Sky("sky");
    // The hills added later cover everything below y 1260, while the disc reaches down to 1350, so
    // the sun appears to be setting behind them.
    b += Sun(540, 1180, 170, "#FFE680", "#FFD0A0");
    b += Cloud(160, 420, 1.1, 0.45) + Cloud(900, 300, 1.3, 0.4);
    b += Hills(1260, 110, 600, 0, "#C7789E");
    b += Hills(1420, 120, 480, 160, "#9A5A8C");
    // Height alternates every second tree and size changes every third, so a pairing returns only
    // after six trees. The x positions run from -220 to 1390, across the full scenery.
    for (int i = 0; i < 8; ++i) b += Tree(-220 + i * 230, 1560 + (i % 2) * 40, 0.9 + (i % 3) * 0.12, "#6E3E76", "#4A2450");
    b += Hills(1700, 90, 420, 60, "#5A2F62");
    return Scene(defs, b);
}

// 2: a deep green forest with light shafts.
std::string Backdrop2() {
    std::string defs = LinearGradient("sky", 0, 0, 0, 1, {{0, "#1E5E58"}, {0.5, "#3E9A7A"}, {1, "#A6DCA8"}}) +
                       LinearGradient("ray", 0, 0, 0, 1, {{0, "#FFFFFF", 0.28}, {1, "#FFFFFF", 0}});
    std::string b = Sky("sky");
    // The three shafts are one path and share one gradient box, 1400 high. They therefore fade at
    // the same rate, and the shaft that stops at 1200 ends at about 0.04 opacity rather than zero.
    b += "<path d=\"M 200 0 L 380 0 L 700 1400 L 420 1400 Z M 620 0 L 720 0 L 1000 1300 L 860 1300 Z M -100 0 L 0 0 "
         "L 240 1200 L 120 1200 Z\" fill=\"url(#ray)\"/>";
    for (int i = 0; i < 9; ++i) {
        double x = -260 + i * 200;
        b += "<rect x=\"" + N(x) + "\" y=\"0\" width=\"" + N(46 + (i % 3) * 14) + "\" height=\"1920\" fill=\"#16463F\" "
             "fill-opacity=\"0.55\"/>";
    }
    b += "<g fill=\"#1F6A48\">";
    // The circles are 190 apart with a radius of 180, so neighbours overlap into one closed canopy
    // over the trunk tops. They take their colour from the group.
    for (int i = 0; i < 10; ++i)
        b += "<circle cx=\"" + N(-300 + i * 190) + "\" cy=\"" + N(60 + (i % 2) * 50) + "\" r=\"180\"/>";
    b += "</g>";
    b += Hills(1500, 120, 500, 100, "#2E7A4A");
    b += Hills(1680, 100, 420, 0, "#226238");
    b += Bush(-20, 1820, 1.3, "#2E7A3A", "#1E5A2A", "#B41F28", 21) + Bush(1100, 1840, 1.4, "#2E7A3A", "#1E5A2A",
                                                                           "#B41F28", 22);
    b += Dots(23, 40, 200, 1500, 3, 7, "#FFF6A8", 0.6);
    return Scene(defs, b);
}

// 3: a turquoise lagoon with dunes.
std::string Backdrop3() {
    // The stops at 0.4 and 0.41 nearly coincide to draw the horizon: on a height of 1920 the sky
    // turns into water between y 768 and 787. The island at y 790 and the waves from 860 down are
    // placed by that line, so move them together.
    std::string defs = LinearGradient("sky", 0, 0, 0, 1, {{0, "#3FC4E8"}, {0.4, "#B6F0FF"}, {0.41, "#34C0D6"},
                                                         {0.7, "#1E8EB8"}, {1, "#136E9A"}});
    std::string b = Sky("sky");
    b += Sun(220, 260, 80, "#FFFDE0", "#FFFFFF");
    b += Cloud(760, 280, 1.1) + Cloud(1200, 520, 0.8, 0.8);
    b += "<ellipse cx=\"900\" cy=\"790\" rx=\"260\" ry=\"50\" fill=\"#4DB36A\"/>";
    // The fill must be none here, or each open wave would be filled with black, the SVG default.
    b += "<g fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"8\" stroke-linecap=\"round\" stroke-opacity=\"0.5\">";
    Scatter r(31);
    for (int i = 0; i < 18; ++i) {
        double x = r.Range(kLeft, kRight), y = r.Range(860, 1500);
        // Two relative curves, one up and one down, make a ripple 120 units long starting at (x,
        // y).
        b += "<path d=\"M " + N(x) + " " + N(y) + " q 30 -16 60 0 q 30 16 60 0\"/>";
    }
    b += "</g>";
    b += Hills(1620, 140, 620, 0, "#F9E3A8");
    b += Hills(1760, 100, 460, 130, "#F0CF88");
    return Scene(defs, b);
}

// 4: a starry night.
std::string Backdrop4() {
    // With the even-odd rule the rectangle with a circle in it becomes a rectangle with a hole.
    // The rectangle must hold the whole moon disc, which spans 710 to 930 across and 190 to 410
    // down, or the moon would lose an edge.
    std::string defs = LinearGradient("sky", 0, 0, 0, 1, {{0, "#0E123A"}, {0.55, "#2E2F7A"}, {1, "#5E4E9E"}}) +
                       "<clipPath id=\"crescent\"><path clip-rule=\"evenodd\" d=\"M 600 80 H 1040 V 520 H 600 Z " +
                       CirclePath(770, 262, 100) + "\"/></clipPath>";
    std::string b = Sky("sky");
    b += Dots(41, 160, 0, 1300, 1.5, 4.5, "#FFFFFF", 0.85);
    b += Dots(42, 14, 0, 1100, 6, 9, "#FFF6C8", 0.9);
    // A crescent moon: the disc clipped by everything outside a second, offset disc.
    b += "<circle cx=\"820\" cy=\"300\" r=\"190\" fill=\"#FFF6D0\" fill-opacity=\"0.08\"/>";
    // The hole lies up and to the left of the disc, which leaves the crescent at the lower right,
    // about 73 units thick. Clipping, unlike painting a dark disc on top, lets the sky gradient
    // and stars show through the missing part.
    b += "<circle cx=\"820\" cy=\"300\" r=\"110\" fill=\"#FFF6D0\" clip-path=\"url(#crescent)\"/>";
    b += Hills(1380, 140, 560, 0, "#28306E");
    b += Hills(1580, 120, 460, 150, "#1E2458");
    b += Hills(1760, 90, 380, 70, "#151A42");
    b += Dots(43, 30, 1400, 1880, 4, 7, "#FFE680", 0.8);
    return Scene(defs, b);
}

// 5: pink berry fields.
std::string Backdrop5() {
    std::string defs = LinearGradient("sky", 0, 0, 0, 1, {{0, "#E78CC8"}, {0.5, "#FFC8E6"}, {1, "#FFEAF5"}});
    std::string b = Sky("sky");
    b += Cloud(260, 360, 1.2, 0.8) + Cloud(980, 240, 1.0, 0.75) + Cloud(620, 700, 0.8, 0.6);
    b += Hills(1340, 150, 540, 40, "#D4A6EE");
    b += Hills(1520, 130, 460, 220, "#B482DC");
    // Each bush gets its own seed, 50 to 56, for its berries. The hill added after the loop stands
    // in front of them.
    for (int i = 0; i < 7; ++i)
        b += Bush(-260 + i * 260, 1640 + (i % 2) * 60, 0.7, "#4E9E4A", "#3A7E3A", "#7A2E9E", 50 + i);
    b += Hills(1760, 80, 420, 0, "#8E5EBE");
    return Scene(defs, b);
}

// 6: snowy mountains.
std::string Backdrop6() {
    std::string defs = LinearGradient("sky", 0, 0, 0, 1, {{0, "#6EB2F0"}, {0.6, "#CFE8FF"}, {1, "#F2FAFF"}});
    std::string b = Sky("sky");
    b += "<path d=\"M -300 1200 L 60 620 L 300 900 L 560 480 L 860 940 L 1100 660 L 1380 1100 L 1380 1920 L -300 "
         "1920 Z\" fill=\"#8AAEDC\"/>";
    // The snow reuses the three summits of the mountain path, (60, 620), (560, 480) and (1100,
    // 660). If a summit moves, its cap has to move with it.
    b += "<path d=\"M 60 620 L 150 765 L 100 740 L 40 790 L -10 735 Z M 560 480 L 680 665 L 600 630 L 540 690 L "
         "470 620 Z M 1100 660 L 1180 790 L 1120 770 L 1070 810 L 1030 770 Z\" fill=\"#FFFFFF\"/>";
    b += Hills(1460, 120, 560, 0, "#DDEBFA");
    b += Hills(1640, 90, 420, 120, "#F4F9FF");
    for (int i = 0; i < 6; ++i)
        b += Pine(-220 + i * 320, 1720 + (i % 2) * 60, 0.9 + (i % 3) * 0.15, "#2E6E6A", "#FFFFFF");
    // The flakes come last so that they fall in front of the hills and pines as well.
    b += Dots(61, 90, 0, 1900, 3, 7, "#FFFFFF", 0.8);
    return Scene(defs, b);
}

std::string LoadingScreen() {
    // Sunrays behind a big bramble berry, with blocks of every colour around it.
    // A linear sky with a glow of flat rings behind the berry: far quicker to fill than a
    // full-screen radial gradient.
    std::string defs = LinearGradient("sky", 0, 0, 0, 1, {{0, "#3A2A9E"}, {0.42, "#5A46D0"}, {1, "#2E1F86"}}) +
                       RadialGradient("drupe", 0.35, 0.3, 0.75, {{0, "#C9B6FF"}, {0.5, "#5A3CB0"}, {1, "#2A1760"}}) +
                       BodyGradient("leaf", Palette::Green);
    std::string b = Sky("sky");
    std::string rays;
    // Eighteen rays at steps of 20 degrees close the circle. Each is 9 degrees wide, leaving gaps
    // of 11.
    for (int i = 0; i < 18; ++i) {
        double a0 = i * 20.0, a1 = a0 + 9;
        auto P = [](double deg) {
            // The farthest scenery corner is 1400 units from the rays' centre, so a radius of 2000
            // keeps their outer ends off the screen.
            double r = 2000, a = deg * M_PI / 180;
            return N(540 + r * std::cos(a)) + " " + N(800 + r * std::sin(a));
        };
        rays += "M 540 800 L " + P(a0) + " L " + P(a1) + " Z ";
    }
    b += "<path d=\"" + rays + "\" fill=\"#FFFFFF\" fill-opacity=\"0.08\"/>";
    // The discs overlap, so the glow deepens inwards in steps: 0.14 opacity in the outer ring,
    // about 0.26 in the next and 0.36 in the middle.
    for (double r : {700.0, 520.0, 380.0})
        b += "<circle cx=\"540\" cy=\"820\" r=\"" + N(r) + "\" fill=\"#9C8CFF\" fill-opacity=\"0.14\"/>";
    // The berry.
    const double rows[][2] = {{700, 4}, {780, 5}, {860, 5}, {940, 4}, {1010, 3}};
    // Half the width of each berry row, matched by index to rows, which holds a y and a count.
    // Both arrays and the loop limit of 5 must change together.
    const double widths[] = {120, 150, 150, 120, 80};
    for (int r = 0; r < 5; ++r) {
        int count = static_cast<int>(rows[r][1]);
        for (int i = 0; i < count; ++i) {
            // Spreads the drupes evenly between both ends of the row: a half width of 120 and four
            // drupes give x 420, 500, 580 and 660. A count of 1 would divide by zero, so each row
            // needs at least two.
            double x = 540 - widths[r] + 2 * widths[r] * i / (count - 1), y = rows[r][0];
            b += "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"52\" fill=\"url(#drupe)\" stroke=\"#1C0F45\" "
                 "stroke-width=\"10\"/>";
            b += "<circle cx=\"" + N(x - 16) + "\" cy=\"" + N(y - 16) + "\" r=\"13\" fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>";
        }
    }
    // The leaf follows the berry so that it covers the tops of the upper rows.
    b += "<path d=\"M 540 660 C 490 590 410 600 380 640 C 440 640 480 660 510 680 C 460 690 430 720 430 750 C 470 720 "
         "510 700 540 690 C 570 700 610 720 650 750 C 650 720 620 690 570 680 C 600 660 640 640 700 640 C 670 600 590 "
         "590 540 660 Z\" fill=\"url(#leaf)\" stroke=\"#12521A\" stroke-width=\"10\" stroke-linejoin=\"round\"/>";
    // Blocks floating around.
    const struct {
        // The position is the block's centre, and the angle is in degrees, clockwise when
        // positive.
        double x, y, size, angle;
        const Hue* hue;
    } blocks[] = {{200, 420, 150, -14, &Palette::Blue},   {880, 400, 130, 12, &Palette::Orange},
                  {150, 1180, 130, 10, &Palette::Green},  {930, 1160, 150, -10, &Palette::Red},
                  {330, 1420, 110, 18, &Palette::Yellow}, {760, 1440, 120, -16, &Palette::Purple}};
    for (const auto& k : blocks) {
        double h = k.size / 2;
        // Each block turns about its own centre. Its shadow and gloss are inside the group, so
        // they tilt with it.
        b += "<g transform=\"rotate(" + N(k.angle) + " " + N(k.x) + " " + N(k.y) + ")\">";
        b += "<rect x=\"" + N(k.x - h) + "\" y=\"" + N(k.y - h + 8) + "\" width=\"" + N(k.size) + "\" height=\"" +
             N(k.size) + "\" rx=\"" + N(k.size * 0.24) + "\" fill=\"" + k.hue->outline + "\" fill-opacity=\"0.5\"/>";
        b += "<rect x=\"" + N(k.x - h) + "\" y=\"" + N(k.y - h) + "\" width=\"" + N(k.size) + "\" height=\"" +
             N(k.size) + "\" rx=\"" + N(k.size * 0.24) + "\" fill=\"" + k.hue->base + "\" stroke=\"" + k.hue->outline +
             "\" stroke-width=\"7\"/>";
        // The gloss is centred across the block: it starts 0.75 h left of the centre and is 1.5 h
        // wide. Its corner radius is half its height, which rounds the ends fully.
        b += "<rect x=\"" + N(k.x - h * 0.75) + "\" y=\"" + N(k.y - h * 0.85) + "\" width=\"" + N(k.size * 0.75) +
             "\" height=\"" + N(k.size * 0.3) + "\" rx=\"" + N(k.size * 0.15) + "\" fill=\"#FFFFFF\" fill-opacity=\"0.35\"/>";
        b += "</g>";
    }
    b += Dots(71, 40, 100, 1800, 3, 8, "#FFFFFF", 0.5);
    return Scene(defs, b);
}

}  // namespace Game::Art::Documents
