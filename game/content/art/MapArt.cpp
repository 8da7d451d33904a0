// The level map's pictures: one scenery tile per world theme, stacked up the map's page, with the
// page's path drawn in (MapPage.h: the path repeats every tile, so tiles meet without a seam), and
// the current level's shine and the avatar's pin. A tile is 1440 wide, so it fills the tablet's
// wider canvas; the phone shows its middle 1080.
//
// Scenery that could cross a tile's top or bottom edge is drawn in the neighbouring tiles too, a
// tile height apart, so that what leaves one tile at the top comes into the next from the bottom.
#include <cmath>
#include <string>
#include <utility>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/MapPage.h"
#include "game/content/art/SceneryKit.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {
namespace {

using namespace Scenery;
namespace Page = MapPage;

// Doubles, so that the halves and offsets worked out from them below keep their fractions.
constexpr double kW = Page::kTileWidth, kH = Page::kTileHeight;

// Page coordinates (x from the middle, y up from the tile's bottom) to the picture's.
double SX(double x) { return kW / 2 + x; }
// SVG's y runs down, so the tile's bottom becomes kH and its top 0; in a tile 1920 high, page y
// 700 lands at 1220. An amount added after the call therefore moves a thing down the picture,
// while one added inside it moves the thing up.
double SY(double y) { return kH - y; }

// One theme's colours and its scenery.
struct Theme {
    const char* ground;
    const char* light;  // ground patches
    const char* dark;
    const char* edge;   // the path's rim
    const char* trail;  // the path
    const char* steps;  // the stepping dots along its middle
    // Called with 0 or 1. It must give the same markup for the same variant each time, because a
    // neighbouring tile draws it again and the two halves have to meet at the edge.
    std::string (*scenery)(int variant);
};

// The path as one smooth polyline through the tile and a little past its edges.
std::string PathLine() {
    std::string d;
    // Points 16 apart are close enough for straight pieces to look like a curve. The line starts
    // 160 below the tile and ends about as far above it; the widest stroke reaches only 82 to each
    // side, so the ends of the strokes stay out of the picture.
    for (double y = -160; y <= kH + 160; y += 16) d += (d.empty() ? "M " : " L ") + N(SX(Page::PathX(y))) + " " + N(SY(y));
    return d;
}

// Four strokes of the same line, each over the one before: a shadow moved 10 down, the rim, the
// path and the dots. The rim shows as (150 - 122) / 2 = 14 on each side. The dots are dashes of
// length 1 whose round caps swell them to the stroke's width of 16, one every 45 along the line.
std::string Trail(const Theme& t) {
    const std::string d = PathLine();
    std::string out = "<path d=\"" + d + "\" fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.12\" stroke-width=\"164\" "
                      "stroke-linejoin=\"round\" transform=\"translate(0 10)\"/>";
    out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + t.edge + "\" stroke-width=\"150\" stroke-linejoin=\"round\"/>";
    out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + t.trail + "\" stroke-width=\"122\" stroke-linejoin=\"round\"/>";
    out += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + t.steps + "\" stroke-opacity=\"0.75\" stroke-width=\"16\" "
           "stroke-linecap=\"round\" stroke-dasharray=\"1 44\"/>";
    return out;
}

// Soft patches of lighter and darker ground, scattered away from nothing in particular.
std::string Patches(const Theme& t, uint32_t seed) {
    Scatter r(seed);
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // The declarators run in order, so a seed gives the same patches each time. One more draw
        // here would shift every patch after it, and so the whole look of the ground.
        const double x = r.Range(0, kW), y = r.Range(0, kH), rx = r.Range(60, 160), ry = rx * r.Range(0.35, 0.55);
        out += "<ellipse cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" rx=\"" + N(rx) + "\" ry=\"" + N(ry) + "\" fill=\"" +
               (i % 2 ? t.light : t.dark) + "\" fill-opacity=\"0.55\"/>";
    }
    return out;
}

// The page alternates the two variants, so the tiles above and below this one are the other
// variant: what crosses the edges is that variant's, drawn a tile height up and down. The ground
// patches of all three go first, so that none lies over a tree or a flower.
std::string Tile(const Theme& t, uint32_t seed, int variant) {
    // Both tiles of a theme must agree on which seed belongs to which variant. With seed 101,
    // variant 0 has patches from 101 and takes its neighbours' from 118; variant 1 has its own
    // from 118 and takes 101 for the neighbours.
    const int other = 1 - variant;
    // Each group is written once as a definition and placed by reference, since the neighbour's is
    // needed twice, above and below.
    std::string defs = "<g id=\"patches\">" + Patches(t, seed + 17 * variant) + "</g><g id=\"nextPatches\">" +
                       Patches(t, seed + 17 * other) + "</g><g id=\"scenery\">" + t.scenery(variant) +
                       "</g><g id=\"nextScenery\">" + t.scenery(other) + "</g>";
    std::string body = "<rect x=\"0\" y=\"0\" width=\"" + N(kW) + "\" height=\"" + N(kH) + "\" fill=\"" + t.ground + "\"/>";
    // The outer loop goes by layer, not by tile: patches of all three tiles, then scenery of all
    // three. Minus kH places the copy above this tile and plus kH the one below; only what reaches
    // over the edge falls inside the picture.
    for (const auto& [own, next] : {std::pair{"patches", "nextPatches"}, std::pair{"scenery", "nextScenery"}})
        body += std::string("<use href=\"#") + next + "\" y=\"" + N(-kH) + "\"/><use href=\"#" + own + "\"/><use href=\"#" +
                next + "\" y=\"" + N(kH) + "\"/>";
    // Painted after the scenery, so the path stays clear where a tree or pond reaches over it. It
    // needs no copies from the neighbours, as its line already runs past both edges.
    body += Trail(t);
    return Document(kW, kH, defs, body);
}

// The free places of a tile, beside the path's bends (page coordinates): where the path swings
// right there is room on the left, and the other way round.
struct Spot {
    double x, y, scale;
};
// The sceneries pick these by index: the first lies left of the middle and low on the tile, the
// second right and high, so swapping them moves every large group across the path.
constexpr Spot kBig[] = {{-390, 700, 1.0}, {390, 1660, 1.0}};
// The first two also take trees, bushes and other larger things, so their order matters. The loops
// that scatter small things go round the list with i % 6, a number tied to its length.
constexpr Spot kSmall[] = {{420, 330, 0.7}, {-430, 1290, 0.7}, {-560, 250, 0.6}, {560, 1080, 0.6},
                           {-170, 1020, 0.5}, {170, 60, 0.5}};

// Five petals 72 degrees apart, their centres 12 from the middle. With a radius of 10 they start 2
// from the middle, and the heart of radius 7, painted last, covers that gap.
std::string Flower(double x, double y, double s, const char* petal, const char* heart) {
    std::string out;
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        out += "<circle cx=\"" + N(x + std::cos(a) * 12 * s) + "\" cy=\"" + N(y + std::sin(a) * 12 * s) + "\" r=\"" +
               N(10 * s) + "\" fill=\"" + petal + "\"/>";
    }
    return out + "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"" + N(7 * s) + "\" fill=\"" + heart + "\"/>";
}

// petalCount is the number of colours in the array, not of petals on a flower. Flowers go round
// the six small spots in turn, so 18 of them make three at each, and with four colours spot 0 gets
// the first, the third and the first again.
std::string Flowers(uint32_t seed, int count, const char* const* petals, int petalCount) {
    Scatter r(seed);
    std::string out;
    for (int i = 0; i < count; ++i) {
        const Spot& spot = kSmall[i % 6];
        const double x = SX(spot.x + r.Range(-110, 110)), y = SY(spot.y + r.Range(-120, 120));
        out += Flower(x, y, r.Range(0.8, 1.3), petals[i % petalCount], "#FFD526");
    }
    return out;
}

// x and y are the middle. The water is smaller than the rim and sits 4 lower, so at scale 1 the
// rim shows 20 wide at the top and 12 at the bottom, which makes the pond look sunk into the
// ground.
std::string Pond(double x, double y, double s, const char* water, const char* rim) {
    return "<ellipse cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" rx=\"" + N(170 * s) + "\" ry=\"" + N(80 * s) + "\" fill=\"" +
           rim + "\"/>" + "<ellipse cx=\"" + N(x) + "\" cy=\"" + N(y + 4 * s) + "\" rx=\"" + N(150 * s) + "\" ry=\"" +
           N(64 * s) + "\" fill=\"" + water + "\"/>" + "<ellipse cx=\"" + N(x - 50 * s) + "\" cy=\"" + N(y - 14 * s) +
           "\" rx=\"" + N(50 * s) + "\" ry=\"" + N(12 * s) + "\" fill=\"#FFFFFF\" fill-opacity=\"0.5\"/>";
}

// World 1 and 6: a bramble meadow.
std::string MeadowScenery(int variant) {
    std::string out;
    if (variant == 0) {
        // Things are painted in the order they are added, later ones in front. The offsets after
        // SY are picture pixels, so + 60 is down; those inside SX move sideways.
        out += Tree(SX(kBig[0].x), SY(kBig[0].y) + 60, 1.25, "#3E9E3A", "#7A4A2A");
        out += Bush(SX(kBig[0].x + 170), SY(kBig[0].y) + 120, 0.8, "#3E8E36", "#2E6E2A", "#5A3CB0", 3);
        out += Pond(SX(kBig[1].x), SY(kBig[1].y), 1.1, "#5CC4E8", "#3E9E3A");
        out += Tree(SX(kBig[1].x + 130), SY(kBig[1].y) - 40, 0.8, "#4FB043", "#7A4A2A");
        out += Bush(SX(kSmall[0].x), SY(kSmall[0].y) + 50, 0.75, "#3E8E36", "#2E6E2A", "#5A3CB0", 4);
        out += Tree(SX(kSmall[1].x), SY(kSmall[1].y) + 60, 0.9, "#2F8A34", "#6A3E22");
    } else {
        out += Pond(SX(kBig[0].x), SY(kBig[0].y) + 40, 1.0, "#5CC4E8", "#3E9E3A");
        out += Bush(SX(kBig[0].x - 120), SY(kBig[0].y) - 60, 0.9, "#3E8E36", "#2E6E2A", "#5A3CB0", 5);
        out += Tree(SX(kBig[1].x), SY(kBig[1].y) + 80, 1.3, "#45A63C", "#7A4A2A");
        out += Bush(SX(kBig[1].x - 170), SY(kBig[1].y) + 130, 0.75, "#3E8E36", "#2E6E2A", "#C0392B", 6);
        out += Tree(SX(kSmall[0].x), SY(kSmall[0].y) + 70, 0.85, "#2F8A34", "#6A3E22");
        out += Bush(SX(kSmall[1].x), SY(kSmall[1].y) + 40, 0.7, "#3E8E36", "#2E6E2A", "#5A3CB0", 7);
    }
    static const char* const petals[] = {"#FFFFFF", "#FF8AB8", "#FFE066", "#B8A0FF"};
    // The seed follows the variant, so the two tiles differ and yet each can repeat the other's
    // flowers exactly at the shared edge.
    return out + Flowers(11 + variant, 18, petals, 4);
}

// x and y are the trunk's foot; the trunk leans right and ends 250 higher at scale 1.
std::string Palm(double x, double y, double s) {
    std::string out = "<path d=\"M " + N(x) + " " + N(y) + " C " + N(x + 10 * s) + " " + N(y - 90 * s) + " " +
                      N(x + 40 * s) + " " + N(y - 170 * s) + " " + N(x + 30 * s) + " " + N(y - 250 * s) +
                      "\" fill=\"none\" stroke=\"#8A5A30\" stroke-width=\"" + N(26 * s) + "\" stroke-linecap=\"round\"/>";
    // The crown is the end point of the trunk's curve, so the two must change together.
    const double cx = x + 30 * s, cy = y - 250 * s;
    for (int i = 0; i < 6; ++i) {
        // The leaves fan out from -160 to -20 degrees in steps of 28, and in SVG negative angles
        // turn upwards from the right. Each is an ellipse whose middle is 70 from the crown and
        // whose half length is 80, turned about the crown, so its inner end overlaps the trunk's
        // top by 10.
        const double a = -160 + i * 28;
        out += "<ellipse cx=\"" + N(cx + 70 * s) + "\" cy=\"" + N(cy) + "\" rx=\"" + N(80 * s) + "\" ry=\"" + N(20 * s) +
               "\" fill=\"" + (i % 2 ? "#3FAE48" : "#2E8E3A") + "\" transform=\"rotate(" + N(a) + " " + N(cx) + " " +
               N(cy) + ")\"/>";
    }
    return out + "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy + 10 * s) + "\" r=\"" + N(14 * s) + "\" fill=\"#6A4020\"/>";
}

// Two curves make the closed shore, from the left end to the right over the top and back
// underneath. The ripples start at scaled places, but their relative steps are fixed, so each is
// 120 long at every scale.
std::string Lagoon(double x, double y, double s) {
    return "<path d=\"M " + N(x - 240 * s) + " " + N(y) + " C " + N(x - 220 * s) + " " + N(y - 140 * s) + " " +
           N(x + 200 * s) + " " + N(y - 160 * s) + " " + N(x + 240 * s) + " " + N(y - 10 * s) + " C " + N(x + 270 * s) +
           " " + N(y + 120 * s) + " " + N(x - 150 * s) + " " + N(y + 150 * s) + " " + N(x - 240 * s) + " " + N(y) +
           " Z\" fill=\"#4CC0E6\" stroke=\"#A9E6F5\" stroke-width=\"" + N(18 * s) + "\"/>" + "<path d=\"M " +
           N(x - 120 * s) + " " + N(y - 30 * s) + " q 30 -14 60 0 q 30 14 60 0 M " + N(x - 20 * s) + " " +
           N(y + 50 * s) + " q 30 -14 60 0 q 30 14 60 0\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.6\" "
           "stroke-width=\"" + N(7 * s) + "\" stroke-linecap=\"round\"/>";
}

std::string Starfish(double x, double y, double s, const char* fill) {
    return "<path d=\"" + StarPath(x, y, 30 * s, 13 * s, 5, 12) + "\" fill=\"" + fill + "\" stroke=\"#B0502A\" "
           "stroke-width=\"" + N(3 * s) + "\" stroke-linejoin=\"round\"/>";
}

// World 2 and 7: a beach with lagoons and palms.
std::string BeachScenery(int variant) {
    std::string out;
    if (variant == 0) {
        // Lagoons go in before the palms beside them. This one's palm has its foot 170 below the
        // lagoon's middle and its crown 80 above it, so it has to be painted over the water.
        out += Lagoon(SX(kBig[0].x), SY(kBig[0].y), 1.0);
        out += Palm(SX(kBig[0].x + 180), SY(kBig[0].y) + 170, 1.0);
        out += Lagoon(SX(kBig[1].x), SY(kBig[1].y), 0.9);
        out += Palm(SX(kBig[1].x - 200), SY(kBig[1].y) + 150, 0.9);
        out += Palm(SX(kSmall[1].x), SY(kSmall[1].y) + 120, 0.7);
    } else {
        out += Palm(SX(kBig[0].x - 60), SY(kBig[0].y) + 160, 1.15);
        out += Palm(SX(kBig[0].x + 150), SY(kBig[0].y) + 190, 0.8);
        out += Lagoon(SX(kBig[1].x + 30), SY(kBig[1].y) + 20, 1.05);
        out += Palm(SX(kSmall[0].x), SY(kSmall[0].y) + 110, 0.7);
    }
    // Twelve starfish make two at each small spot. Both have the same colour, because i and i + 6
    // are odd or even together, and the colour changes from one spot to the next.
    Scatter r(21 + variant);
    for (int i = 0; i < 12; ++i) {
        const Spot& spot = kSmall[i % 6];
        out += Starfish(SX(spot.x + r.Range(-100, 100)), SY(spot.y + r.Range(-120, 120)), r.Range(0.7, 1.1),
                        i % 2 ? "#FF8A5C" : "#FFB03A");
    }
    return out;
}

// x and y are the foot of the stem. The stem's top at 40 is tucked 4 under the cap, whose lower
// edge is at 36. The curve's control points are at 90, but the cap only rises to about 76, so the
// white dots have to stay below that.
std::string Mushroom(double x, double y, double s) {
    return "<rect x=\"" + N(x - 12 * s) + "\" y=\"" + N(y - 40 * s) + "\" width=\"" + N(24 * s) + "\" height=\"" +
           N(40 * s) + "\" rx=\"" + N(8 * s) + "\" fill=\"#FFF0D6\"/>" + "<path d=\"M " + N(x - 44 * s) + " " +
           N(y - 36 * s) + " C " + N(x - 44 * s) + " " + N(y - 90 * s) + " " + N(x + 44 * s) + " " + N(y - 90 * s) +
           " " + N(x + 44 * s) + " " + N(y - 36 * s) + " Z\" fill=\"#E0402E\" stroke=\"#8E1E16\" stroke-width=\"" +
           N(4 * s) + "\"/>" + "<circle cx=\"" + N(x - 16 * s) + "\" cy=\"" + N(y - 62 * s) + "\" r=\"" + N(7 * s) +
           "\" fill=\"#FFFFFF\"/><circle cx=\"" + N(x + 14 * s) + "\" cy=\"" + N(y - 54 * s) + "\" r=\"" + N(6 * s) +
           "\" fill=\"#FFFFFF\"/>";
}

// World 3 and 8: an autumn wood.
std::string AutumnScenery(int variant) {
    std::string out;
    if (variant == 0) {
        out += Tree(SX(kBig[0].x), SY(kBig[0].y) + 60, 1.2, "#D9572B", "#6E4526");
        out += Tree(SX(kBig[0].x + 190), SY(kBig[0].y) + 120, 0.8, "#F0A030", "#6E4526");
        out += Tree(SX(kBig[1].x), SY(kBig[1].y) + 60, 1.1, "#E8842A", "#6E4526");
        out += Mushroom(SX(kBig[1].x - 180), SY(kBig[1].y) + 110, 1.2);
        out += Mushroom(SX(kSmall[0].x), SY(kSmall[0].y), 1.0) + Mushroom(SX(kSmall[1].x), SY(kSmall[1].y), 0.9);
    } else {
        out += Mushroom(SX(kBig[0].x - 80), SY(kBig[0].y) + 80, 1.4) + Mushroom(SX(kBig[0].x + 40), SY(kBig[0].y) + 120, 1.0);
        out += Tree(SX(kBig[0].x + 170), SY(kBig[0].y) + 40, 0.9, "#C0392B", "#6E4526");
        out += Tree(SX(kBig[1].x - 90), SY(kBig[1].y) + 90, 1.2, "#F0A030", "#6E4526");
        out += Tree(SX(kBig[1].x + 120), SY(kBig[1].y) + 130, 0.8, "#D9572B", "#6E4526");
        out += Tree(SX(kSmall[1].x), SY(kSmall[1].y) + 60, 0.8, "#E8842A", "#6E4526");
    }
    Scatter r(31 + variant);
    // Thirty leaves give five to each spot. Three colours divide the six spots evenly, so each
    // spot keeps one colour: spots 0 and 3 red, for instance. They are added after the trees and
    // so lie in front of them.
    std::string leaves;
    for (int i = 0; i < 30; ++i) {
        const Spot& spot = kSmall[i % 6];
        const double x = SX(spot.x + r.Range(-140, 140)), y = SY(spot.y + r.Range(-150, 150));
        // Each leaf turns about its own middle, or the rotation would carry it away from its spot.
        // Half a turn covers every direction, since an ellipse looks the same after 180 degrees.
        leaves += "<ellipse cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" rx=\"14\" ry=\"7\" fill=\"" +
                  (i % 3 == 0 ? "#C0392B" : i % 3 == 1 ? "#F39C12" : "#E67E22") + "\" transform=\"rotate(" +
                  N(r.Range(0, 180)) + " " + N(x) + " " + N(y) + ")\"/>";
    }
    return out + leaves;
}

// x and y are the point on the ground. The body reaches up to 102 and the head down to 96, so the
// balls overlap by 6, and the scarf from 104 to 90, painted last, hides the joint.
std::string Snowman(double x, double y, double s) {
    return "<circle cx=\"" + N(x) + "\" cy=\"" + N(y - 50 * s) + "\" r=\"" + N(52 * s) + "\" fill=\"#FFFFFF\" "
           "stroke=\"#A9C8E0\" stroke-width=\"" + N(4 * s) + "\"/>" + "<circle cx=\"" + N(x) + "\" cy=\"" +
           N(y - 132 * s) + "\" r=\"" + N(36 * s) + "\" fill=\"#FFFFFF\" stroke=\"#A9C8E0\" stroke-width=\"" + N(4 * s) +
           "\"/>" + "<path d=\"M " + N(x) + " " + N(y - 132 * s) + " l " + N(34 * s) + " " + N(8 * s) + " l " +
           N(-34 * s) + " " + N(6 * s) + " Z\" fill=\"#FF8A2A\"/>" + "<circle cx=\"" + N(x - 12 * s) + "\" cy=\"" +
           N(y - 142 * s) + "\" r=\"" + N(5 * s) + "\" fill=\"#2A2A3A\"/><circle cx=\"" + N(x + 12 * s) + "\" cy=\"" +
           N(y - 142 * s) + "\" r=\"" + N(5 * s) + "\" fill=\"#2A2A3A\"/>" + "<rect x=\"" + N(x - 40 * s) + "\" y=\"" +
           N(y - 104 * s) + "\" width=\"" + N(80 * s) + "\" height=\"" + N(14 * s) + "\" rx=\"" + N(6 * s) +
           "\" fill=\"#E0402E\"/>";
}

// World 4 and 9: snowfields with firs.
std::string SnowScenery(int variant) {
    std::string out;
    if (variant == 0) {
        out += Pine(SX(kBig[0].x), SY(kBig[0].y) + 120, 1.3, "#2E6E6A", "#FFFFFF");
        out += Pine(SX(kBig[0].x + 170), SY(kBig[0].y) + 150, 0.9, "#3A807A", "#FFFFFF");
        out += Pond(SX(kBig[1].x), SY(kBig[1].y) + 20, 1.0, "#BFE6FA", "#FFFFFF");
        out += Snowman(SX(kBig[1].x + 60), SY(kBig[1].y) - 30, 0.9);
        out += Pine(SX(kSmall[0].x), SY(kSmall[0].y) + 90, 0.8, "#2E6E6A", "#FFFFFF");
        out += Pine(SX(kSmall[1].x), SY(kSmall[1].y) + 90, 0.85, "#3A807A", "#FFFFFF");
    } else {
        out += Snowman(SX(kBig[0].x), SY(kBig[0].y) + 60, 1.1);
        out += Pine(SX(kBig[0].x - 160), SY(kBig[0].y) + 120, 0.9, "#3A807A", "#FFFFFF");
        // These three firs are added from back to front: each foot is lower in the picture than
        // the last, at 120, 150 and 190, so the nearer tree covers the farther.
        out += Pine(SX(kBig[1].x - 80), SY(kBig[1].y) + 120, 1.2, "#2E6E6A", "#FFFFFF");
        out += Pine(SX(kBig[1].x + 110), SY(kBig[1].y) + 150, 1.0, "#3A807A", "#FFFFFF");
        out += Pine(SX(kBig[1].x + 10), SY(kBig[1].y) + 190, 0.7, "#2E6E6A", "#FFFFFF");
        out += Pond(SX(kSmall[0].x), SY(kSmall[0].y), 0.6, "#BFE6FA", "#FFFFFF");
    }
    Scatter r(41 + variant);
    std::string d;
    // Flakes fall over the whole tile instead of the free spots. One centred near the top or
    // bottom edge reaches up to 7 past it, and the neighbouring tile's copy supplies the rest.
    for (int i = 0; i < 60; ++i) d += CirclePath(r.Range(0, kW), r.Range(0, kH), r.Range(3, 7)) + " ";
    return out + "<path d=\"" + d + "\" fill=\"#FFFFFF\" fill-opacity=\"0.9\"/>";
}

// x and y are the foot of the stick. The stick is 110 high and the head's lower edge is at 140 -
// 48 = 92, so the head, painted after it, covers the top 18.
std::string Lollipop(double x, double y, double s, const char* swirl) {
    return "<rect x=\"" + N(x - 6 * s) + "\" y=\"" + N(y - 110 * s) + "\" width=\"" + N(12 * s) + "\" height=\"" +
           N(110 * s) + "\" rx=\"" + N(6 * s) + "\" fill=\"#FFF6E8\"/>" + "<circle cx=\"" + N(x) + "\" cy=\"" +
           N(y - 140 * s) + "\" r=\"" + N(48 * s) + "\" fill=\"" + swirl + "\" stroke=\"#FFFFFF\" stroke-width=\"" +
           N(6 * s) + "\"/>" + "<path d=\"M " + N(x) + " " + N(y - 140 * s) + " m -30 0 a 30 30 0 1 1 30 30 a 18 18 0 "
           "1 1 -18 -18\" transform=\"scale(1)\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"" + N(7 * s) +
           "\" stroke-linecap=\"round\"/>";
}

// World 5 and 10: a berry night with sweets and fireflies.
std::string NightScenery(int variant) {
    std::string out;
    if (variant == 0) {
        out += Bush(SX(kBig[0].x), SY(kBig[0].y) + 90, 1.3, "#3A6E5A", "#24504A", "#C96BFF", 51);
        out += Lollipop(SX(kBig[0].x + 200), SY(kBig[0].y) + 150, 1.0, "#FF6BB0");
        out += Lollipop(SX(kBig[1].x), SY(kBig[1].y) + 110, 1.1, "#6BD0FF");
        out += Bush(SX(kBig[1].x - 170), SY(kBig[1].y) + 140, 0.9, "#3A6E5A", "#24504A", "#FF6BB0", 52);
        out += Lollipop(SX(kSmall[1].x), SY(kSmall[1].y) + 80, 0.7, "#FFD54A");
    } else {
        out += Lollipop(SX(kBig[0].x - 60), SY(kBig[0].y) + 140, 1.2, "#FFD54A");
        out += Lollipop(SX(kBig[0].x + 130), SY(kBig[0].y) + 170, 0.85, "#6BD0FF");
        out += Bush(SX(kBig[1].x), SY(kBig[1].y) + 100, 1.2, "#3A6E5A", "#24504A", "#FFD54A", 54);
        out += Bush(SX(kSmall[0].x), SY(kSmall[0].y) + 60, 0.7, "#3A6E5A", "#24504A", "#C96BFF", 55);
    }
    Scatter r(53 + variant);
    // Two paths, because the halo and the core need different opacities. Each firefly draws its
    // place once and uses it for both, which keeps the core of radius 5 in the middle of the halo
    // of 16. Opacity applies to a path as a whole, so halos that overlap do not add up to brighter
    // patches.
    std::string glow, core;
    for (int i = 0; i < 40; ++i) {
        const double x = r.Range(0, kW), y = r.Range(0, kH);
        glow += CirclePath(x, y, 16) + " ";
        core += CirclePath(x, y, 5) + " ";
    }
    return out + "<path d=\"" + glow + "\" fill=\"#FFF6A8\" fill-opacity=\"0.22\"/><path d=\"" + core +
           "\" fill=\"#FFF6A8\" fill-opacity=\"0.9\"/>";
}

// The values follow the order of Theme's fields: ground, light, dark, edge, trail, steps, scenery.
// The first six are all plain strings, so two swapped colours would compile without a warning.
const Theme kMeadow{"#86CF5A", "#9BDB70", "#6FBA48", "#B98A4A", "#F1D38A", "#FFF6D6", MeadowScenery};
const Theme kBeach{"#F6DC9C", "#FCEBC0", "#E8C67C", "#7E4E2A", "#C2824A", "#F6D2A0", BeachScenery};
const Theme kAutumn{"#DDA04C", "#E9B768", "#C98A3A", "#6E4526", "#A06C3E", "#E2B88A", AutumnScenery};
const Theme kSnow{"#E6F2FA", "#FFFFFF", "#CFE2F0", "#7FB2D6", "#BFE3F7", "#FFFFFF", SnowScenery};
const Theme kNight{"#4B3A8F", "#5B4AA2", "#3C2D7A", "#A4428A", "#F19AC8", "#FFE3F2", NightScenery};

}  // namespace

// The two functions of a world pass the same theme and seed and differ only in the variant,
// because each also draws the other's scenery at its edges. Changing the seed in one alone would
// break the ground patches at the seam. They take no arguments so that the catalogue can hold them
// as plain function pointers.
std::string MapWorld1() { return Tile(kMeadow, 101, 0); }
std::string MapWorld1B() { return Tile(kMeadow, 101, 1); }
std::string MapWorld2() { return Tile(kBeach, 102, 0); }
std::string MapWorld2B() { return Tile(kBeach, 102, 1); }
std::string MapWorld3() { return Tile(kAutumn, 103, 0); }
std::string MapWorld3B() { return Tile(kAutumn, 103, 1); }
std::string MapWorld4() { return Tile(kSnow, 104, 0); }
std::string MapWorld4B() { return Tile(kSnow, 104, 1); }
std::string MapWorld5() { return Tile(kNight, 105, 0); }
std::string MapWorld5B() { return Tile(kNight, 105, 1); }

std::string MapShine() {
    // Soft rays round a warm glow, turned slowly behind the current level.
    std::string defs = RadialGradient("glow", 0.5, 0.5, 0.5, {{0, "#FFF6A8", 0.95}, {0.45, "#FFE066", 0.55},
                                                              {1, "#FFE066", 0}});
    std::string rays;
    for (int i = 0; i < 12; ++i) {
        // Twelve rays start 30 degrees apart and are 12 wide, which leaves gaps of 18. They reach
        // 118 from the middle of a 240 picture, so they keep 2 clear of its sides.
        const double a0 = i * 30 * M_PI / 180, a1 = a0 + 12 * M_PI / 180;
        rays += "M 120 120 L " + N(120 + 118 * std::cos(a0)) + " " + N(120 + 118 * std::sin(a0)) + " L " +
                N(120 + 118 * std::cos(a1)) + " " + N(120 + 118 * std::sin(a1)) + " Z ";
    }
    std::string body = "<path d=\"" + rays + "\" fill=\"#FFF3A0\" fill-opacity=\"0.55\"/>";
    // Painted over the rays, which hides their meeting point; with a radius of 96 it leaves their
    // last 22 uncovered, and the gradient fades to nothing at its end, so no rim shows.
    body += "<circle cx=\"120\" cy=\"120\" r=\"96\" fill=\"url(#glow)\"/>";
    return Document(240, 240, defs, body);
}

std::string AvatarPin() {
    // A white map pin whose point is at the bottom middle; the avatar's portrait sits in its head.
    std::string d = "M 85 200 C 70 176 12 140 12 86 C 12 44 45 12 85 12 C 125 12 158 44 158 86 C 158 140 100 176 85 200 Z";
    // The shadow on the ground reaches y 210, the picture's bottom, while the point of the pin is
    // at 200. Whoever places the pin by its lower edge therefore has the point 10 higher at design
    // size.
    std::string body = "<ellipse cx=\"85\" cy=\"203\" rx=\"26\" ry=\"7\" fill=\"#000000\" fill-opacity=\"0.25\"/>";
    // The same outline 4 lower and half transparent goes in first, so that only a thin band of it
    // shows below the white pin.
    body += "<path d=\"" + d + "\" fill=\"#3C1878\" transform=\"translate(0 4)\" fill-opacity=\"0.45\"/>";
    body += "<path d=\"" + d + "\" fill=\"#FFFFFF\" stroke=\"#6A2FB2\" stroke-width=\"6\" stroke-linejoin=\"round\"/>";
    return Document(170, 210, "", body);
}

}  // namespace Game::Art::Documents
