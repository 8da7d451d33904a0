#pragma once
// The world's sorting layers, bottom to top: the level's backdrop picture, then the board (its
// background tiles, pieces, ice and effects, ordered within the layer by the board's sorting
// orders).
namespace Ostrevan::Game::Common {

inline constexpr const char* kBackdropLayer = "Backdrop";
inline constexpr const char* kGameLayer = "Game";

// Defines both layers (again, at the same orders, when they exist).
void DefineSortingLayers();

}  // namespace Ostrevan::Game::Common
