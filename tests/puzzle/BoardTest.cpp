// The board value on its own: the group search, what a pop destroys, the special blocks' patterns
// and their chain, the fall, the refill and the collection of items, on boards written as rows
// of tokens (support/BoardRows.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/Board.h"
#include "game/puzzle/Level.h"
#include "support/BoardRows.h"

namespace {

using namespace Ostrevan::Game::Common;
using TestSupport::BoardOf;
using TestSupport::RowsOf;
using Rows = std::vector<std::string>;
using Cells = std::vector<int>;

// Cells are written as indices, x + y * width, so on a board three wide 7 is (1, 2). The order in
// `group` is compared too, since a pop works through the members in that order.
struct GroupCase {
    const char* name;
    Rows rows;
    int x, y;
    Cells group;  // in search order
};

// A group needs at least two pieces; a lone one gives an empty list, not a list of itself. Stones
// and gaps group among themselves, while special blocks and holes never start a group.
TEST(BoardGroupTest, FindsTheRegionOfTheKindDepthFirst) {
    const GroupCase cases[] = {
        // From (1, 1): above (1, 0), whose search goes left to (0, 0) and down to (0, 1) before
        // (1, 1) looks below to (1, 2).
        {"an L and a tail", {"1 1 2", "1 1 2", "3 1 2"}, 1, 1, {4, 1, 0, 3, 7}},
        {"a lone piece", {"1 2", "2 1"}, 0, 0, {}},
        {"two stones", {"S S", "1 2"}, 1, 0, {1, 0}},
        {"gaps group like any block kind", {"E E", "1 2"}, 0, 0, {0, 1}},
        {"special blocks never group", {"H H", "1 2"}, 0, 0, {}},
        {"a hole is no group", {". .", "1 2"}, 0, 0, {}},
        {"ice does not cut a group", {"1 1* 1"}, 2, 0, {2, 1, 0}},
    };
    for (const GroupCase& c : cases) {
        const Board board = BoardOf(c.rows);
        EXPECT_EQ(board.Group(board.Index(c.x, c.y)), c.group) << c.name;
    }
}

// The flag of a hit tells whether ice broke with the piece. Ice goes with a member of the group,
// but an obstacle destroyed from beside leaves its ice behind.
TEST(BoardPopTest, BreaksTheMembersIceAndTheObstaclesBesideOnce) {
    Board board = BoardOf({
        "B* 1 1",
        "2  1 S",
        "3  B 4",
    });
    const Board::Pop pop = board.PopGroup(board.Index(1, 0));
    EXPECT_EQ(pop.group, (Cells{1, 4, 2}));
    // (1, 0) first: the ball beside it (its ice stays), then the member; then (1, 1): the ball
    // below it and the stone to its right; (2, 0) finds that stone gone.
    const std::vector<Board::Hit> hits = {{0, PieceKind::Ball, false},  {1, PieceKind::Block1, false},
                                          {7, PieceKind::Ball, false},  {5, PieceKind::Stone, false},
                                          {4, PieceKind::Block1, false}, {2, PieceKind::Block1, false}};
    EXPECT_EQ(pop.hits, hits);
    // The first cell keeps its ice over a hole. Nothing has fallen yet, as the fall is a separate
    // step.
    EXPECT_EQ(RowsOf(board), (Rows{".* . .", "2 . .", "3 . 4"}));
}

TEST(BoardPopTest, StonesOfTheGroupItselfAreDestroyedInTheirOwnTurn) {
    Board board = BoardOf({"S S* 1", "2 B 3"});
    const Board::Pop pop = board.PopGroup(0);
    EXPECT_EQ(pop.group, (Cells{0, 1}));
    // While cell 0 is handled, the stone at 1 is beside it but belongs to the group, so it waits
    // for its own turn and loses its ice there. Before that, cell 1 breaks the ball below it.
    const std::vector<Board::Hit> hits = {{0, PieceKind::Stone, false},
                                          {4, PieceKind::Ball, false},
                                          {1, PieceKind::Stone, true}};
    EXPECT_EQ(pop.hits, hits);
    Board lone = BoardOf({"1 2"});
    EXPECT_TRUE(lone.PopGroup(0).hits.empty()) << "a lone piece pops nothing";
    EXPECT_EQ(RowsOf(lone), (Rows{"1 2"}));
}

// `colour` matters to a single colour bomb alone; the other cases pass Hole, which stands for no
// colour.
struct PatternCase {
    const char* name;
    Rows rows;
    int x, y;
    PieceKind colour;  // a colour bomb's drawn colour
    Cells hit;         // in the game's order
};

TEST(BoardPatternTest, EachSpecialBlockHitsItsPattern) {
    // A pattern starts with the basic shape and then adds what the combo brings, without repeating
    // a cell: the cross is the row 3, 4, 5, then 1 and 7 from the column. Two dynamites list the
    // inner 3 x 3 first and then the ring around it. Cells outside the board are left out, so a
    // corner dynamite hits four.
    const PatternCase cases[] = {
        {"a horizontal bomb clears its row", {"1 2 3", "4 H 5", "6 1 2"}, 1, 1, PieceKind::Hole, {3, 4, 5}},
        {"a vertical bomb clears its column", {"1 2 3", "4 V 5", "6 1 2"}, 1, 1, PieceKind::Hole, {1, 4, 7}},
        {"two horizontal bombs clear three rows",
         {"1 2 3", "H H 5", "6 1 2", "3 4 5"},
         1,
         1,
         PieceKind::Hole,
         {3, 4, 5, 0, 1, 2, 6, 7, 8}},
        {"a vertical bomb beside clears a cross, whatever else touches",
         {"1 H 3", "V H 5", "6 1 2"},
         1,
         1,
         PieceKind::Hole,
         {3, 4, 5, 1, 7}},
        {"a line skips gaps and items and holes", {"E H C . 1"}, 1, 0, PieceKind::Hole, {1, 4}},
        {"a dynamite at a corner", {"D 1 2", "3 4 5", "6 1 2"}, 0, 0, PieceKind::Hole, {0, 1, 3, 4}},
        {"two dynamites make 5 x 5",
         {"1 2 3 4 5", "6 1 2 3 4", "5 6 D D 3", "2 3 4 5 6", "1 2 3 4 5"},
         2,
         2,
         PieceKind::Hole,
         {6, 7, 8, 11, 12, 13, 16, 17, 18, 0, 1, 2, 3, 4, 5, 9, 10, 14, 15, 19, 20, 21, 22, 23, 24}},
        {"a colour bomb takes its colour, then its own cell", {"1 2 1", "2 X 1", "B 1 C"}, 1, 1, PieceKind::Block1,
         {0, 2, 5, 7, 4}},
        {"a colour bomb without a colour takes only its own cell", {"1 X 1"}, 1, 0, PieceKind::Hole, {1}},
        {"two colour bombs take every colour block and each other",
         {"1 2 B", "X X 3", "C 4 S"},
         0,
         1,
         PieceKind::Hole,
         {0, 1, 5, 7, 3, 4}},
    };
    for (const PatternCase& c : cases) {
        const Board board = BoardOf(c.rows);
        const int cell = board.Index(c.x, c.y);
        EXPECT_EQ(board.Pattern(cell, board.At(cell), c.colour), c.hit) << c.name;
    }
}

// The kind is passed in and not read from the cell, so even the hole at 4 can be asked about.
// There a horizontal bomb has others of its kind above and to the left and so matches; at 1 it has
// a vertical one on its left and does not.
TEST(BoardPatternTest, TheCombosLookAtTheFourNeighbours) {
    const Board board = BoardOf({"V H .", "H . D", "X D X"});
    EXPECT_EQ(board.LineComboAt(1, PieceKind::HorizontalBomb), LineCombo::NonMatching);
    EXPECT_EQ(board.LineComboAt(3, PieceKind::HorizontalBomb), LineCombo::NonMatching);
    // The two dynamites beside cell 4 do not count for a line combo.
    EXPECT_EQ(board.LineComboAt(4, PieceKind::HorizontalBomb), LineCombo::Matching);
    EXPECT_EQ(board.LineComboAt(5, PieceKind::VerticalBomb), LineCombo::None);
    EXPECT_TRUE(board.Touches(8, PieceKind::Dynamite));
    EXPECT_FALSE(board.Touches(4, PieceKind::ColorBomb)) << "diagonals do not touch";
}

TEST(BoardChainTest, CaughtSpecialBlocksGoOffOnceDepthFirst) {
    const Board board = BoardOf({
        "H 1 V",
        "2 3 4",
        "D 5 6",
    });
    // No colour is passed on, which is enough here because the board has no colour bomb.
    const auto resolve = [&board](int cell) { return board.Pattern(cell, board.At(cell)); };
    Cells hit, used;
    board.Chain(0, true, resolve, hit, used);
    // The row sets the vertical bomb off, whose column catches nothing new; the dynamite stays.
    EXPECT_EQ(used, (Cells{0, 2}));
    // The vertical bomb at 2 goes off before the row is written down, so its column 2, 5, 8 comes
    // first and the row adds just 0 and 1.
    EXPECT_EQ(hit, (Cells{2, 5, 8, 0, 1}));
    Cells quietHit, quietUsed;
    board.Chain(0, false, resolve, quietHit, quietUsed);
    EXPECT_EQ(quietUsed, (Cells{0}));
    EXPECT_EQ(quietHit, (Cells{0, 1, 2})) << "without chains a caught bomb is a plain piece";

    // Destroy takes exactly the cells it is given: the horizontal bomb at 0 goes without clearing
    // its row, and the vertical one stays.
    Board blasted = board;
    const std::vector<Board::Hit> hits = blasted.Destroy({0, 1});
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(RowsOf(blasted), (Rows{". . V", "2 3 4", "D 5 6"}));
}

TEST(BoardChainTest, AColourBombAsksForItsColourOnlyWithoutACombo) {
    // Counts how often a colour is asked for. In the game a needless draw would use up a random
    // number.
    int draws = 0;
    const auto draw = [&draws] {
        ++draws;
        return PieceKind::Block2;
    };
    const Board alone = BoardOf({"2 X 1"});
    EXPECT_EQ(alone.Blast(1, draw), (Cells{0, 1}));
    EXPECT_EQ(draws, 1);
    const Board pair = BoardOf({"2 X X"});
    EXPECT_EQ(pair.Blast(1, draw), (Cells{0, 1, 2}));
    EXPECT_EQ(draws, 1) << "a combo draws no colour";
}

// Gaps and stones stay where they are. A piece passes a gap, so the 2 goes from cell 1 over the
// gap at 4 to 7, but it stops above the stone at 10, and the hole under that stone stays open.
TEST(BoardSettlingTest, PiecesFallPastGapsIntoTheLowestHoleAboveAStone) {
    Board board = BoardOf({
        "1 2 3",
        ". E H",
        "4 . .",
        ". S E",
        ". . .",
    });
    const std::vector<Board::Move> moves = board.Fall();
    // Column by column from the left, each from the bottom up.
    EXPECT_EQ(moves, (std::vector<Board::Move>{{6, 12}, {0, 9}, {1, 7}, {5, 14}, {2, 8}}));
    EXPECT_EQ(RowsOf(board), (Rows{". . .", ". E .", ". 2 3", "1 S E", "4 . H"}));
    EXPECT_TRUE(board.Fall().empty()) << "a fallen board stays";
}

TEST(BoardSettlingTest, TheRefillStacksNewPiecesAboveEachColumnDownToItsStone) {
    Board board = BoardOf({
        ". . 1",
        ". S .",
        ". . .",
    });
    int made = 0;
    // A Hole from the maker means that no piece could be made. Its place in the stack is still
    // counted, so the third piece of column 0 starts one row up and the middle cell stays a hole.
    const auto drops = board.Refill([&made] { return ++made == 2 ? PieceKind::Hole : PieceKind::Block5; });
    // Column 0: three holes, the first new piece three rows up; the second piece cannot be made.
    // Column 1 stops at its stone. Column 2: two holes below its piece.
    EXPECT_EQ(drops, (std::vector<Board::Drop>{{0, 3}, {6, 1}, {1, 1}, {5, 2}, {8, 1}}));
    EXPECT_EQ(RowsOf(board), (Rows{"5 5 1", ". S 5", "5 . 5"}));
    EXPECT_FALSE(board.RefillReaches(7)) << "below a stone";
    EXPECT_FALSE(board.RefillReaches(4)) << "the stone itself";
    EXPECT_TRUE(board.RefillReaches(3));
}

// Gaps below an item do not hold it back: in column 1 the item at 1 is taken over two of them. The
// one at 6 stays because a colour bomb lies under it, and ice on a collected item remains.
TEST(BoardSettlingTest, ItemsAreCollectedFromTheLowestPieceOfEachColumn) {
    Board board = BoardOf({
        "1 C 1 2",
        "2 E C 1",
        "C E X C*",
    });
    EXPECT_EQ(board.CollectItems(), (Cells{8, 1, 11}));
    EXPECT_EQ(RowsOf(board), (Rows{"1 . 1 2", "2 E C 1", ". E X .*"}));
}

TEST(BoardLevelTest, ALevelLaysOutItsTilesAndDrawsEachRandomBlock) {
    Level level;
    level.width = 2;
    level.height = 2;
    const auto block = [](BlockType type, BlockerType blocker = BlockerType::None) {
        auto tile = std::make_shared<BlockTile>();
        tile->type = type;
        tile->blockerType = blocker;
        return tile;
    };
    auto special = std::make_shared<BoosterTile>();
    special->type = BoosterType::Dynamite;
    level.tiles = {block(BlockType::RandomBlock), block(BlockType::Stone, BlockerType::Ice), special,
                   block(BlockType::RandomBlock)};
    // Numbers the draws to show their order: the first random tile gets Block3 and the last
    // Block4. The stone and the dynamite between them ask for nothing, so the count ends at 2.
    int draws = 0;
    const Board board =
        Board::FromLevel(level, [&draws] { return ++draws == 1 ? PieceKind::Block3 : PieceKind::Block4; });
    EXPECT_EQ(RowsOf(board), (Rows{"3 S*", "D 4"}));
    EXPECT_EQ(draws, 2);
}

}  // namespace
