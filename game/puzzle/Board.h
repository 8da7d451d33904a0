#pragma once
// The board as a value: what lies in each cell (a kind of piece, or a hole) and which cells are
// under ice, with the rules of play as functions on it: the group search, what a pop destroys,
// the patterns of the special blocks and their combos, the fall, the refill and the collection of
// items. Nothing here touches an object, a pool, a sound or the random generator; where a rule
// needs a draw (a new piece, a colour bomb's colour) the caller hands the drawn value in.
//
// The level scene keeps one in step with its piece objects and moves those (pools, tweens,
// effects) as these functions say; the autoplay bot, the level tool and the tests use it directly.
// Cells are numbered as everywhere on the board: x + y * width, row 0 at the top.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/puzzle/BoardTypes.h"

namespace Ostrevan::Game::Common {

class Level;
class LevelTile;

// What a cell holds: nothing (a hole waiting for a refill), one of the block kinds of BlockType,
// or one of the special blocks of BoosterType (the line bombs by their direction).
enum class PieceKind : uint8_t {
    Hole,
    Block1,
    Block2,
    Block3,
    Block4,
    Block5,
    Block6,
    Empty,
    Ball,
    Stone,
    Stone2,
    Collectable,
    HorizontalBomb,
    VerticalBomb,
    Dynamite,
    ColorBomb,
};
inline constexpr int kPieceKindCount = 16;

// A block kind (Block1 to Collectable) rather than a hole or a special block.
inline constexpr bool IsBlock(PieceKind kind) { return kind >= PieceKind::Block1 && kind <= PieceKind::Collectable; }
inline constexpr bool IsColour(PieceKind kind) { return kind >= PieceKind::Block1 && kind <= PieceKind::Block6; }
inline constexpr bool IsSpecial(PieceKind kind) { return kind >= PieceKind::HorizontalBomb; }
inline constexpr bool IsLineBomb(PieceKind kind) {
    return kind == PieceKind::HorizontalBomb || kind == PieceKind::VerticalBomb;
}
// A ball or a stone: destroyed whole by a pop beside it.
inline constexpr bool IsObstacle(PieceKind kind) {
    return kind == PieceKind::Ball || kind == PieceKind::Stone || kind == PieceKind::Stone2;
}
// A stone cuts its column: nothing falls past it and the refill stops at it.
inline constexpr bool IsStone(PieceKind kind) { return kind == PieceKind::Stone || kind == PieceKind::Stone2; }

// The piece of a block kind (RandomBlock, which only level files hold, is no piece: a hole).
inline constexpr PieceKind PieceOf(BlockType type) {
    if (type == BlockType::RandomBlock) return PieceKind::Hole;
    const int value = static_cast<int>(type);
    return static_cast<PieceKind>(value < static_cast<int>(BlockType::RandomBlock) ? value + 1 : value);
}
inline constexpr PieceKind PieceOf(ColorBlockType colour) { return PieceOf(ToBlockType(colour)); }
inline constexpr PieceKind PieceOf(BoosterType type) {
    return static_cast<PieceKind>(static_cast<int>(PieceKind::HorizontalBomb) + static_cast<int>(type));
}
// The BlockType of a block kind, and the BoosterType of a special block.
inline constexpr BlockType BlockTypeOf(PieceKind kind) {
    const int value = static_cast<int>(kind);
    return static_cast<BlockType>(IsColour(kind) ? value - 1 : value);
}
inline constexpr BoosterType BoosterTypeOf(PieceKind kind) {
    return static_cast<BoosterType>(static_cast<int>(kind) - static_cast<int>(PieceKind::HorizontalBomb));
}

// What touches a line bomb: another bomb of its direction (Matching), one of the other
// direction (NonMatching, which wins over Matching), or none.
enum class LineCombo : int32_t { None = 0, Matching = 1, NonMatching = 2 };

class Board {
public:
    // A piece that fell from one cell to another.
    struct Move {
        int from = 0;
        int to = 0;
        bool operator==(const Move&) const = default;
    };
    // A new piece put into a cell by the refill; it starts `rowsAbove` cells above the column's top
    // cell, so that the new pieces of a column come down stacked in their final order.
    struct Drop {
        int cell = 0;
        int rowsAbove = 0;
        bool operator==(const Drop&) const = default;
    };
    // One cell a pop or a blast emptied, in the order of destruction: the piece it held and
    // whether its ice broke with it.
    struct Hit {
        int cell = 0;
        PieceKind piece = PieceKind::Hole;
        bool ice = false;
        bool operator==(const Hit&) const = default;
    };
    // What a tap on a group destroyed: the group (in search order) and every hit.
    struct Pop {
        std::vector<int> group;
        std::vector<Hit> hits;
    };
    // The pattern a special block hits when it goes off from a cell (each hit cell once).
    using Resolver = std::function<std::vector<int>(int cell)>;

    Board() = default;
    // A board of holes without ice.
    Board(int width, int height);
    // The board a level's tiles lay out, cell by cell; a random block takes the colour that
    // randomColour gives for it (called in cell order, once per random block).
    static Board FromLevel(const Level& level, const std::function<PieceKind()>& randomColour);

    int width() const { return width_; }
    int height() const { return height_; }
    int cells() const { return static_cast<int>(cells_.size()); }
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    int Index(int x, int y) const { return x + y * width_; }
    // The piece in a cell (a hole off the board).
    PieceKind At(int cell) const {
        return cell >= 0 && cell < cells() ? cells_[static_cast<size_t>(cell)].piece : PieceKind::Hole;
    }
    PieceKind At(int x, int y) const { return OnBoard(x, y) ? At(Index(x, y)) : PieceKind::Hole; }
    bool Iced(int cell) const { return cell >= 0 && cell < cells() && cells_[static_cast<size_t>(cell)].ice; }
    void Set(int cell, PieceKind piece) { cells_[static_cast<size_t>(cell)].piece = piece; }
    void SetIce(int cell, bool ice) { cells_[static_cast<size_t>(cell)].ice = ice; }
    bool AnyPiece() const;
    // The first special block in cell order, or -1.
    int FirstSpecial() const;
    bool operator==(const Board&) const = default;

    // ---- a tap on a group ----

    // The 4-connected region of the block kind in the cell, found depth first from it (each cell
    // looks above, below, left and right, in that order). Any block kind groups, gaps, obstacles
    // and items included; special blocks and holes never do. Empty when the piece stands alone.
    std::vector<int> Group(int cell) const;
    // The balls and stones beside a cell (above, below, left, right) that a pop of the group
    // destroys there: those of the group itself are left to their own turn.
    std::vector<int> ObstaclesBeside(int cell, const std::vector<int>& group) const;
    // Pops the group of the cell: member by member, the ice over the member breaks, the obstacles
    // beside it are destroyed (their ice stays), then the member itself. Nothing happens to a lone
    // piece (the group comes back empty).
    Pop PopGroup(int cell);

    // ---- special blocks ----

    // True when a blast reaches the cell's piece: any piece but a gap or an item.
    bool IsHittable(int cell) const;
    // What touches a line bomb of the given kind standing in the cell.
    LineCombo LineComboAt(int cell, PieceKind bomb) const;
    // True when a neighbour of the cell (above, below, left, right) holds that kind.
    bool Touches(int cell, PieceKind kind) const;
    // The pattern a special block of `special` hits going off from the cell, in the order of the
    // game: a line bomb its row or column (three of them with a matching combo, a cross with a
    // non-matching one); a dynamite the 3 x 3 square (5 x 5 with a combo); a colour bomb every
    // block of `colour` then its own cell, or with a combo every colour block, its own cell and the
    // colour bombs beside it (without a combo and no colour, only its own cell).
    std::vector<int> Pattern(int cell, PieceKind special, PieceKind colour = PieceKind::Hole) const;
    // The pattern of the special block in the cell; a colour bomb without a combo asks `drawColour`
    // for its colour.
    std::vector<int> Blast(int cell, const std::function<PieceKind()>& drawColour) const;
    // The chain of a special block going off: its pattern, then (when `chains`) depth first every
    // special block caught in it that has not gone off yet, each pattern read on the board as it
    // stands (nothing is removed during a chain). Every hit cell lands once in `hit`, after those
    // of the blasts it set off; every special block that went off lands in `used` as it goes.
    void Chain(int cell, bool chains, const Resolver& resolve, std::vector<int>& hit, std::vector<int>& used) const;
    // Empties every hit cell of a blast and breaks its ice; returns the hits in order.
    std::vector<Hit> Destroy(const std::vector<int>& hit);

    // ---- the settling ----

    // Every loose piece falls into the lowest hole below it before the next stone, column by
    // column from the left and each column from the bottom up, passing gaps. Returns the moves in
    // that order.
    std::vector<Move> Fall();
    // Fills the holes above each column's first stone from the top, column by column; newPiece
    // gives the kind of each new piece in that order (a hole leaves the cell empty). Returns the
    // drops of the pieces put in.
    std::vector<Drop> Refill(const std::function<PieceKind()>& newPiece);
    // True when a refill reaches the cell: it is no gap or stone and no stone stands above it.
    bool RefillReaches(int cell) const;
    // Takes every item that is the lowest piece of its column (holes and gaps below it do not
    // count); returns their cells column by column.
    std::vector<int> CollectItems();

private:
    struct Cell {
        PieceKind piece = PieceKind::Hole;
        bool ice = false;
        bool operator==(const Cell&) const = default;
    };
    // The four neighbours of a cell, above, below, left, right; -1 off the board.
    std::array<int, 4> Neighbours(int cell) const;
    void GroupFrom(int cell, PieceKind kind, std::vector<char>& seen, std::vector<int>& group) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace Ostrevan::Game::Common
