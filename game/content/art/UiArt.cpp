// The interface kit: panels, bars and buttons (9-sliced: their corners and rims sit inside the
// borders set on the sprites, their middles are flat so stretching shows no seam), icons,
// level-map buttons, avatars. Same build as the pieces: rounded shapes, vertical shading, one
// darker outline, a gloss on top.
#include <cmath>
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {
namespace {

// A 3D capsule button: outline, a darker lip under the body, the body and a gloss band. The
// rounded ends fit in 56 px borders; the middle is flat across.
std::string Button(const Hue& hue) {
    // The body colour is reached halfway down and then held, so the lower half is one flat tone.
    // The ids body and gloss recur across the pieces; that works because each piece is its own
    // document.
    std::string defs = LinearGradient("body", 0, 0, 0, 1, {{0, hue.light}, {0.5, hue.base}, {1, hue.base}}) + Gloss();
    std::string o = hue.outline;
    // Ends at x 238 and y 126, which leaves two units free all round; the corners end at 2 + 48 =
    // 50.
    std::string body = "<rect x=\"2\" y=\"2\" width=\"236\" height=\"124\" rx=\"48\" fill=\"" + o + "\"/>";
    body += "<rect x=\"7\" y=\"7\" width=\"226\" height=\"114\" rx=\"43\" fill=\"" + std::string(hue.dark) + "\"/>";
    // Body and lip share their top, sides and corner radius, but the lip runs to y 121 and the
    // body only to 107, so 14 units of the dark tone show below it.
    body += "<rect x=\"7\" y=\"7\" width=\"226\" height=\"100\" rx=\"43\" fill=\"url(#body)\"/>";
    body += "<path d=\"M 30 14 L 210 14 C 222 14 228 20 228 32 L 228 40 C 170 34 70 34 12 40 L 12 32 C 12 20 18 14 "
            "30 14 Z\" fill=\"url(#gloss)\"/>";
    return Document(240, 128, defs, body);
}

// Draws a shadow, a shaded disc and a gloss, then puts content on top inside the same document.
// Content is therefore written in the badge's own coordinates, 0 to size on both axes, and the
// gloss does not cover it.
std::string RoundBadge(const Hue& hue, double size, const std::string& content) {
    // For size 96 the centre is 48 and r is 44: the shadow reaches 48 + 3 + 44 = 95, and the disc
    // with half its stroke 48 + 43 + 2.5 = 93.5, so neither is cut off at the edge.
    const double c = size / 2, r = size / 2 - 4;
    std::string defs = BodyGradient("body", hue) + Gloss();
    std::string body = "<circle cx=\"" + N(c) + "\" cy=\"" + N(c + 3) + "\" r=\"" + N(r) + "\" fill=\"" + hue.outline +
                       "\" opacity=\"0.5\"/>";
    body += "<circle cx=\"" + N(c) + "\" cy=\"" + N(c) + "\" r=\"" + N(r - 1) + "\" fill=\"url(#body)\" stroke=\"" +
            hue.outline + "\" stroke-width=\"5\"/>";
    body += "<ellipse cx=\"" + N(c) + "\" cy=\"" + N(c - r * 0.5) + "\" rx=\"" + N(r * 0.65) + "\" ry=\"" +
            N(r * 0.35) + "\" fill=\"url(#gloss)\"/>";
    return Document(size, size, defs, body + content);
}

// A stroke with an outline: the dark stroke under a lighter one.
std::string OutlinedStroke(const std::string& d, const char* outline, const char* fill, double width, double rim) {
    // The rim shows on both sides, so the lower stroke is wider by twice its value: width 11 and
    // rim 3.5 give 18. The whole path is drawn dark before it is drawn light, so where two strokes
    // of one path cross, no outline cuts through the fill.
    return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + outline + "\" stroke-width=\"" + N(width + 2 * rim) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>" + "<path d=\"" + d + "\" fill=\"none\" stroke=\"" +
           fill + "\" stroke-width=\"" + N(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

// Both star states come from the same geometry, so one can replace the other without its outline
// moving; lit changes only the strength of the gloss and of the inner star, and the hue does the
// rest.
std::string StarShape(const Hue& hue, bool lit) {
    // The centre sits below the middle of the 128 box because the lower points reach down less
    // than the top one reaches up: the star spans y 8 to about 116.5, and its shadow four more.
    std::string d = StarPath(64, 68, 60, 27);
    std::string defs = BodyGradient("body", hue) + Gloss("gloss", lit ? 0.8 : 0.3);
    std::string body = "<path d=\"" + d + "\" transform=\"translate(0 4)\" fill=\"" + hue.outline +
                       "\" opacity=\"0.45\"/>";
    body += "<path d=\"" + d + "\" fill=\"url(#body)\" stroke=\"" + hue.outline +
            "\" stroke-width=\"6\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"" + StarPath(64, 68, 38, 17) + "\" fill=\"" + hue.light + "\" opacity=\"" + (lit ? "0.55" : "0.3") +
            "\"/>";
    body += "<path d=\"M 40 46 L 58 44 L 64 18 L 70 44 L 88 46 C 72 50 56 50 40 46 Z\" fill=\"url(#gloss)\"/>";
    return Document(128, 128, defs, body);
}

// A round level button: a thick coloured rim round a light face, so that the level's number (dark
// ink) reads on every state.
std::string MapButton(const Hue& hue, bool glow) {
    // The glow holds 0.9 opacity to 0.6 of its radius, 48 units, which the button covers, and
    // fades to nothing at 80, the picture's edge, so the halo has no hard border.
    std::string defs = BodyGradient("body", hue) + Gloss() +
                       RadialGradient("face", 0.5, 0.4, 0.6, {{0, "#FFFFFF"}, {0.7, "#FFFDF6"}, {1, hue.light}}) +
                       RadialGradient("glow", 0.5, 0.5, 0.5, {{0.6, "#FFF6A8", 0.9}, {1, "#FFF6A8", 0}});
    std::string body;
    if (glow) body += "<circle cx=\"80\" cy=\"80\" r=\"80\" fill=\"url(#glow)\"/>";
    // Four discs stacked from back to front give the rim its thickness. The upper outline ends at
    // y 142 and the dark disc at 145, so a three-unit strip of the dark tone shows above the lower
    // outline, which ends at 152.
    body += "<circle cx=\"80\" cy=\"88\" r=\"64\" fill=\"" + std::string(hue.outline) + "\"/>";
    body += "<circle cx=\"80\" cy=\"86\" r=\"59\" fill=\"" + std::string(hue.dark) + "\"/>";
    body += "<circle cx=\"80\" cy=\"78\" r=\"64\" fill=\"" + std::string(hue.outline) + "\"/>";
    body += "<circle cx=\"80\" cy=\"78\" r=\"59\" fill=\"url(#body)\"/>";
    // Sits two units lower than the face and shows past its stroke below (y 123 against 121.5), a
    // thin shadow that sinks the face into the rim.
    body += "<circle cx=\"80\" cy=\"80\" r=\"43\" fill=\"" + std::string(hue.dark) + "\" fill-opacity=\"0.6\"/>";
    body += "<circle cx=\"80\" cy=\"78\" r=\"42\" fill=\"url(#face)\" stroke=\"" + std::string(hue.outline) +
            "\" stroke-width=\"3\"/>";
    body += "<path d=\"M 40 52 C 52 30 108 30 120 52 C 104 44 56 44 40 52 Z\" fill=\"url(#gloss)\"/>";
    return Document(160, 160, defs, body);
}

// A round portrait: a coloured ring, a sky behind and the face drawn over it.
std::string Avatar(const char* ring, const char* ringOutline, const char* sky, const std::string& hairBack,
                   const std::string& hairFront) {
    // Drawing order makes the layers: sky, back hair, shoulders, neck, face, features, front hair.
    // They sit in a group clipped to radius 66, so shapes may run out to the picture's edge, as
    // the shoulders do at y 160, without covering the ring.
    std::string defs = "<clipPath id=\"inner\"><circle cx=\"80\" cy=\"80\" r=\"66\"/></clipPath>" +
                       LinearGradient("sky", 0, 0, 0, 1, {{0, "#FFFFFF"}, {1, sky}}) +
                       LinearGradient("skin", 0, 0, 0, 1, {{0, "#FFE4C8"}, {1, "#F6C29A"}}) + Gloss("gloss", 0.6);
    std::string body = "<circle cx=\"80\" cy=\"83\" r=\"76\" fill=\"" + std::string(ringOutline) + "\" opacity=\"0.5\"/>";
    body += "<circle cx=\"80\" cy=\"80\" r=\"75\" fill=\"" + std::string(ring) + "\" stroke=\"" + ringOutline +
            "\" stroke-width=\"5\"/>";
    body += "<g clip-path=\"url(#inner)\"><rect x=\"0\" y=\"0\" width=\"160\" height=\"160\" fill=\"url(#sky)\"/>";
    body += hairBack;
    // shoulders
    body += "<path d=\"M 26 160 C 30 128 52 118 80 118 C 108 118 130 128 134 160 Z\" fill=\"" + std::string(ring) +
            "\" stroke=\"" + ringOutline + "\" stroke-width=\"4\"/>";
    // neck and face
    body += "<rect x=\"70\" y=\"100\" width=\"20\" height=\"22\" fill=\"#F0B48C\"/>";
    // The neck, which starts at y 100, goes in first: the chin reaches 114 and hides its square
    // top.
    body += "<ellipse cx=\"80\" cy=\"80\" rx=\"32\" ry=\"34\" fill=\"url(#skin)\" stroke=\"#8A4A2A\" "
            "stroke-width=\"3.5\"/>";
    body += "<ellipse cx=\"68\" cy=\"82\" rx=\"4.5\" ry=\"6\" fill=\"#2A1A14\"/><ellipse cx=\"92\" cy=\"82\" rx=\"4.5\" "
            "ry=\"6\" fill=\"#2A1A14\"/>";
    body += "<circle cx=\"69.5\" cy=\"80\" r=\"1.6\" fill=\"#FFFFFF\"/><circle cx=\"93.5\" cy=\"80\" r=\"1.6\" "
            "fill=\"#FFFFFF\"/>";
    body += "<ellipse cx=\"60\" cy=\"94\" rx=\"6\" ry=\"4\" fill=\"#FF8A8A\" opacity=\"0.6\"/><ellipse cx=\"100\" "
            "cy=\"94\" rx=\"6\" ry=\"4\" fill=\"#FF8A8A\" opacity=\"0.6\"/>";
    body += "<path d=\"M 70 98 C 75 104 85 104 90 98\" fill=\"none\" stroke=\"#8A2A2A\" stroke-width=\"3.5\" "
            "stroke-linecap=\"round\"/>";
    body += hairFront + "</g>";
    // Repeats the clip circle's radius so that the stroke covers the cut edge; change both radii
    // together.
    body += "<circle cx=\"80\" cy=\"80\" r=\"66\" fill=\"none\" stroke=\"" + std::string(ringOutline) +
            "\" stroke-width=\"4\"/>";
    body += "<path d=\"M 34 40 C 50 18 110 18 126 40 C 104 30 56 30 34 40 Z\" fill=\"url(#gloss)\"/>";
    return Document(160, 160, defs, body);
}

// Each tooth adds four points: two on its tip at the outer radius, two in the following gap at the
// inner one. With 8 teeth a step is 45 degrees, a tip is 19.8 degrees wide and a gap floor 16.2,
// joined by flanks of 4.5. The full turn is divided by teeth, so it must be above zero.
std::string GearPath(double cx, double cy, double outer, double inner, int teeth) {
    std::string d;
    const double step = 2 * M_PI / teeth;
    for (int i = 0; i < teeth; ++i) {
        double a = i * step;
        // Angles are fractions of a step from the tooth's centre: the gap floor ends at 0.68 and
        // the next tip begins at 1 - 0.22 = 0.78, so both flanks are 0.1 of a step wide.
        double pts[4][2] = {{a - step * 0.22, outer}, {a + step * 0.22, outer}, {a + step * 0.32, inner},
                            {a + step * 0.68, inner}};
        for (int k = 0; k < 4; ++k) {
            double x = cx + pts[k][1] * std::cos(pts[k][0]), y = cy + pts[k][1] * std::sin(pts[k][0]);
            d += (i == 0 && k == 0 ? "M " : " L ") + N(x) + " " + N(y);
        }
    }
    return d + " Z";
}

}  // namespace

std::string Panel() {
    // A violet frame around a cream page. Corners fit in 64 px borders.
    const Hue& v = Palette::Violet;
    // The last two page stops are equal, so the page keeps one tone from 0.3 of its height down,
    // while the frame goes on darkening to the bottom.
    std::string defs = LinearGradient("frame", 0, 0, 0, 1, {{0, v.light}, {0.25, v.base}, {1, v.dark}}) +
                       LinearGradient("page", 0, 0, 0, 1, {{0, "#FFFBF2"}, {0.3, "#FFF3DE"}, {1, "#FFF3DE"}});
    std::string body = "<rect x=\"3\" y=\"3\" width=\"186\" height=\"186\" rx=\"52\" fill=\"url(#frame)\" stroke=\"" +
                       std::string(v.outline) + "\" stroke-width=\"6\"/>";
    body += "<rect x=\"10\" y=\"9\" width=\"172\" height=\"172\" rx=\"46\" fill=\"none\" stroke=\"#FFFFFF\" "
            "stroke-opacity=\"0.35\" stroke-width=\"3\"/>";
    // The page's corner ends at 22 + 34 = 56 across and 24 + 34 = 58 down, inside the 64 px
    // border; a larger radius or inset has little room left.
    body += "<rect x=\"22\" y=\"24\" width=\"148\" height=\"146\" rx=\"34\" fill=\"url(#page)\" stroke=\"" +
            std::string(v.outline) + "\" stroke-width=\"4\"/>";
    return Document(192, 192, defs, body);
}

std::string PanelInner() {
    // A sunken slot for lists and counters inside a panel.
    std::string body = "<rect x=\"3\" y=\"3\" width=\"90\" height=\"90\" rx=\"24\" fill=\"#F1DDB8\" stroke=\"#B48A58\" "
                       "stroke-width=\"4\"/>";
    // The darker line follows only the top edge and its two corners, like a shadow cast by the
    // rim; this is what makes the slot look sunken.
    body += "<path d=\"M 9 28 C 9 14 16 8 28 8 L 68 8 C 80 8 87 14 87 28\" fill=\"none\" stroke=\"#C9A270\" "
            "stroke-width=\"5\" stroke-linecap=\"round\" opacity=\"0.7\"/>";
    return Document(96, 96, "", body);
}

std::string ProgressBar() {
    std::string body = "<rect x=\"3\" y=\"3\" width=\"122\" height=\"50\" rx=\"25\" fill=\"#3A2E74\" stroke=\"#1C1446\" "
                       "stroke-width=\"5\"/>";
    body += "<path d=\"M 22 12 L 106 12\" stroke=\"#1C1446\" stroke-width=\"6\" stroke-linecap=\"round\" "
            "opacity=\"0.6\"/>";
    return Document(128, 56, "", body);
}

// Uses the same box and the same rectangle as ProgressBar, so the two line up when drawn at the
// same size; a change to one outline needs the other changed as well.
std::string ProgressFill() {
    std::string defs = LinearGradient("fill", 0, 0, 0, 1, {{0, "#D8FF8A"}, {0.5, "#7ED83A"}, {1, "#3E9E1E"}}) + Gloss();
    std::string body = "<rect x=\"3\" y=\"3\" width=\"122\" height=\"50\" rx=\"25\" fill=\"url(#fill)\" stroke=\"#1E5A10\" "
                       "stroke-width=\"4\"/>";
    body += "<rect x=\"14\" y=\"9\" width=\"100\" height=\"12\" rx=\"6\" fill=\"url(#gloss)\"/>";
    return Document(128, 56, defs, body);
}

// The buttons differ in hue alone; a change of shape belongs in Button and then reaches all six.
std::string ButtonGreen() { return Button(Palette::Green); }
std::string ButtonBlue() { return Button(Palette::Blue); }
std::string ButtonOrange() { return Button(Palette::Orange); }
std::string ButtonRed() { return Button(Palette::Red); }
std::string ButtonPurple() { return Button(Palette::Purple); }
std::string ButtonGrey() { return Button(Palette::Grey); }

std::string Knob() {
    // The round handle of a switch.
    std::string defs = RadialGradient("knob", 0.45, 0.35, 0.65, {{0, "#FFFFFF"}, {0.7, "#F4F0FA"}, {1, "#CFC6E0"}});
    std::string body = "<circle cx=\"48\" cy=\"52\" r=\"42\" fill=\"#3C1878\" fill-opacity=\"0.35\"/>";
    body += "<circle cx=\"48\" cy=\"48\" r=\"42\" fill=\"url(#knob)\" stroke=\"#6A5A8A\" stroke-width=\"4\"/>";
    return Document(96, 96, defs, body);
}

// The mark spans 33 to 63, centred on the badge's middle of 48. Its ends, round caps included,
// stay about 30 units from the centre, inside the disc's 43.
std::string Close() {
    return RoundBadge(Palette::Red, 96,
                      OutlinedStroke("M 33 33 L 63 63 M 63 33 L 33 63", Palette::Red.outline, "#FFFFFF", 11, 3.5));
}

std::string Coin() {
    const Hue& g = Palette::Gold;
    std::string defs = BodyGradient("body", g) + Gloss();
    std::string body = "<circle cx=\"48\" cy=\"51\" r=\"43\" fill=\"" + std::string(g.outline) + "\" opacity=\"0.5\"/>";
    body += "<circle cx=\"48\" cy=\"48\" r=\"42\" fill=\"url(#body)\" stroke=\"" + std::string(g.outline) +
            "\" stroke-width=\"5\"/>";
    body += "<circle cx=\"48\" cy=\"48\" r=\"31\" fill=\"none\" stroke=\"#C07A00\" stroke-width=\"4\"/>";
    // The star's centre is two units below the coin's: its points span y 30 to about 66.2, which
    // puts the middle of what is seen at 48.
    body += "<path d=\"" + StarPath(48, 50, 20, 9) + "\" fill=\"#FFF6A8\" stroke=\"#B06A00\" stroke-width=\"3.5\" "
            "stroke-linejoin=\"round\"/>";
    // The rotation names the ellipse's own centre as pivot; without it the ellipse would turn
    // about the document's origin and leave its place.
    body += "<ellipse cx=\"40\" cy=\"24\" rx=\"22\" ry=\"10\" fill=\"url(#gloss)\" transform=\"rotate(-20 40 24)\"/>";
    return Document(96, 96, defs, body);
}

// The offerwall currency: a violet coin with a cut gem, told apart from the game's gold coin.
std::string OfferwallPoints() {
    // The discs and the gloss have the same measures as those of Coin, so the two currencies match
    // in size.
    const Hue& v = Palette::Purple;
    std::string defs = BodyGradient("body", v) + Gloss();
    std::string body = "<circle cx=\"48\" cy=\"51\" r=\"43\" fill=\"" + std::string(v.outline) + "\" opacity=\"0.5\"/>";
    body += "<circle cx=\"48\" cy=\"48\" r=\"42\" fill=\"url(#body)\" stroke=\"" + std::string(v.outline) +
            "\" stroke-width=\"5\"/>";
    body += "<path d=\"M 48 22 L 71 44 L 48 75 L 25 44 Z\" fill=\"#F4E8FF\" stroke=\"" + std::string(v.dark) +
            "\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>";
    // Facet lines over the filled gem: one across at y 44, its widest point, and two from the top
    // corner through that line to the bottom corner. They carry no fill, so the gem's own colour
    // shows through.
    body += "<path d=\"M 25 44 L 71 44 M 48 22 L 38 44 L 48 75 L 58 44 Z\" fill=\"none\" stroke=\"" +
            std::string(v.base) + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>";
    body += "<ellipse cx=\"40\" cy=\"24\" rx=\"22\" ry=\"10\" fill=\"url(#gloss)\" transform=\"rotate(-20 40 24)\"/>";
    return Document(96, 96, defs, body);
}

std::string CoinPile() {
    // Three stacks of coins seen from the side, with two loose coins in front.
    const Hue& g = Palette::Gold;
    // The edge gradient runs left to right with its light band at 0.3, so the side of a coin looks
    // round. Gradient positions are relative to each shape's box, so every coin gets the whole
    // range.
    std::string defs = LinearGradient("edge", 0, 0, 1, 0, {{0, g.dark}, {0.3, g.light}, {0.6, g.base}, {1, g.dark}}) +
                       RadialGradient("face", 0.4, 0.35, 0.7, {{0, g.light}, {1, g.base}}) + Gloss();
    std::string body = "<ellipse cx=\"100\" cy=\"150\" rx=\"88\" ry=\"9\" fill=\"#1E2140\" opacity=\"0.25\"/>";
    // One coin from the side: a wall ten units high whose lower edge is half of a 34 by 11
    // ellipse, then the top face with the same radii. The face must follow the wall to hide its
    // flat upper edge. cy is the centre of the top face, so the coin reaches 21 units below it.
    auto coinSide = [&](double cx, double cy) {
        return "<path d=\"M " + N(cx - 34) + " " + N(cy) + " L " + N(cx - 34) + " " + N(cy + 10) + " A 34 11 0 0 0 " +
               N(cx + 34) + " " + N(cy + 10) + " L " + N(cx + 34) + " " + N(cy) + " Z\" fill=\"url(#edge)\" stroke=\"" +
               g.outline + "\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>" +
               "<ellipse cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"34\" ry=\"11\" fill=\"url(#face)\" stroke=\"" +
               g.outline + "\" stroke-width=\"3.5\"/>";
    };
    struct Stack {
        double x, bottom;
        int coins;
    };
    // The middle stack comes last because it overlaps both neighbours: it covers x 66 to 134, they
    // cover 24 to 92 and 108 to 176.
    const Stack stacks[] = {{58, 118, 5}, {142, 120, 4}, {100, 130, 7}};
    // Coins go on from the bottom up, each hiding part of the one below. The top face of the tall
    // stack ends up at 130 - 6 * 12 = 58.
    for (const Stack& s : stacks)
        for (int i = 0; i < s.coins; ++i) body += coinSide(s.x, s.bottom - i * 12);
    // Loose coins facing the player.
    auto face = [&](double cx, double cy, double r) {
        return "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\" fill=\"url(#face)\" stroke=\"" +
               g.outline + "\" stroke-width=\"4\"/>" + "<path d=\"" + StarPath(cx, cy + 1, r * 0.5, r * 0.22) +
               "\" fill=\"#FFF6A8\" stroke=\"#B06A00\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>";
    };
    body += face(34, 132, 22) + face(170, 136, 20);
    // Placed by hand on the upper half of the tallest stack's top face, centred at y 58; another
    // coin count or base for that stack means moving this too.
    body += "<ellipse cx=\"100\" cy=\"52\" rx=\"22\" ry=\"5\" fill=\"url(#gloss)\"/>";
    return Document(200, 160, defs, body);
}

std::string Heart() {
    const Hue& r = Palette::Red;
    // Size 84 makes the heart about that wide, roughly x 6 to 90. Its lower tip lies at 50 + 0.84
    // * 40 = 83.6, leaving room for the shadow four units lower.
    std::string d = HeartPath(48, 50, 84);
    std::string defs = BodyGradient("body", r) + Gloss();
    std::string body = "<path d=\"" + d + "\" transform=\"translate(0 4)\" fill=\"" + r.outline + "\" opacity=\"0.45\"/>";
    body += "<path d=\"" + d + "\" fill=\"url(#body)\" stroke=\"" + r.outline + "\" stroke-width=\"5\" "
            "stroke-linejoin=\"round\"/>";
    body += "<ellipse cx=\"32\" cy=\"30\" rx=\"12\" ry=\"7\" fill=\"url(#gloss)\" transform=\"rotate(-35 32 30)\"/>";
    return Document(96, 96, defs, body);
}

std::string StarOn() { return StarShape(Palette::Gold, true); }

std::string StarOff() {
    // A muted hue kept local, since the palette has none like it; with lit false it gives a dull
    // star of exactly the outline StarOn has.
    constexpr Hue kSlot{"#A9AFCF", "#7D84AC", "#5A6088", "#2E3358"};
    return StarShape(kSlot, false);
}

std::string Tick() {
    return Document(96, 96, "",
                    OutlinedStroke("M 18 50 L 40 72 L 80 24", Palette::Green.outline, Palette::Green.base, 14, 4) +
                        "<path d=\"M 22 48 L 40 64\" stroke=\"#FFFFFF\" stroke-opacity=\"0.5\" stroke-width=\"4\" "
                        "stroke-linecap=\"round\"/>");
}

std::string Cross() {
    // With its outline the stroke is 22 wide, so the round ends stay 13 units clear of the box's
    // edges.
    return Document(96, 96, "",
                    OutlinedStroke("M 24 24 L 72 72 M 72 24 L 24 72", Palette::Red.outline, Palette::Red.base, 14, 4));
}

std::string Hint() {
    // A light bulb with rays.
    std::string defs = RadialGradient("glass", 0.4, 0.35, 0.7, {{0, "#FFFFFF"}, {0.4, "#FFF6A8"}, {1, "#FFC21A"}}) +
                       LinearGradient("base", 0, 0, 1, 0, {{0, "#6C7482"}, {0.4, "#E4E8EF"}, {1, "#6C7482"}});
    std::string body;
    // Seven rays fan over the upper half, from -180 to 0 degrees in steps of 30; negative angles
    // point up because y grows downward. The first runs from (14, 54) to (3, 54).
    for (int i = 0; i < 7; ++i) {
        double a = (-180 + i * 30) * M_PI / 180;
        double x1 = 64 + 50 * std::cos(a), y1 = 54 + 50 * std::sin(a);
        double x2 = 64 + 61 * std::cos(a), y2 = 54 + 61 * std::sin(a);
        body += "<path d=\"M " + N(x1) + " " + N(y1) + " L " + N(x2) + " " + N(y2) + "\" stroke=\"#FFC21A\" "
                "stroke-width=\"6\" stroke-linecap=\"round\"/>";
    }
    // The glass narrows to x 44 to 84 at y 86, exactly the width and top of the metal base drawn
    // later, so keep these numbers in step.
    body += "<path d=\"M 64 14 C 40 14 26 32 26 52 C 26 68 36 76 44 86 L 84 86 C 92 76 102 68 102 52 C 102 32 88 14 "
            "64 14 Z\" fill=\"url(#glass)\" stroke=\"#7A4600\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 52 84 L 56 60 L 64 68 L 72 60 L 76 84\" fill=\"none\" stroke=\"#D88A00\" stroke-width=\"3.5\" "
            "stroke-linejoin=\"round\"/>";
    body += "<rect x=\"44\" y=\"86\" width=\"40\" height=\"24\" rx=\"6\" fill=\"url(#base)\" stroke=\"#343A46\" "
            "stroke-width=\"4\"/>";
    body += "<path d=\"M 46 94 L 82 94 M 46 102 L 82 102\" stroke=\"#343A46\" stroke-width=\"3\"/>";
    body += "<path d=\"M 56 110 L 72 110 L 68 118 L 60 118 Z\" fill=\"#343A46\"/>";
    body += "<ellipse cx=\"50\" cy=\"34\" rx=\"10\" ry=\"6\" fill=\"#FFFFFF\" opacity=\"0.85\" "
            "transform=\"rotate(-40 50 34)\"/>";
    return Document(128, 128, defs, body);
}

std::string Freeze() {
    // A snowflake on an ice-blue badge: the time freeze.
    std::string flake;
    std::string arms;
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 - M_PI / 2;
        // Turns a distance from the centre and an angle off the arm into a point. The first arm
        // points up, so P(40, 0) is (64, 24), its tip, and P(32, 0.32) is (74.07, 33.62), the end
        // of its right twig.
        auto P = [&](double r, double da) {
            return N(64 + r * std::cos(a + da)) + " " + N(64 + r * std::sin(a + da));
        };
        // All arms are gathered in one path before stroking. Stroked one by one, each later arm
        // would lay its dark outline over the light centre of the earlier ones.
        arms += "M 64 64 L " + P(40, 0) + " M " + P(24, 0) + " L " + P(32, 0.32) + " M " + P(24, 0) + " L " +
                P(32, -0.32) + " ";
    }
    flake = OutlinedStroke(arms, "#1F58C8", "#FFFFFF", 7, 3);
    return RoundBadge(Palette::Ice, 128, flake + "<circle cx=\"64\" cy=\"64\" r=\"7\" fill=\"#FFFFFF\" stroke=\"#1F58C8\" "
                                                 "stroke-width=\"3\"/>");
}

std::string SkipTicket() {
    // A ticket with notched sides and a skip arrow.
    const Hue& o = Palette::Orange;
    std::string defs = BodyGradient("body", o) + Gloss();
    // Runs clockwise from the top left. The curves at x 152 and x 8 bend inward between y 42 and
    // 70, about nine units deep, and form the notches. Shadow and body share the string, so they
    // keep the same outline.
    std::string shape =
        "M 14 10 L 146 10 C 150 10 152 12 152 16 L 152 42 C 140 44 140 68 152 70 L 152 96 C 152 100 150 102 146 102 "
        "L 14 102 C 10 102 8 100 8 96 L 8 70 C 20 68 20 44 8 42 L 8 16 C 8 12 10 10 14 10 Z";
    std::string body = "<path d=\"" + shape + "\" transform=\"translate(0 4)\" fill=\"" + o.outline + "\" opacity=\"0.45\"/>";
    body += "<path d=\"" + shape + "\" fill=\"url(#body)\" stroke=\"" + o.outline + "\" stroke-width=\"5\" "
            "stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 42 20 L 42 92\" stroke=\"" + std::string(o.outline) + "\" stroke-width=\"3\" "
            "stroke-dasharray=\"7 6\"/>";
    body += "<path d=\"M 64 36 L 86 56 L 64 76 Z M 90 36 L 112 56 L 90 76 Z\" fill=\"#FFFFFF\" stroke=\"" +
            std::string(o.outline) + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 18 16 L 142 16 C 146 16 146 20 146 24 C 110 30 50 30 14 24 C 14 20 14 16 18 16 Z\" "
            "fill=\"url(#gloss)\"/>";
    return Document(160, 112, defs, body);
}

std::string Settings() {
    const Hue& g = Palette::Grey;
    // Radius 56 round 64 leaves eight units to each edge, enough for half the stroke and for the
    // shadow's four units.
    std::string gear = GearPath(64, 64, 56, 42, 8);
    std::string defs = BodyGradient("body", g) + Gloss();
    std::string body = "<path d=\"" + gear + "\" transform=\"translate(0 4)\" fill=\"" + g.outline + "\" opacity=\"0.45\"/>";
    body += "<path d=\"" + gear + "\" fill=\"url(#body)\" stroke=\"" + g.outline + "\" stroke-width=\"5\" "
            "stroke-linejoin=\"round\"/>";
    // The hub is an opaque dark disc rather than a hole, so what lies behind the icon does not
    // show through.
    body += "<circle cx=\"64\" cy=\"64\" r=\"18\" fill=\"#5A6070\" stroke=\"" + std::string(g.outline) +
            "\" stroke-width=\"5\"/>";
    body += "<ellipse cx=\"64\" cy=\"34\" rx=\"26\" ry=\"10\" fill=\"url(#gloss)\"/>";
    return Document(128, 128, defs, body);
}

std::string Shop() {
    // A shopping bag with a star.
    const Hue& p = Palette::Red;
    std::string defs = BodyGradient("body", p) + Gloss();
    std::string bag = "M 22 44 L 106 44 L 114 114 C 114 118 112 120 108 120 L 20 120 C 16 120 14 118 14 114 Z";
    // The handle is drawn before the bag, so its lower ends, from y 44 to 54, vanish behind the
    // bag and it seems to come out from inside. The two dots drawn later mark where it is
    // fastened.
    std::string body = OutlinedStroke("M 42 54 L 42 36 C 42 10 86 10 86 36 L 86 54", p.outline, "#FFD8CC", 7, 3);
    body += "<path d=\"" + bag + "\" fill=\"url(#body)\" stroke=\"" + p.outline + "\" stroke-width=\"5\" "
            "stroke-linejoin=\"round\"/>";
    body += "<circle cx=\"42\" cy=\"56\" r=\"5\" fill=\"" + std::string(p.outline) + "\"/><circle cx=\"86\" cy=\"56\" "
            "r=\"5\" fill=\"" + std::string(p.outline) + "\"/>";
    body += "<path d=\"" + StarPath(64, 88, 20, 9) + "\" fill=\"#FFD526\" stroke=\"#7E5200\" stroke-width=\"3.5\" "
            "stroke-linejoin=\"round\"/>";
    body += "<path d=\"M 26 50 L 102 50 L 103 60 C 70 56 50 56 25 60 Z\" fill=\"url(#gloss)\"/>";
    return Document(128, 128, defs, body);
}

std::string Lock() {
    const Hue& g = Palette::Gold;
    std::string defs = BodyGradient("body", g) + Gloss();
    // The shackle goes first and its legs end at y 46, four units below the top of the body, which
    // therefore covers their round caps.
    std::string body = OutlinedStroke("M 30 46 L 30 32 C 30 8 66 8 66 32 L 66 46", "#343A46", "#C9CED6", 9, 3.5);
    body += "<rect x=\"14\" y=\"42\" width=\"68\" height=\"50\" rx=\"12\" fill=\"url(#body)\" stroke=\"" +
            std::string(g.outline) + "\" stroke-width=\"5\"/>";
    body += "<path d=\"M 48 58 C 42 58 40 66 45 69 L 43 80 L 53 80 L 51 69 C 56 66 54 58 48 58 Z\" fill=\"" +
            std::string(g.outline) + "\"/>";
    body += "<rect x=\"20\" y=\"47\" width=\"56\" height=\"10\" rx=\"5\" fill=\"url(#gloss)\"/>";
    return Document(96, 96, defs, body);
}

std::string LevelButtonCurrent() { return MapButton(Palette::Gold, true); }
std::string LevelButtonPlayed() { return MapButton(Palette::Blue, false); }
std::string LevelButtonLocked() {
    constexpr Hue kLocked{"#D5D9E2", "#A9AFBD", "#7D8494", "#454B5A"};
    // The padlock is written in the same 96-unit space as Lock and placed by its group: a point is
    // halved, then moved by (104, 100), so the padlock's body covers x 111 to 145 and y 121 to
    // 146. Stroke widths are halved as well.
    std::string button = MapButton(kLocked, false);
    // A small padlock on the lower right of the rim.
    const std::string lock =
        "<g transform=\"translate(104 100) scale(0.5)\">" +
        OutlinedStroke("M 30 46 L 30 32 C 30 8 66 8 66 32 L 66 46", "#343A46", "#C9CED6", 9, 3.5) +
        "<rect x=\"14\" y=\"42\" width=\"68\" height=\"50\" rx=\"12\" fill=\"#FFC21A\" stroke=\"#7A4600\" "
        "stroke-width=\"6\"/><circle cx=\"48\" cy=\"64\" r=\"7\" fill=\"#7A4600\"/></g>";
    // Document ends with the closing svg tag, six characters, and nothing after it. They are cut
    // off, the padlock is added so that it is painted over the whole button, and the tag is
    // written again. Anything Document appended after that tag, even a newline, would break this.
    return button.substr(0, button.size() - 6) + lock + "</svg>";
}

std::string AvatarGirl() {
    // Passed as the back layer, so the shoulders and face cover its middle and only the sides
    // show.
    std::string back = "<path d=\"M 40 82 C 30 120 34 140 46 150 L 114 150 C 126 140 130 120 120 82 Z\" fill=\"#8A4A24\" "
                       "stroke=\"#4A2410\" stroke-width=\"3.5\"/>";
    // The fringe runs from x 46 to 114, two units past the face on each side. The bobble and the
    // highlight follow in the same string and so lie over the hair.
    std::string front = "<path d=\"M 46 72 C 44 44 60 36 80 36 C 100 36 116 44 114 72 C 104 62 92 56 78 58 C 66 60 54 "
                        "64 46 72 Z\" fill=\"#9A5428\" stroke=\"#4A2410\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>"
                        "<circle cx=\"108\" cy=\"48\" r=\"9\" fill=\"#F0453E\" stroke=\"#6C0E16\" stroke-width=\"3\"/>"
                        "<path d=\"M 56 48 C 64 42 72 40 82 40\" stroke=\"#C07840\" stroke-width=\"4\" "
                        "stroke-linecap=\"round\" fill=\"none\"/>";
    return Avatar("#FF7FB0", "#8E1E4E", "#FFC1DA", back, front);
}

std::string AvatarBoy() {
    std::string front = "<path d=\"M 46 74 C 40 50 54 34 80 34 C 104 34 120 48 114 74 C 112 64 106 58 100 56 L 96 62 L "
                        "90 54 L 82 62 L 76 54 L 68 62 L 64 56 C 56 58 48 64 46 74 Z\" fill=\"#3A2A20\" "
                        "stroke=\"#1A120C\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>"
                        "<path d=\"M 60 44 C 68 38 80 38 90 40\" stroke=\"#6A5040\" stroke-width=\"4\" "
                        "stroke-linecap=\"round\" fill=\"none\"/>";
    // The first colour serves twice in Avatar, for the ring and for the clothes, and the second
    // outlines both. The back layer is empty because this hair has nothing behind the head.
    return Avatar("#4FA8FF", "#12307A", "#BFE3FF", "", front);
}

std::string Home() {
    // A little house with a red roof.
    const Hue& r = Palette::Red;
    std::string defs = BodyGradient("roof", r) + LinearGradient("wall", 0, 0, 0, 1, {{0, "#FFFBF2"}, {1, "#F2D6A8"}});
    std::string body = "<path d=\"M 30 64 L 30 112 L 98 112 L 98 64 Z\" fill=\"url(#wall)\" stroke=\"#7E4E2A\" "
                       "stroke-width=\"5\" stroke-linejoin=\"round\"/>";
    body += "<rect x=\"54\" y=\"80\" width=\"22\" height=\"32\" rx=\"4\" fill=\"#8A5A30\" stroke=\"#5A3418\" "
            "stroke-width=\"4\"/>";
    // Comes after the wall so that the eaves, which reach y 74, cover the wall's upper corners at
    // y 64.
    body += "<path d=\"M 14 68 L 64 22 L 114 68 L 100 74 L 64 42 L 28 74 Z\" fill=\"url(#roof)\" stroke=\"" +
            std::string(r.outline) + "\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
    body += "<rect x=\"84\" y=\"26\" width=\"14\" height=\"26\" fill=\"#B41F28\" stroke=\"" +
            std::string(r.outline) + "\" stroke-width=\"4\"/>";
    return Document(128, 128, defs, body);
}

std::string Worlds() {
    // A globe with green lands: the world chooser.
    std::string defs = RadialGradient("sea", 0.4, 0.35, 0.7, {{0, "#A8D6FF"}, {0.6, "#3F8FF5"}, {1, "#1F58C8"}});
    std::string body = "<circle cx=\"64\" cy=\"68\" r=\"52\" fill=\"#12307A\" fill-opacity=\"0.4\"/>";
    body += "<circle cx=\"64\" cy=\"64\" r=\"52\" fill=\"url(#sea)\" stroke=\"#12307A\" stroke-width=\"5\"/>";
    // Three closed outlines in one path share one fill and stroke. Nothing clips them to the
    // globe, so their points must stay inside its radius of 52 round (64, 64).
    body += "<path d=\"M 30 40 C 40 30 58 28 62 40 C 66 50 52 54 54 64 C 56 74 44 82 36 74 C 28 66 22 50 30 40 Z M 74 "
            "28 C 88 30 104 44 106 58 C 96 56 90 62 84 58 C 76 54 70 42 74 28 Z M 70 78 C 82 72 98 76 100 86 C 94 102 "
            "78 110 70 104 C 64 98 62 84 70 78 Z\" fill=\"#45C237\" stroke=\"#12521A\" stroke-width=\"4\" "
            "stroke-linejoin=\"round\"/>";
    body += "<ellipse cx=\"48\" cy=\"34\" rx=\"18\" ry=\"8\" fill=\"#FFFFFF\" opacity=\"0.6\" "
            "transform=\"rotate(-30 48 34)\"/>";
    return Document(128, 128, defs, body);
}

std::string Missions() {
    // A clipboard with ticked lines: the daily missions.
    std::string defs = LinearGradient("paper", 0, 0, 0, 1, {{0, "#FFFFFF"}, {1, "#F2E8D6"}}) +
                       BodyGradient("board", Palette::Orange);
    std::string body = "<rect x=\"20\" y=\"18\" width=\"88\" height=\"102\" rx=\"12\" fill=\"url(#board)\" "
                       "stroke=\"#7E3606\" stroke-width=\"5\"/>";
    body += "<rect x=\"30\" y=\"30\" width=\"68\" height=\"80\" rx=\"6\" fill=\"url(#paper)\"/>";
    // Drawn after the board so that the clip straddles its top edge: it spans y 10 to 28, the
    // board starts at 18 and the paper at 30.
    body += "<rect x=\"46\" y=\"10\" width=\"36\" height=\"18\" rx=\"6\" fill=\"#A4ABB8\" stroke=\"#343A46\" "
            "stroke-width=\"4\"/>";
    for (int i = 0; i < 3; ++i) {
        // Rows fall at y 48, 70 and 92. The paper ends at 110, so a fourth row at 114 would need a
        // smaller step.
        const double y = 48 + i * 22;
        body += "<path d=\"M 36 " + N(y) + " l 6 6 l 10 -12\" fill=\"none\" stroke=\"#228A22\" stroke-width=\"5\" "
                "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
        body += "<rect x=\"58\" y=\"" + N(y - 3) + "\" width=\"32\" height=\"7\" rx=\"3\" fill=\"#B48A58\"/>";
    }
    return Document(128, 128, defs, body);
}

std::string Bell() {
    // A golden bell: the notifications.
    const Hue& g = Palette::Gold;
    std::string defs = BodyGradient("body", g) + Gloss();
    // Mirrored about x 64, so an edit on one side needs its twin on the other.
    std::string shape = "M 64 18 C 40 18 32 40 32 60 L 32 82 L 20 98 L 108 98 L 96 82 L 96 60 C 96 40 88 18 64 18 Z";
    std::string body = "<path d=\"" + shape + "\" transform=\"translate(0 4)\" fill=\"" + g.outline +
                       "\" opacity=\"0.45\"/>";
    body += "<path d=\"" + shape + "\" fill=\"url(#body)\" stroke=\"" + g.outline +
            "\" stroke-width=\"5\" stroke-linejoin=\"round\"/>";
    // Drawn after the bell, so the clapper lies in front of the rim at y 98. It and the knob reuse
    // the body gradient, which is stretched over each shape's own box and so shades them from top
    // to bottom.
    body += "<circle cx=\"64\" cy=\"106\" r=\"11\" fill=\"url(#body)\" stroke=\"" + std::string(g.outline) +
            "\" stroke-width=\"5\"/>";
    body += "<circle cx=\"64\" cy=\"14\" r=\"7\" fill=\"url(#body)\" stroke=\"" + std::string(g.outline) +
            "\" stroke-width=\"4\"/>";
    body += "<ellipse cx=\"52\" cy=\"44\" rx=\"9\" ry=\"16\" fill=\"#FFFFFF\" opacity=\"0.55\" "
            "transform=\"rotate(20 52 44)\"/>";
    return Document(128, 128, defs, body);
}

std::string Pointer() {
    // A pointing hand, its finger up.
    std::string hand = "M 52 16 C 60 16 64 22 64 30 L 64 62 C 72 58 84 60 86 68 C 94 66 104 70 104 78 C 112 78 118 "
                       "84 118 94 L 118 116 C 118 136 104 150 84 150 L 68 150 C 54 150 46 144 38 132 L 20 104 C 16 96 "
                       "20 88 28 88 C 34 88 38 92 42 98 L 40 30 C 40 22 44 16 52 16 Z";
    // The fingertip lies at (52, 16), left of the box's middle at 68, so centring the picture on a
    // target does not put the finger on it.
    std::string body = "<path d=\"" + hand + "\" transform=\"translate(0 5)\" fill=\"#3C1878\" opacity=\"0.35\"/>";
    body += "<path d=\"" + hand + "\" fill=\"#FFE0C4\" stroke=\"#8A4A2A\" stroke-width=\"6\" stroke-linejoin=\"round\"/>";
    // Each crease starts on a corner of the outline where two fingers meet, at (64, 62), (86, 68)
    // and (104, 78); move them together with the hand's path.
    body += "<path d=\"M 64 62 L 64 84 M 86 68 L 86 88 M 104 78 L 104 96\" stroke=\"#8A4A2A\" stroke-width=\"5\" "
            "stroke-linecap=\"round\"/>";
    return Document(136, 160, "", body);
}

}  // namespace Game::Art::Documents
