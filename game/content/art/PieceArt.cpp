// The board's pieces: the six coloured blocks with their symbols, the obstacles, the collectable
// berry, the ice, the special blocks and the cell backing. All share one build: a rounded body
// with a vertical shade, a darker outline of the same hue, a soft shadow under it and a gloss
// across the top, on a 120 px cell.
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {
namespace {

// Builds the board pictures as SVG text: each function gathers gradient definitions and a string
// of shapes, and Document turns the pair into the finished picture. The six coloured blocks share
// one route, BlockDocument, which lays an Emblem over BlockBody and takes its gradients from
// BlockDefs; the other pictures write their own shapes. Shapes find gradients by id, so a
// definition and its url(#...) must be changed together. SVG paints in text order, so the order in
// which strings are appended decides what covers what. No state is kept between calls.
constexpr double kCell = 120;

// The rounded body every block stands on, with shadow, bevel and gloss.
std::string BlockBody(const Hue& hue) {
    // A std::string, because two literals or char pointers cannot be joined with +; with o in the
    // chain the whole expression becomes string concatenation.
    std::string o = hue.outline;
    // The shadow is the body's own 110 by 107 rectangle moved from y 4 to y 9, so five units of it
    // show below. It ends at 9 + 107 = 116, still inside the cell. The ids body, rim and gloss
    // must come from BlockDefs.
    return "<rect x=\"5\" y=\"9\" width=\"110\" height=\"107\" rx=\"27\" fill=\"" + o + "\" opacity=\"0.45\"/>" +
           "<rect x=\"5\" y=\"4\" width=\"110\" height=\"107\" rx=\"27\" fill=\"url(#body)\" stroke=\"" + o +
           "\" stroke-width=\"5\"/>" +
           "<rect x=\"12\" y=\"10\" width=\"96\" height=\"94\" rx=\"21\" fill=\"none\" stroke=\"url(#rim)\" "
           "stroke-width=\"3\"/>" +
           "<path d=\"M 15 42 C 14 22 24 12 44 12 L 76 12 C 96 12 106 22 105 42 C 82 33 38 33 15 42 Z\" "
           "fill=\"url(#gloss)\"/>";
}

std::string BlockDefs(const Hue& hue) {
    // Supplies the four ids the block shapes refer to: body, gloss and rim for BlockBody, sym for
    // Emblem. Renaming one here without its user leaves that shape without its gradient.
    return BodyGradient("body", hue) +
           LinearGradient("gloss", 0, 0, 0, 1, {{0, "#FFFFFF", 0.7}, {1, "#FFFFFF", 0.05}}) +
           LinearGradient("rim", 0, 0, 0, 1, {{0, "#FFFFFF", 0.6}, {0.5, "#FFFFFF", 0.1}, {1, "#FFFFFF", 0}}) +
           LinearGradient("sym", 0, 0, 0, 1, {{0, "#FFFFFF"}, {1, hue.light}});
}

// A symbol drawn as a light emblem with the hue's outline and a drop shadow, so that its shape
// reads in any colour vision and in greyscale.
std::string Emblem(const Hue& hue, const std::string& d, const std::string& details = {}) {
    // The caller passes bare path data in d but finished SVG elements in details. The path is
    // drawn twice, first four units lower at half opacity as the shadow, then in place with fill
    // and outline. The details are appended last so that they lie on the emblem, and they use cell
    // coordinates, not offsets from the emblem. With the default empty string nothing is added.
    std::string o = hue.outline;
    return "<path d=\"" + d + "\" transform=\"translate(0 4)\" fill=\"" + o + "\" opacity=\"0.5\"/>" + "<path d=\"" +
           d + "\" fill=\"url(#sym)\" stroke=\"" + o + "\" stroke-width=\"4.5\" stroke-linejoin=\"round\"/>" + details;
}

std::string BlockDocument(const Hue& hue, const std::string& emblem) {
    // The hue given here colours the body and the emblem's sym gradient, while the emblem's
    // outline was already fixed by the hue passed to Emblem. Callers therefore pass the same hue
    // to both.
    return Document(kCell, kCell, BlockDefs(hue), BlockBody(hue) + emblem);
}

// The inner radius follows the outer one, so sparkles keep their shape at any size: r = 10 gives
// 2.8. The fill is plain white, so a picture can use it without adding a gradient.
std::string Sparkle(double x, double y, double r, double opacity = 0.9) {
    return "<path d=\"" + StarPath(x, y, r, r * 0.28, 4) + "\" fill=\"#FFFFFF\" opacity=\"" + N(opacity) + "\"/>";
}

// One rocket of a line bomb pointing right, its tail at the middle of the cell.
std::string Rocket() {
    // Relies on its caller to define the gradients fin, rocket, nose and window. The fins are
    // painted first so that the body hides their roots, and the nose goes over the front of the
    // body. The shape is symmetric about y = 60 and its flat tail lies on x = 60, which is what
    // lets a mirrored copy join it without a gap.
    return
        // fins
        "<path d=\"M 62 42 L 56 22 C 66 24 76 32 82 42 Z M 62 78 L 56 98 C 66 96 76 88 82 78 Z\" fill=\"url(#fin)\" "
        "stroke=\"#12307A\" stroke-width=\"4\" stroke-linejoin=\"round\"/>"
        // body and nose
        "<path d=\"M 60 42 L 94 42 C 106 42 114 52 118 60 C 114 68 106 78 94 78 L 60 78 Z\" fill=\"url(#rocket)\" "
        "stroke=\"#6C0E16\" stroke-width=\"4.5\" stroke-linejoin=\"round\"/>"
        "<path d=\"M 96 42.5 C 107 44 114 53 118 60 C 114 67 107 76 96 77.5 Z\" fill=\"url(#nose)\" "
        "stroke=\"#7E5200\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>"
        // window and a lit stripe
        "<circle cx=\"80\" cy=\"60\" r=\"9\" fill=\"url(#window)\" stroke=\"#12307A\" stroke-width=\"3.5\"/>"
        "<path d=\"M 64 48 L 92 48\" stroke=\"#FFFFFF\" stroke-opacity=\"0.65\" stroke-width=\"4\" "
        "stroke-linecap=\"round\"/>";
}

// Draws the horizontal bomb in both cases and turns the finished drawing for the vertical one, so
// a change to the rocket reaches both pictures.
std::string LineBomb(bool vertical) {
    std::string defs = RadialGradient("glow", 0.5, 0.5, 0.5,
                                      {{0, "#FFFFFF", 0.95}, {0.3, "#FFE680", 0.75}, {1, "#FFC21A", 0}}) +
                       LinearGradient("rocket", 0, 0, 0, 1, {{0, "#FFA394"}, {0.45, "#F0453E"}, {1, "#B41F28"}}) +
                       LinearGradient("nose", 0, 0, 0, 1, {{0, "#FFF6A8"}, {1, "#FFB000"}}) +
                       LinearGradient("fin", 0, 0, 0, 1, {{0, "#A8D6FF"}, {1, "#3F8FF5"}}) +
                       RadialGradient("window", 0.35, 0.35, 0.7, {{0, "#FFFFFF"}, {1, "#7FCBEA"}});
    // Two rockets back to back: the row (or column) is cleared both ways.
    std::string body = "<ellipse cx=\"60\" cy=\"60\" rx=\"58\" ry=\"46\" fill=\"url(#glow)\"/>";
    // The scale applies before the translate, so x becomes 120 - x: the tail at 60 stays put and
    // the tip at 118 lands on 2. Both copies use the same gradient definitions, so no id is
    // repeated.
    body += Rocket() + "<g transform=\"translate(120 0) scale(-1 1)\">" + Rocket() + "</g>";
    // Painted after both rockets to cover the seam where their tails meet at the middle of the
    // cell.
    body += "<path d=\"" + StarPath(60, 60, 17, 6, 4) + "\" fill=\"#FFFFFF\" stroke=\"#FFB000\" stroke-width=\"2\" "
            "stroke-linejoin=\"round\"/>";
    // Turning about 60 60 keeps the drawing inside its square cell: the tip at 118 60 moves to 60
    // 118 and the other from 2 60 to 60 2. The group also holds the glow and the star, so
    // everything turns together, shading included.
    if (vertical) body = "<g transform=\"rotate(90 60 60)\">" + body + "</g>";
    return Document(kCell, kCell, defs, body);
}

}  // namespace

std::string Block1() {  // blue circle
    // The circle is centred at y = 58, not 60, because the block body runs from 4 to 111 and so
    // has its middle at 57.5. The glint is turned about its own centre, which tilts it without
    // moving it.
    return BlockDocument(Palette::Blue, Emblem(Palette::Blue, CirclePath(60, 58, 31),
                                               "<ellipse cx=\"49\" cy=\"45\" rx=\"9\" ry=\"5.5\" fill=\"#FFFFFF\" "
                                               "transform=\"rotate(-30 49 45)\"/>"));
}

std::string Block2() {  // green leaf
    const std::string leaf = "M 28 90 C 24 58 44 30 92 26 C 94 66 68 94 28 90 Z";
    // The midrib and the two side veins are three subpaths of one path and so share one stroke.
    // They need fill none, since SVG otherwise fills even open curves with black.
    return BlockDocument(Palette::Green,
                         Emblem(Palette::Green, leaf,
                                "<path d=\"M 32 86 C 48 70 62 56 82 38 M 52 68 L 50 52 M 64 56 L 78 60\" fill=\"none\" "
                                "stroke=\"#12521A\" stroke-width=\"3.5\" stroke-linecap=\"round\"/>"));
}

std::string Block3() {  // orange square
    // The square spans 28 to 88 in height, which puts its middle at 58, level with the block
    // body's own middle. The small white bar in its upper left corner is the glint.
    return BlockDocument(Palette::Orange,
                         Emblem(Palette::Orange, RoundedRectPath(30, 28, 60, 60, 10),
                                "<rect x=\"38\" y=\"35\" width=\"17\" height=\"10\" rx=\"5\" fill=\"#FFFFFF\"/>"));
}

std::string Block4() {  // purple star
    return BlockDocument(Palette::Purple, Emblem(Palette::Purple, StarPath(60, 62, 39, 17)));
}

std::string Block5() {  // red heart
    return BlockDocument(Palette::Red,
                         Emblem(Palette::Red, HeartPath(60, 60, 74),
                                "<ellipse cx=\"43\" cy=\"46\" rx=\"8\" ry=\"5\" fill=\"#FFFFFF\" "
                                "transform=\"rotate(-35 43 46)\"/>"));
}

std::string Block6() {  // yellow diamond
    const std::string gem = "M 60 22 L 92 58 L 60 94 L 28 58 Z";
    // The facet lines reuse the gem's corners: one joins the side corners at y = 58, and two run
    // from the top point to the bottom one, bending at 47 and 73 on that line. Moving a corner of
    // the gem means moving the matching facet ends too.
    return BlockDocument(Palette::Yellow,
                         Emblem(Palette::Yellow, gem,
                                "<path d=\"M 28 58 L 92 58 M 60 22 L 47 58 L 60 94 M 60 22 L 73 58 L 60 94\" "
                                "fill=\"none\" stroke=\"#E09E00\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>"));
}

std::string Empty() {
    // A gap in the board's shape: barely there, so the backdrop shows through.
    return Document(kCell, kCell, "", "<rect x=\"8\" y=\"8\" width=\"104\" height=\"104\" rx=\"22\" fill=\"#000000\" "
                                      "opacity=\"0.06\"/>");
}

std::string Ball() {
    // A beach ball: white with red, blue and yellow panels.
    std::string defs = RadialGradient("shade", 0.38, 0.32, 0.75, {{0, "#FFFFFF", 0}, {0.7, "#1E2140", 0.08},
                                                                  {1, "#1E2140", 0.38}}) +
                       LinearGradient("gloss", 0, 0, 0, 1, {{0, "#FFFFFF", 0.85}, {1, "#FFFFFF", 0}}) +
                       "<clipPath id=\"ball\"><circle cx=\"60\" cy=\"58\" r=\"50\"/></clipPath>";
    // The ground shadow is painted first, so the ball covers its upper part and only the lower rim
    // shows.
    std::string body = "<ellipse cx=\"60\" cy=\"112\" rx=\"40\" ry=\"6\" fill=\"#1E2140\" opacity=\"0.3\"/>";
    body += "<circle cx=\"60\" cy=\"58\" r=\"50\" fill=\"#FFFDF6\"/>";
    // The clip keeps the panels inside the disc. The two right panels mirror the left two about x
    // = 60, so a point at 26 has its partner at 94. The shade comes last in the group so that it
    // darkens the panels and the white between them alike.
    body += "<g clip-path=\"url(#ball)\">"
            "<path d=\"M 60 8 C 26 22 18 84 56 108 C 40 80 40 34 60 8 Z\" fill=\"#F0453E\"/>"
            "<path d=\"M 60 8 C 94 22 102 84 64 108 C 80 80 80 34 60 8 Z\" fill=\"#3F8FF5\"/>"
            "<path d=\"M 10 58 C 12 36 30 14 60 8 C 30 30 18 70 24 98 C 14 88 10 74 10 58 Z\" fill=\"#FFD526\"/>"
            "<path d=\"M 110 58 C 108 36 90 14 60 8 C 90 30 102 70 96 98 C 106 88 110 74 110 58 Z\" "
            "fill=\"#45C237\"/>"
            "<circle cx=\"60\" cy=\"58\" r=\"50\" fill=\"url(#shade)\"/>"
            "</g>";
    // Kept outside the clipped group: the stroke is centred on the clip's edge, from 47.5 to 52.5
    // out, and clipping would cut off its outer half.
    body += "<circle cx=\"60\" cy=\"58\" r=\"50\" fill=\"none\" stroke=\"#1E2140\" stroke-width=\"5\"/>";
    // Covers the point at 60 8 where the four panels meet.
    body += "<circle cx=\"60\" cy=\"13\" r=\"6\" fill=\"#FFFFFF\" stroke=\"#1E2140\" stroke-width=\"3\"/>";
    body += "<ellipse cx=\"42\" cy=\"34\" rx=\"18\" ry=\"10\" fill=\"url(#gloss)\" transform=\"rotate(-30 42 34)\"/>";
    return Document(kCell, kCell, defs, body);
}

std::string Stone() {
    // A grey boulder with cracks.
    const Hue& g = Palette::Grey;
    // Held in one string because the shadow and the body both draw it, so the two outlines cannot
    // drift apart.
    std::string shape =
        "M 20 50 C 16 28 36 12 60 13 C 86 11 106 28 104 52 C 110 72 102 98 78 106 C 60 112 34 110 22 97 "
        "C 10 84 12 64 20 50 Z";
    std::string defs = BodyGradient("body", g) +
                       LinearGradient("gloss", 0, 0, 0, 1, {{0, "#FFFFFF", 0.75}, {1, "#FFFFFF", 0}});
    std::string body = "<path d=\"" + shape + "\" transform=\"translate(0 5)\" fill=\"" + g.outline +
                       "\" opacity=\"0.45\"/>";
    body += "<path d=\"" + shape + "\" fill=\"url(#body)\" stroke=\"" + g.outline + "\" stroke-width=\"5\" "
            "stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 30 84 C 40 92 64 98 88 88\" fill=\"none\" stroke=\"#6C7482\" stroke-width=\"5\" "
            "stroke-linecap=\"round\" opacity=\"0.55\"/>";
    // The second subpath starts at 68 58, a corner of the first, so the crack forks there.
    body += "<path d=\"M 62 30 L 56 48 L 68 58 L 60 76 M 68 58 L 84 62\" fill=\"none\" stroke=\"#343A46\" "
            "stroke-width=\"4\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 28 42 C 32 26 48 20 62 20 C 50 26 40 32 28 42 Z\" fill=\"url(#gloss)\"/>";
    body += "<ellipse cx=\"36\" cy=\"66\" rx=\"7\" ry=\"5\" fill=\"#6C7482\" opacity=\"0.5\"/>"
            "<ellipse cx=\"86\" cy=\"40\" rx=\"5\" ry=\"4\" fill=\"#6C7482\" opacity=\"0.5\"/>";
    return Document(kCell, kCell, defs, body);
}

std::string Stone2() {
    // A stone block of bricks: sturdier-looking than the boulder, warm grey-brown.
    std::string defs = LinearGradient("body", 0, 0, 0, 1, {{0, "#E2CDB0"}, {0.45, "#B89A78"}, {1, "#7E6248"}}) +
                       LinearGradient("gloss", 0, 0, 0, 1, {{0, "#FFFFFF", 0.6}, {1, "#FFFFFF", 0}});
    const char* outline = "#3E2C1E";
    // The outline is a plain char pointer, so it is wrapped in std::string before being joined to
    // a literal with +.
    std::string body = "<rect x=\"6\" y=\"10\" width=\"108\" height=\"105\" rx=\"18\" fill=\"" + std::string(outline) +
                       "\" opacity=\"0.45\"/>";
    body += "<rect x=\"6\" y=\"5\" width=\"108\" height=\"105\" rx=\"18\" fill=\"url(#body)\" stroke=\"" +
            std::string(outline) + "\" stroke-width=\"5\"/>";
    // mortar lines: three courses of bricks
    body += "<path d=\"M 9 40 L 111 40 M 9 75 L 111 75 M 44 8 L 44 40 M 82 8 L 82 40 M 28 40 L 28 75 M 64 40 "
            "L 64 75 M 98 40 L 98 75 M 46 75 L 46 108 M 84 75 L 84 108\" stroke=\"#5A4332\" stroke-width=\"4\" "
            "stroke-linecap=\"round\"/>";
    // a lit top edge on every brick
    body += "<path d=\"M 14 45 L 24 45 M 33 45 L 59 45 M 69 45 L 93 45 M 14 80 L 41 80 M 51 80 L 79 80 M 89 80 "
            "L 106 80\" stroke=\"#F4E4CC\" stroke-width=\"3\" stroke-linecap=\"round\" opacity=\"0.7\"/>";
    // The lit lines lie at 45 and 80, five units under the mortar at 40 and 75, so the top course
    // takes its light from this gloss instead.
    body += "<path d=\"M 14 34 C 14 16 20 11 34 11 L 86 11 C 100 11 106 16 106 34 C 80 26 40 26 14 34 Z\" "
            "fill=\"url(#gloss)\"/>";
    return Document(kCell, kCell, defs, body);
}

std::string Collectable() {
    // A bramble berry with its leafy crown: the item that falls to the bottom to be collected.
    std::string defs = RadialGradient("drupe", 0.35, 0.3, 0.75, {{0, "#B39CFF"}, {0.5, "#5A3CB0"}, {1, "#2A1760"}}) +
                       BodyGradient("leaf", Palette::Green);
    std::string body = "<ellipse cx=\"60\" cy=\"112\" rx=\"34\" ry=\"6\" fill=\"#1E2140\" opacity=\"0.3\"/>";
    // The berry: drupelets in rows, back ones first.
    const double rows[][3] = {{46, 4, 0}, {60, 5, 0}, {74, 5, 0}, {88, 4, 0}, {100, 3, 0}};
    // Half-widths of the rows, matched to them by index: both tables need an entry for each of the
    // five passes of the loop.
    const double widths[] = {36, 44, 44, 36, 24};
    std::string drupes;
    for (int r = 0; r < 5; ++r) {
        int count = static_cast<int>(rows[r][1]);
        double y = rows[r][0], w = widths[r];
        for (int i = 0; i < count; ++i) {
            // Spreads the centres evenly from 60 - w to 60 + w. Five drupelets with w = 44 stand
            // 88 / 4 = 22 apart, at 16, 38, 60, 82 and 104; with radius 12 they overlap slightly
            // and leave no holes. A single one would divide by zero, so that case adds w and lands
            // on 60. Since w is a double, the division keeps its fraction.
            double x = 60 - w + (count == 1 ? w : 2 * w * i / (count - 1));
            drupes += "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"12\" fill=\"url(#drupe)\" "
                      "stroke=\"#1C0F45\" stroke-width=\"3\"/>";
            drupes += "<circle cx=\"" + N(x - 4) + "\" cy=\"" + N(y - 4) + "\" r=\"3.2\" fill=\"#FFFFFF\" "
                      "opacity=\"0.85\"/>";
        }
    }
    // The drupelets go in before the crown and stalk, which must cover the top row.
    body += drupes;
    // Crown of sepals and the stalk.
    body += "<path d=\"M 60 40 C 48 22 30 26 24 34 C 36 34 44 38 52 44 C 40 46 34 54 34 60 C 44 52 52 48 60 46 "
            "C 68 48 76 52 86 60 C 86 54 80 46 68 44 C 76 38 84 34 96 34 C 90 26 72 22 60 40 Z\" fill=\"url(#leaf)\" "
            "stroke=\"#12521A\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>";
    // An open line has no outline of its own, so the same curve is drawn twice: 9 wide in dark
    // green, then 4 wide in light green, leaving 2.5 of dark on each side.
    body += "<path d=\"M 60 40 C 60 30 62 20 70 10\" fill=\"none\" stroke=\"#12521A\" stroke-width=\"9\" "
            "stroke-linecap=\"round\"/>"
            "<path d=\"M 60 40 C 60 30 62 20 70 10\" fill=\"none\" stroke=\"#45C237\" stroke-width=\"4\" "
            "stroke-linecap=\"round\"/>";
    return Document(kCell, kCell, defs, body);
}

std::string Ice() {
    // Frosted, translucent: the piece under it stays readable.
    std::string defs = LinearGradient("frost", 0, 0, 1, 1, {{0, "#F2FDFF", 0.75}, {0.5, "#BFEFFF", 0.45},
                                                           {1, "#7FCBEA", 0.6}}) +
                       LinearGradient("shine", 0, 0, 0, 1, {{0, "#FFFFFF", 0.9}, {1, "#FFFFFF", 0.1}});
    // The frost's opacity falls to 0.45 halfway along the diagonal and rises towards both corners,
    // so the middle of the cell, where a block has its symbol, is covered least.
    std::string body = "<rect x=\"4\" y=\"4\" width=\"112\" height=\"112\" rx=\"24\" fill=\"url(#frost)\" "
                       "stroke=\"#3E8DB8\" stroke-opacity=\"0.85\" stroke-width=\"4\"/>";
    body += "<rect x=\"10\" y=\"10\" width=\"100\" height=\"100\" rx=\"19\" fill=\"none\" stroke=\"#FFFFFF\" "
            "stroke-opacity=\"0.85\" stroke-width=\"3\"/>";
    // facets
    body += "<path d=\"M 10 70 L 40 52 L 58 70 L 30 104 Z M 70 12 L 96 40 L 78 56 L 58 30 Z\" fill=\"#FFFFFF\" "
            "opacity=\"0.22\"/>";
    // cracks
    body += "<path d=\"M 40 52 L 58 70 L 78 56 L 96 40 M 58 70 L 62 98 M 40 52 L 26 30\" fill=\"none\" "
            "stroke=\"#FFFFFF\" stroke-width=\"2.5\" stroke-linecap=\"round\" stroke-linejoin=\"round\" "
            "opacity=\"0.9\"/>";
    body += "<path d=\"M 18 38 C 18 22 24 16 40 16 L 52 16 C 36 20 26 28 18 38 Z\" fill=\"url(#shine)\"/>";
    body += Sparkle(92, 88, 9) + Sparkle(28, 22, 6, 0.8);
    return Document(kCell, kCell, defs, body);
}

std::string HorizontalBomb() { return LineBomb(false); }
std::string VerticalBomb() { return LineBomb(true); }

std::string Dynamite() {
    // The stick gradient runs from left to right, dark at both sides and brightest at 0.35, which
    // makes a flat rectangle look round.
    std::string defs = LinearGradient("stick", 0, 0, 1, 0, {{0, "#B41F28"}, {0.35, "#FFA394"}, {0.6, "#F0453E"},
                                                           {1, "#8E1620"}}) +
                       RadialGradient("spark", 0.5, 0.5, 0.5, {{0, "#FFFFFF"}, {0.4, "#FFF6A8"}, {1, "#FFC21A", 0}});
    const char* outline = "#5E0C12";
    std::string sticks;
    // Left edges, 20 apart for sticks 26 wide, so each overlaps the one before by 6. The bundle
    // spans 27 to 93 and is centred on 60.
    const double xs[] = {27, 47, 67};
    for (double x : xs)
        sticks += "<rect x=\"" + N(x) + "\" y=\"40\" width=\"26\" height=\"70\" rx=\"8\" fill=\"url(#stick)\" "
                  "stroke=\"" + outline + "\" stroke-width=\"4\"/>"
                  "<ellipse cx=\"" + N(x + 13) + "\" cy=\"42\" rx=\"10\" ry=\"4\" fill=\"#FFD8CC\" stroke=\"" +
                  outline + "\" stroke-width=\"2.5\"/>";
    std::string body = "<ellipse cx=\"60\" cy=\"113\" rx=\"38\" ry=\"5\" fill=\"#1E2140\" opacity=\"0.3\"/>";
    body += sticks;
    // The strap goes on after the sticks and runs from 22 to 98, five units past the bundle on
    // either side, so it seems to wrap round it.
    body += "<rect x=\"22\" y=\"70\" width=\"76\" height=\"16\" rx=\"5\" fill=\"#8A5A2E\" stroke=\"#3E2410\" "
            "stroke-width=\"4\"/>"
            "<path d=\"M 26 74 L 94 74\" stroke=\"#D8A26A\" stroke-width=\"3\" stroke-linecap=\"round\"/>";
    body += "<path d=\"M 60 40 C 60 24 70 18 82 22 C 90 25 92 18 92 14\" fill=\"none\" stroke=\"#3E2410\" "
            "stroke-width=\"7\" stroke-linecap=\"round\"/>"
            "<path d=\"M 60 40 C 60 24 70 18 82 22 C 90 25 92 18 92 14\" fill=\"none\" stroke=\"#C8A070\" "
            "stroke-width=\"3\" stroke-linecap=\"round\"/>";
    // Centred almost on the fuse's end at 92 14. With radius 13 the glow just reaches the top of
    // the cell, so moving it up would cut it off.
    body += "<circle cx=\"93\" cy=\"13\" r=\"13\" fill=\"url(#spark)\"/>";
    body += "<path d=\"" + StarPath(93, 13, 11, 4, 6) + "\" fill=\"#FFFFFF\"/>";
    return Document(kCell, kCell, defs, body);
}

std::string ColorBomb() {
    // A dark sphere studded with every block colour.
    std::string defs = RadialGradient("sphere", 0.38, 0.32, 0.8, {{0, "#6C71A8"}, {0.55, "#2C2F5C"}, {1, "#14162E"}}) +
                       LinearGradient("gloss", 0, 0, 0, 1, {{0, "#FFFFFF", 0.8}, {1, "#FFFFFF", 0}});
    std::string body = "<ellipse cx=\"60\" cy=\"112\" rx=\"38\" ry=\"6\" fill=\"#1E2140\" opacity=\"0.35\"/>";
    body += "<circle cx=\"60\" cy=\"60\" r=\"50\" fill=\"url(#sphere)\" stroke=\"#0B0C1E\" stroke-width=\"5\"/>";
    // In the order of Block1 to Block6. Purple gives its light shade where the others give their
    // base.
    const char* colours[] = {Palette::Blue.base, Palette::Green.base, Palette::Orange.base,
                             Palette::Purple.light, Palette::Red.base, Palette::Yellow.base};
    struct Dot {
        double x, y, r;
    };
    // Twelve dots for six colours, so each colour appears twice. All stay within about 45 of the
    // centre, inside the sphere's radius of 50; a new dot should too.
    const Dot dots[] = {{40, 44, 8}, {62, 34, 7}, {82, 48, 8}, {34, 68, 7}, {58, 58, 9}, {84, 72, 7},
                        {46, 88, 7}, {70, 86, 8}, {26, 52, 4}, {92, 60, 4}, {60, 100, 4}, {74, 22, 4}};
    for (size_t i = 0; i < std::size(dots); ++i) {
        const Dot& d = dots[i];
        // The 6 must equal the number of colours. Dot 7 gets 7 % 6 = 1, green, the same as dot 1.
        body += "<circle cx=\"" + N(d.x) + "\" cy=\"" + N(d.y) + "\" r=\"" + N(d.r) + "\" fill=\"" + colours[i % 6] +
                "\" stroke=\"#0B0C1E\" stroke-width=\"2\"/>";
        // The glint scales with its dot: for radius 8 it sits 2.8 up and to the left with radius
        // 2.4, so the first dot at 40 44 has it at 37.2 41.2.
        body += "<circle cx=\"" + N(d.x - d.r * 0.35) + "\" cy=\"" + N(d.y - d.r * 0.35) + "\" r=\"" + N(d.r * 0.3) +
                "\" fill=\"#FFFFFF\" opacity=\"0.8\"/>";
    }
    // Comes after the dots so that the shine lies across them as well as the sphere.
    body += "<ellipse cx=\"44\" cy=\"30\" rx=\"20\" ry=\"10\" fill=\"url(#gloss)\" transform=\"rotate(-25 44 30)\"/>";
    body += Sparkle(88, 28, 10);
    return Document(kCell, kCell, defs, body);
}

std::string BackgroundTile() {
    // White so that the board's tint gives its colour; a little darker in the middle for depth.
    std::string defs = RadialGradient("tile", 0.5, 0.45, 0.7, {{0, "#E6E6E6"}, {0.75, "#F2F2F2"}, {1, "#FFFFFF"}});
    // This picture has its own 224 canvas instead of kCell. The rectangle is inset by 6 and its
    // stroke reaches 3 further out, so the border stays whole. Only the fill is slightly
    // transparent; the border is opaque.
    return Document(224, 224, defs,
                    "<rect x=\"6\" y=\"6\" width=\"212\" height=\"212\" rx=\"40\" fill=\"url(#tile)\" "
                    "fill-opacity=\"0.88\" stroke=\"#FFFFFF\" stroke-width=\"6\"/>");
}

}  // namespace Game::Art::Documents
