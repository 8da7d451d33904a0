#pragma once
// The geometry of a level map page, shared by its scenery (the path is part of the pictures) and
// by the page's template (the level buttons sit on the path). Canvas units, on a page 1440 wide
// whose x = 0 is its middle and y = 0 its bottom edge.
//
// The path winds up the page as a sine wave that repeats every kTileHeight, eight levels a turn,
// so the same scenery tile stacked up the page carries the whole path; level i (1 to 100) sits on
// it at y = kFirstLevelY + (i - 1) kLevelStep.
#include <cmath>
#include <numbers>

namespace Game::Art::MapPage {

inline constexpr double kTileWidth = 1440, kTileHeight = 1920;
inline constexpr double kLevelStep = 240;
inline constexpr double kFirstLevelY = 300;
inline constexpr double kPathAmplitude = 270;
inline constexpr int kLevels = 100;
// Room above the last level, so that it can come to the middle of the view.
inline constexpr double kTopRoom = 1000;
inline constexpr int kTiles =
    static_cast<int>((kFirstLevelY + (kLevels - 1) * kLevelStep + kTopRoom + kTileHeight - 1) / kTileHeight);
inline constexpr double kPageHeight = kTiles * kTileHeight;

// The path's x at height y on the page (from the page's middle).
inline double PathX(double y) {
    return kPathAmplitude * std::sin(2 * std::numbers::pi * (y - kFirstLevelY) / kTileHeight);
}
// Where level `index` of the page (0 to 99) sits.
inline double LevelY(int index) { return kFirstLevelY + index * kLevelStep; }
inline double LevelX(int index) { return PathX(LevelY(index)); }

}  // namespace Game::Art::MapPage
