// A tap while the board still settles from the last one. It pops at once and costs its move as
// any tap; the next fall (0.1 s after a pop) brings down whatever has a hole below it; and the
// settlings that overlap end once: the item collection and the end test run in the latest of
// them, after every fall, so the level is judged on the board that all the taps left.
#include <gtest/gtest.h>

#include "flow/FlowWorld.h"

namespace {

using namespace FlowTest;

// Column 0 holds the level's one item above a pair of 3s; column 2 starts with a pair of 1s.
LevelSpec ItemAboveAPair(int limit) {
    LevelSpec spec = RefillWithSix({"C 2 1", "3 4 1", "3 5 6"});
    spec.limit = limit;
    spec.goals = "[" + CollectGoal("Collectable", 1) + "]";
    return spec;
}

TEST(TapDuringSettling, PopsAtOnceAndCostsItsMove) {
    FlowWorld world;
    GameScene* scene = world.Open(ItemAboveAPair(5));
    world.TapCell(2, 0);
    world.h.RunFor(0.02);
    world.TapCell(0, 1);  // the first pop has not fallen yet
    EXPECT_EQ(scene->currentLimit, 3);
    EXPECT_EQ(world.Rows(), (std::vector<std::string>{"C 2 .", ". 4 .", ". 5 6"}));
    // The first pop's fall, 0.1 s after it, fills the holes of both pops; the second pop's own
    // fall then finds nothing left to move.
    world.h.RunFor(0.06);
    EXPECT_EQ(world.Rows(), (std::vector<std::string>{"6 2 6", "6 4 6", "C 5 6"}));
    world.h.RunFor(0.1);
    EXPECT_EQ(world.Rows(), (std::vector<std::string>{"6 2 6", "6 4 6", "C 5 6"}));
}

TEST(TapDuringSettling, TheEndTestSeesTheBoardAfterTheLaterFall) {
    // The last move pops the 1s; a free tap just before that settling ends pops the 3s, and the
    // item reaches the bottom in its fall, after the first settling's end. The level is won.
    FlowWorld world;
    GameScene* scene = world.Open(ItemAboveAPair(1));
    world.TapCell(2, 0);
    EXPECT_EQ(scene->currentLimit, 0);
    world.h.RunFor(0.5);
    world.TapCell(0, 1);
    EXPECT_EQ(scene->currentLimit, 0) << "a tap after the last move costs nothing more";
    EXPECT_EQ(scene->countClicks, 2);
    world.h.RunFor(0.1);  // past the end of the first settling
    EXPECT_FALSE(scene->gameFinished) << "the first settling leaves the end test to the second";

    ASSERT_TRUE(world.RunUntilPopup("WinPopup", 3.0));
    EXPECT_TRUE(scene->achivedGoal);
    EXPECT_EQ(scene->gameState.collectedBlocks[BlockType::Collectable], 1);
}

}  // namespace
