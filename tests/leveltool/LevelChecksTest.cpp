// The pack's rules refuse levels that cannot be won or do not fit the display: each case breaks
// one rule of a good level.
#include <gtest/gtest.h>

#include <functional>

#include "tools/leveltool/LevelChecks.h"
#include "tools/leveltool/LevelGenerator.h"

namespace {

using namespace LevelTool;
using namespace Ostrevan::Game::Common;

// A good 7 x 7 level: 4 ice and 2 stones asked for and on the board.
Level GoodLevel() {
    Level level;
    level.id = 30;
    level.width = 7;
    level.height = 7;
    // Every cell gets a tile of its own, so changing one cell later leaves the other 48 alone.
    for (int i = 0; i < 49; ++i) {
        auto tile = std::make_shared<BlockTile>();
        tile->type = BlockType::RandomBlock;
        level.tiles.push_back(tile);
    }
    // Cells are numbered x + y * width: 15 to 18 are (1,2) to (4,2), and 30 and 32 below are (2,4)
    // and (4,4).
    for (int i : {15, 16, 17, 18}) level.tiles[i]->blockerType = BlockerType::Ice;
    for (int i : {30, 32}) static_cast<BlockTile*>(level.tiles[i].get())->type = BlockType::Stone;
    auto ice = std::make_shared<CollectBlockerGoal>();
    ice->blockerType = BlockerType::Ice;
    ice->amount = 4;
    auto stones = std::make_shared<CollectBlockGoal>();
    stones->blockType = BlockType::Stone;
    stones->amount = 2;
    // The cases below rely on this order: goals[0] is cast to the ice goal, goals[1] to the stone
    // goal, and pop_back removes the stones.
    level.goals = {ice, stones};
    level.availableColors = {ColorBlockType::ColorBlock1, ColorBlockType::ColorBlock2, ColorBlockType::ColorBlock3};
    level.limit = 25;
    level.score1 = 300;
    level.score2 = 600;
    level.score3 = 900;
    for (int b = 0; b < kBoosterTypeCount; ++b) level.availableBoosters[static_cast<BoosterType>(b)] = true;
    return level;
}

// Points into the level's own tile, so it is valid while the level keeps that tile. Nothing checks
// x and y, and the cast holds because GoodLevel makes only BlockTile objects.
BlockTile* Block(Level& level, int x, int y) { return static_cast<BlockTile*>(level.tiles[x + y * level.width].get()); }

std::shared_ptr<CollectBlockGoal> Collect(BlockType type, int amount) {
    auto goal = std::make_shared<CollectBlockGoal>();
    goal->blockType = type;
    goal->amount = amount;
    return goal;
}

TEST(LevelChecks, TheGoodLevelPasses) {
    auto ok = CheckLevel(GoodLevel(), 30);
    EXPECT_TRUE(ok.ok()) << ok.error();
}

// Five balls pass with 4 asked for although a fifth of 4 is only 0.8, so the allowance is rounded
// to a whole piece: 4 + 1 = 5. With 3 asked for it comes to 3 + 1 = 4, and five are too many.
TEST(LevelChecks, ABoardMayHoldAFifthMoreObstaclesThanTheGoalsAskFor) {
    for (int asked : {3, 4, 5}) {
        Level level = GoodLevel();
        for (int x = 0; x < 5; ++x) Block(level, x, 0)->type = BlockType::Ball;
        level.goals.push_back(Collect(BlockType::Ball, asked));
        auto result = CheckLevel(level, 30);
        EXPECT_EQ(result.ok(), asked >= 4) << "5 balls, " << asked << " asked for: "
                                           << (result.ok() ? "" : result.error());
    }
}

// Each case changes a fresh good level in place, and the error has to contain the expected words,
// so a refusal for some other reason fails the test.
TEST(LevelChecks, EachBrokenRuleIsRefusedByName) {
    struct Case {
        const char* name;
        std::function<void(Level&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"an id that is not its number", [](Level& l) { l.id = 31; }, "its id is 31"},
        {"a board of 10 columns", [](Level& l) {
             l.width = 10;
             // The tile count has to match 10 x 7 = 70, which leaves the width as the thing
             // refused; the 21 added cells all share tile 0.
             l.tiles.resize(70, l.tiles[0]);
         }, "does not fit the level display"},
        {"rows beyond one more than the columns", [](Level& l) {
             // With 7 columns at most 8 rows fit; 9 rows need 7 * 9 = 63 tiles, hence the 14
             // added.
             l.height = 9;
             for (int i = 0; i < 14; ++i) {
                 auto t = std::make_shared<BlockTile>();
                 t->type = BlockType::RandomBlock;
                 l.tiles.push_back(t);
             }
         }, "does not fit the level display"},
        {"the game's reader refuses it", [](Level& l) { l.availableColors.clear(); }, "at least one colour"},
        {"more ice asked for than lies on the board",
         [](Level& l) { static_cast<CollectBlockerGoal*>(l.goals[0].get())->amount = 5; }, "5 ice"},
        {"more ice on the board than a fifth beyond the goal", [](Level& l) {
             l.tiles[20]->blockerType = BlockerType::Ice;
             l.tiles[21]->blockerType = BlockerType::Ice;
         }, "the goals ask for 4 ice and the board holds 6"},
        {"a stone short", [](Level& l) { Block(l, 2, 4)->type = BlockType::RandomBlock; }, "stones"},
        {"balls asked for and missing", [](Level& l) { l.goals.push_back(Collect(BlockType::Ball, 3)); }, "balls"},
        {"a colour not in play", [](Level& l) { l.goals.push_back(Collect(BlockType::Block5, 10)); },
         "a colour the level does not use"},
        {"a goal asking for nothing", [](Level& l) { l.goals.push_back(Collect(BlockType::Block1, 0)); },
         "asks for nothing"},
        {"a stone walled in by stones and Empty cells", [](Level& l) {
             // (4,6) at the bottom: stone above it, stones on both sides.
             Block(l, 4, 5)->type = BlockType::Stone;
             Block(l, 3, 6)->type = BlockType::Stone;
             Block(l, 5, 6)->type = BlockType::Stone;
             Block(l, 4, 6)->type = BlockType::Stone;
             // Four stones join the two of GoodLevel, so the goal rises to 6 to keep the count in
             // order and leave reach as the broken rule.
             static_cast<CollectBlockGoal*>(l.goals[1].get())->amount = 6;
         }, "a stone no pop can reach"},
        {"ice over an Empty cell", [](Level& l) {
             Block(l, 1, 2)->type = BlockType::Empty;  // (1,2) is iced
         }, "ice over an Empty cell"},
        {"items with stones in their way", [](Level& l) {
             l.goals.push_back(Collect(BlockType::Collectable, 2));
             // With a chance set, the stones are what is refused and not the missing chance of the
             // next case.
             l.collectableChance = 10;
         }, "stones would hold items"},
        {"items that can never drop in", [](Level& l) {
             Block(l, 2, 4)->type = BlockType::RandomBlock;
             Block(l, 4, 4)->type = BlockType::RandomBlock;
             // The stone goal is last in the list and goes together with its two stones.
             l.goals.pop_back();
             l.goals.push_back(Collect(BlockType::Collectable, 2));
         }, "collectableChance"},
        {"items nobody asks for", [](Level& l) { Block(l, 0, 0)->type = BlockType::Collectable; },
         "items without an item goal"},
        {"star scores that do not rise", [](Level& l) { l.score2 = 300; }, "star scores"},
        {"no goal", [](Level& l) {
             // Ice and stones go too, so that nothing on the board lacks its goal and the empty
             // goal list is what gets refused.
             for (int i = 0; i < 49; ++i) {
                 l.tiles[i]->blockerType = BlockerType::None;
                 static_cast<BlockTile*>(l.tiles[i].get())->type = BlockType::RandomBlock;
             }
             l.goals.clear();
         }, "no goal"},
    };
    for (const Case& c : cases) {
        Level level = GoodLevel();
        c.breakIt(level);
        auto result = CheckLevel(level, 30);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error().find(c.expected), std::string::npos) << c.name << ": " << result.error();
        // rfind from position 0 matches only at the start. The prefix holds the number passed to
        // CheckLevel, so it is 30 even where the level's id is 31.
        EXPECT_EQ(result.error().rfind("level 30", 0), 0u) << c.name << ": " << result.error();
    }
}

TEST(LevelChecks, AStoneIsReachableThroughAnyFedNeighbour) {
    Level level = GoodLevel();  // stones at (2,4) and (4,4)
    // A column of two stones: the lower one, (5,4), is reached from its right.
    Block(level, 5, 3)->type = BlockType::Stone;
    // Left of (5,4) is the stone at (4,4), above it another, and (5,5) lies under a stone, so only
    // (6,4) can let it be reached.
    Block(level, 5, 4)->type = BlockType::Stone;
    EXPECT_TRUE(StonesReachable(level));
    // With a stone on its right too, nothing new ever reaches (5,4).
    Block(level, 6, 4)->type = BlockType::Stone;
    // One stone out of reach is enough to make the answer false for the whole level.
    EXPECT_FALSE(StonesReachable(level));
    // Pieces pass Empty cells by: the cell below one is fed; a cell below a stone is not.
    Level open = GoodLevel();
    Block(open, 0, 0)->type = BlockType::Empty;
    EXPECT_TRUE(IsFedCell(open, 0, 1));
    EXPECT_FALSE(IsFedCell(open, 2, 5)) << "below the stone at (2,4)";
    EXPECT_FALSE(IsFedCell(open, 0, 0)) << "an Empty cell holds nothing";
}

}  // namespace
