// Particle pictures: white and soft-edged so that each effect's colours tint them.
#include <string>

#include "game/content/art/ArtDocuments.h"
#include "game/content/art/SvgKit.h"

namespace Game::Art::Documents {

// Builds four small SVG pictures as strings, each on a 64 by 64 canvas. Every function pairs
// gradient definitions with shapes that name them by id through url(#...), and Document joins the
// two, so an id must match on both sides. Nothing is shared or kept between calls.
std::string ParticleDot() {
    return Document(64, 64,
                    RadialGradient("dot", 0.5, 0.5, 0.5,
                                   {{0, "#FFFFFF"}, {0.35, "#FFFFFF", 0.8}, {0.7, "#FFFFFF", 0.25}, {1, "#FFFFFF", 0}}),
                    "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"url(#dot)\"/>");
}

std::string ParticleShard() {
    // A broken corner of a piece: lit face, shaded face and a light outline.
    std::string defs = LinearGradient("face", 0, 0, 1, 1, {{0, "#FFFFFF"}, {1, "#D6D6D6"}});
    // The two facets meet at 34 32 inside the outline and are painted over it, leaving the
    // gradient face visible to their left and right.
    return Document(64, 64, defs,
                    "<path d=\"M 8 40 L 30 6 L 58 26 L 40 58 Z\" fill=\"url(#face)\" stroke=\"#B8B8B8\" "
                    "stroke-width=\"3\" stroke-linejoin=\"round\"/>"
                    "<path d=\"M 30 6 L 58 26 L 34 32 Z\" fill=\"#FFFFFF\"/>"
                    "<path d=\"M 34 32 L 40 58 L 8 40 Z\" fill=\"#C8C8C8\" opacity=\"0.6\"/>");
}

std::string ParticleStar() {
    std::string defs = RadialGradient("halo", 0.5, 0.5, 0.5, {{0, "#FFFFFF", 0.7}, {1, "#FFFFFF", 0}});
    // The halo comes first so the star covers its bright middle; centred at 33 with radius 31, it
    // ends exactly on the bottom edge, 64.
    return Document(64, 64, defs,
                    "<circle cx=\"32\" cy=\"33\" r=\"31\" fill=\"url(#halo)\"/>"
                    "<path d=\"" + StarPath(32, 34, 26, 11) + "\" fill=\"#FFFFFF\" stroke=\"#E2E2E2\" "
                    "stroke-width=\"2\" stroke-linejoin=\"round\"/>");
}

std::string ParticleSpark() {
    std::string defs = RadialGradient("core", 0.5, 0.5, 0.5, {{0, "#FFFFFF"}, {0.3, "#FFFFFF", 0.6}, {1, "#FFFFFF", 0}});
    return Document(64, 64, defs,
                    "<circle cx=\"32\" cy=\"32\" r=\"20\" fill=\"url(#core)\"/>"
                    "<path d=\"M 32 1 L 36 28 L 63 32 L 36 36 L 32 63 L 28 36 L 1 32 L 28 28 Z\" fill=\"#FFFFFF\"/>");
}

}  // namespace Game::Art::Documents
