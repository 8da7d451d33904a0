#pragma once
// The kinds of things that lie on a board: pieces, the colours a level uses, what covers a cell,
// the special blocks and the kind of limit. Level files, the game configuration, the shop and the
// booster popups name them by member name; BoosterType also numbers the booster stock keys
// "Data_Boosters_0" to "Data_Boosters_3".
#include <cstdint>

#include "platform/data/EnumNames.h"

namespace Ostrevan::Game::Common {

// Block1 to Block6 are the six colours of ordinary blocks (a value below 6 is a colour block).
// RandomBlock exists only in level files: the board build draws its colour from the level's
// availableColors. Empty is a gap in the board's shape; Ball falls like a block; Stone and Stone2
// never fall and stop falling and refill below them; a Collectable is collected at the bottom.
enum class BlockType : int32_t {
    Block1 = 0,
    Block2 = 1,
    Block3 = 2,
    Block4 = 3,
    Block5 = 4,
    Block6 = 5,
    RandomBlock = 6,
    Empty = 7,
    Ball = 8,
    Stone = 9,
    Stone2 = 10,
    Collectable = 11,
};
JSON_ENUM(BlockType, Block1, Block2, Block3, Block4, Block5, Block6, RandomBlock, Empty, Ball, Stone, Stone2,
          Collectable)

// The colour of the BlockType member with the same number (ColorBlock1 is Block1, and so on).
enum class ColorBlockType : int32_t {
    ColorBlock1 = 0,
    ColorBlock2 = 1,
    ColorBlock3 = 2,
    ColorBlock4 = 3,
    ColorBlock5 = 4,
    ColorBlock6 = 5,
};
JSON_ENUM(ColorBlockType, ColorBlock1, ColorBlock2, ColorBlock3, ColorBlock4, ColorBlock5, ColorBlock6)

enum class BlockerType : int32_t {
    None = 0,
    Ice = 1,
};
JSON_ENUM(BlockerType, None, Ice)

enum class BoosterType : int32_t {
    HorizontalBomb = 0,
    VerticalBomb = 1,
    Dynamite = 2,
    ColorBomb = 3,
};
JSON_ENUM(BoosterType, HorizontalBomb, VerticalBomb, Dynamite, ColorBomb)

enum class LimitType : int32_t {
    Moves = 0,
    Time = 1,
};
JSON_ENUM(LimitType, Moves, Time)

inline constexpr int kBlockTypeCount = 12;
inline constexpr int kColorCount = 6;
inline constexpr int kBlockerTypeCount = 2;
inline constexpr int kBoosterTypeCount = 4;

// True for Block1 to Block6.
inline constexpr bool IsColorBlock(BlockType type) {
    return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) < kColorCount;
}

// The block of a colour.
inline constexpr BlockType ToBlockType(ColorBlockType color) { return static_cast<BlockType>(color); }

}  // namespace Ostrevan::Game::Common
