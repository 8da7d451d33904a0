#pragma once
// Pieces of scenery the full-screen pictures share: the backdrops and the map's pages. Each
// returns SVG elements in the picture's own coordinates (phone pixels).
#include <cstdint>
#include <string>

namespace Game::Art::Documents::Scenery {

// A soft white cloud of overlapping ellipses centred at (x, y), s its scale.
std::string Cloud(double x, double y, double s, double opacity = 0.9);
// A bramble bush: a mound of leaves with berries, its base at (x, y).
std::string Bush(double x, double y, double s, const char* leaf, const char* shade, const char* berry, uint32_t seed);
// A round-crowned tree standing at (x, y).
std::string Tree(double x, double y, double s, const char* crown, const char* trunk);
// A fir of three tiers standing at (x, y), with snow on its tiers when `snow` is given.
std::string Pine(double x, double y, double s, const char* fill, const char* snow);

}  // namespace Game::Art::Documents::Scenery
