#pragma once
// What makes a generated level fit for the pack, beyond the game's own reader: the board fits the
// level display, every goal can be met (the board holds the ice, stones and balls the goals ask
// for, with at most a fifth more, so the last stray one is not the whole level; goal colours are in
// play, items can reach the bottom, every stone can be reached by a pop), and the star scores rise. Also names the features a level shows, for the report and
// for the order in which the pack introduces them.
#include <cstdint>
#include <string>

#include "game/puzzle/Level.h"
#include "platform/engine/Result.h"

namespace LevelTool {

using Ostrevan::Game::Common::Level;

// Boards the display lays out on both profiles (the camera fits the columns, so rows are bounded
// by the columns too).
inline constexpr int kMinColumns = 7;
inline constexpr int kMaxColumns = 9;
inline constexpr int kMinRows = 7;
inline constexpr int kMaxRows = 10;

struct BoardCounts {
    int cells = 0;
    int empties = 0;
    int ice = 0;
    int stones = 0;
    int stones2 = 0;
    int balls = 0;
    int items = 0;
    int specials = 0;
};

BoardCounts CountBoard(const Level& level);

// How many of a kind of obstacle a board may hold beyond what the goals ask: none of up to four,
// then a fifth.
inline int ObstacleSlack(int onBoard) { return onBoard >= 5 ? onBoard / 5 : 0; }

// A cell new pieces always reach: it is on the board, not Empty, not a stone, and no stone stands
// above it in its column (refill stops at a stone; Empty cells are passed by).
bool IsFedCell(const Level& level, int x, int y);
// Every stone has a fed cell beside it or above it, so a pop can always reach it.
bool StonesReachable(const Level& level);

// The features a level shows, as bits of Feature.
uint32_t FeaturesOf(const Level& level);

// The pack's rules for one level; the error names the level and the rule broken.
Engine::Result<void> CheckLevel(const Level& level, int number);

}  // namespace LevelTool
