// The limit of a level and what happens when it runs out: the continue offer, a continue, giving
// up, and the countdown of a time level.
#include <gtest/gtest.h>

#include "flow/FlowWorld.h"

namespace {

using namespace FlowTest;

// The board has nine cells, so one move cannot come near 99 blocks.
constexpr const char* kUnreachable =
    R"([{"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": "Block1", "amount": 99}])";
constexpr const char* kUnreachableScore = R"([{"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 99999}])";

// A moves level with one move and a goal it cannot reach; (0, 0) and (1, 0) are a pair.
LevelSpec OneMoveLeft() {
    // The 3s at (1, 1) and (2, 1) make a second pair, so the level is not out of groups when its
    // one move is spent.
    LevelSpec spec = BoardLevel({"1 1 2", "2 3 3", "3 2 1"}, 1);
    spec.goals = kUnreachable;
    return spec;
}

LevelSpec TimeLevel(int seconds) {
    LevelSpec spec = BoardLevel({"1 1 2", "2 3 3", "3 2 1"}, seconds, "Time");
    // A score goal is used here, so the levels in these tests end by the clock and not by a win.
    spec.goals = kUnreachableScore;
    return spec;
}

TEST(LimitText, ShowsMovesAsANumberAndSecondsAsMinutesAndSeconds) {
    // The seconds are split by 60: 125 is 2 * 60 + 5, shown as 02:05. Minutes do not roll over
    // into hours, so 3725, which is 62 * 60 + 5, shows 62:05.
    struct Case {
        const char* name;
        const char* limitType;
        int limit;
        const char* shown;
    } cases[] = {
        {"moves", "Moves", 17, "17"},     {"no moves", "Moves", 0, "0"},         {"125 s", "Time", 125, "02:05"},
        {"59 s", "Time", 59, "00:59"},    {"ten minutes", "Time", 600, "10:00"}, {"no time", "Time", 0, "00:00"},
        {"over an hour", "Time", 3725, "62:05"},
    };
    FlowWorld world;
    // Play is not started, so no countdown alters the limit between setting it and reading the
    // text. That lets one world serve all the cases.
    world.Open(BoardLevel({"1 2", "2 1"}), false);
    for (const Case& c : cases) {
        world.scene->level.limitType = std::string(c.limitType) == "Moves" ? LimitType::Moves : LimitType::Time;
        world.scene->currentLimit = c.limit;
        world.scene->UpdateLimitText();
        EXPECT_EQ(world.LimitText(), c.shown) << c.name;
    }
}

TEST(MovesLimit, RunningOutOpensTheContinueOfferOnceTheBoardSettles) {
    FlowWorld world;
    GameScene* scene = world.Open(OneMoveLeft());
    EXPECT_EQ(world.LimitText(), "1");
    world.TapCell(0, 0);
    // The move is charged at the tap itself, while the end of the level comes later, once the
    // pieces have settled.
    EXPECT_EQ(scene->currentLimit, 0);
    EXPECT_EQ(world.LimitText(), "0");
    EXPECT_FALSE(scene->gameFinished) << "the end test waits for the settling";

    ASSERT_TRUE(world.RunUntilPopup("NoMovesOrTimePopup", 2.0));
    EXPECT_TRUE(scene->gameFinished);
    EXPECT_FALSE(scene->achivedGoal);
    auto* offer = world.Top<NoMovesOrTimePopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->gameScene.get(), scene);
    // Open clears the recorded events after play starts, so the one found here comes from running
    // out.
    const auto shown = FlowWorld::Events("custom", "PopUp_OutOfMoves_Displayed");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].at("level"), "1");
    EXPECT_TRUE(FlowWorld::Events("custom", "PopUp_OutOfTime_Displayed").empty());
    EXPECT_TRUE(world.h.Logged("gameFinished 1"));

    // A tap on the finished board does nothing.
    const auto before = world.Rows();
    // The level was laid out with a pair of 3s covering this cell, so the tap is aimed at a group
    // and not at a lone piece. Comparing all the rows shows that nothing was popped or moved.
    world.TapCell(2, 1);
    world.h.RunFor(1.0);
    EXPECT_EQ(world.Rows(), before);
}

TEST(MovesLimit, AContinueReplacesTheLimitWithTheExtraMovesAndPlayGoesOn) {
    FlowWorld world;
    GameScene* scene = world.Open(OneMoveLeft());
    world.TapCell(0, 0);
    ASSERT_TRUE(world.RunUntilPopup("NoMovesOrTimePopup", 2.0));

    world.Top<NoMovesOrTimePopup>()->OnPlayButtonPressed();
    EXPECT_FALSE(scene->gameFinished);
    // From 0 moves, replacing and adding both give 5. The time test that continues with 10 seconds
    // left tells them apart.
    EXPECT_EQ(scene->currentLimit, 5) << "numExtraMoves";
    EXPECT_EQ(world.LimitText(), "5");
    // This counts the continues granted, not the moves they gave.
    EXPECT_EQ(scene->extraLimit, 1);
    // Play is open again at once, but the popup needs a moment to leave the screen.
    world.h.RunFor(0.8);
    EXPECT_EQ(world.TopPopup(), "");

    // Play goes on: the next pop costs a move and nothing ends.
    world.h.RunFor(2.5);
    // The refilled board is not known in advance, so the group to tap is taken from the idle
    // search, which has had 2.5 seconds and more to find one.
    ASSERT_FALSE(scene->suggestedMatchBlocks.empty());
    // Cells are numbered row by row, so the remainder by the width is the column and the quotient
    // the row: on a board three wide, cell 7 is (1, 2).
    const int cell = scene->CellIndexOf(scene->suggestedMatchBlocks.front());
    world.TapCell(cell % world.Width(), cell / world.Width());
    EXPECT_EQ(scene->currentLimit, 4);
    world.h.RunFor(1.5);
    EXPECT_FALSE(scene->gameFinished);
    EXPECT_EQ(world.TopPopup(), "");
}

TEST(MovesLimit, GivingUpTakesALifeAndOpensTheLosePopup) {
    FlowWorld world;
    GameScene* scene = world.Open(OneMoveLeft());
    const int lives = Prefs::GetInt(Keys::Data_Lives);
    // With no lives left there would be nothing to take, and the check for one fewer would mean
    // nothing.
    ASSERT_GT(lives, 0);
    world.TapCell(0, 0);
    ASSERT_TRUE(world.RunUntilPopup("NoMovesOrTimePopup", 2.0));
    // The one tap is counted here so that the zero checked after the loss shows a real reset.
    EXPECT_EQ(scene->countClicks, 1);

    world.Top<NoMovesOrTimePopup>()->OnExitButtonPressed();
    EXPECT_EQ(world.TopPopup(), "LosePopup");
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), lives - 1);
    auto* lose = world.Top<LosePopup>();
    ASSERT_NE(lose, nullptr);
    // The label is asserted because the next line reads through it.
    ASSERT_TRUE(lose->levelText);
    EXPECT_EQ(lose->levelText->text(), "Level 1");
    EXPECT_EQ(lose->scoreText->text(), std::to_string(scene->gameState.score));
    EXPECT_EQ(Prefs::GetInt("Data_Level_Normal_Lose"), 1);
    EXPECT_EQ(Prefs::GetInt("Data_Level_Normal_Lose_Total"), 1);
    EXPECT_EQ(scene->countClicks, 0) << "the play counters are cleared once the loss is recorded";
    EXPECT_EQ(scene->countDestroyBlocks, 0);

    // A loss sends one progression event, marked Failed, beside the custom event for quitting the
    // offer, and no attribution event.
    const auto failed = FlowWorld::Events("progression", "level_1");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].at("status"), "Failed");
    EXPECT_EQ(failed[0].at("environment"), "Levels");
    EXPECT_EQ(FlowWorld::Events("custom", "PopUp_OutOfMoves_Quit").size(), 1u);
    EXPECT_TRUE(FlowWorld::AttributionSent().empty());
}

TEST(TimeLimit, TheCountdownTakesItsFirstSecondAtOnceAndOpensTheOfferWhenTimeIsUp) {
    FlowWorld world;
    GameScene* scene = world.Open(TimeLevel(3));
    EXPECT_EQ(world.ui->limitTitleText->text(), "Time");
    EXPECT_EQ(world.LimitText(), "00:02");
    // One second is gone at the start and another after a full second: 3, 2, 1. Looking at 1.5
    // seconds keeps the check half a second away from either tick.
    world.h.RunFor(1.5);
    EXPECT_EQ(world.LimitText(), "00:01");
    EXPECT_FALSE(scene->gameFinished);
    ASSERT_TRUE(world.RunUntilPopup("NoMovesOrTimePopup", 3.0));
    EXPECT_EQ(world.LimitText(), "00:00");
    EXPECT_TRUE(scene->gameFinished);
    const auto shown = FlowWorld::Events("custom", "PopUp_OutOfTime_Displayed");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].at("level"), "1");
}

TEST(TimeLimit, TheCountdownWaitsWhileAPopupIsOpen) {
    FlowWorld world;
    GameScene* scene = world.Open(TimeLevel(30));
    EXPECT_EQ(scene->currentLimit, 29);
    scene->OpenPopup(PopupTable::InGameSettingsPopup);
    world.h.RunFor(4.0);
    // Four seconds passed under the popup without a tick; otherwise about 25 would be left.
    EXPECT_EQ(scene->currentLimit, 29);
    scene->CloseCurrentPopup();
    world.h.Step();
    EXPECT_EQ(scene->currentLimit, 28) << "the second that waited goes at once";
    // Counting from the 28 just reached, two full seconds pass in 2.5, leaving 26.
    world.h.RunFor(2.5);
    EXPECT_EQ(scene->currentLimit, 26);
}

// The pause is a flag, not a count: closing the upper of two popups lets time run under the lower
// one, while the board's input still waits for the stack to empty.
TEST(TimeLimit, ClosingTheUpperOfTwoPopupsLetsTheCountdownRunAgain) {
    FlowWorld world;
    GameScene* scene = world.Open(TimeLevel(30));
    scene->OpenPopup(PopupTable::InGameSettingsPopup);
    scene->OpenPopup(PopupTable::ExitGamePopup);
    world.h.RunFor(2.0);
    EXPECT_EQ(scene->currentLimit, 29);
    scene->CloseCurrentPopup();
    EXPECT_FALSE(scene->isPopUpOpen);
    EXPECT_EQ(world.TopPopup(), "InGameSettingsPopup");
    world.h.RunFor(2.5);
    // An upper bound is enough, since the point is only that time runs again with a popup still on
    // the stack.
    EXPECT_LE(scene->currentLimit, 27);
}

// Each continue starts the one countdown again: the time falls at one second per second, not
// faster, however many continues were granted.
TEST(TimeLimit, EveryContinueRestartsExactlyOneCountdown) {
    FlowWorld world;
    GameScene* scene = world.Open(TimeLevel(2));
    for (int round = 1; round <= 2; ++round) {
        // The long wait is for the second round, which begins with 10 seconds still on the clock
        // from the first.
        ASSERT_TRUE(world.RunUntilPopup("NoMovesOrTimePopup", 20.0)) << "round " << round;
        world.Top<NoMovesOrTimePopup>()->OnPlayButtonPressed();
        EXPECT_EQ(scene->extraLimit, round);
        EXPECT_FALSE(scene->gameFinished) << "round " << round;
        EXPECT_EQ(scene->currentLimit, 14) << "round " << round << ": 15 seconds, the first taken at once";
        EXPECT_EQ(world.LimitText(), "00:14") << "round " << round;
        world.h.RunFor(4.5);
        // Four ticks take 14 to 10. A second countdown running beside the first would take about
        // eight and leave near 6.
        EXPECT_EQ(scene->currentLimit, 10) << "round " << round;
    }
    // A continue granted while the countdown runs replaces it too.
    scene->Continue();
    // Ten seconds were left, so adding 15 would give 24 after the first tick. The 14 shows that
    // the limit is replaced.
    EXPECT_EQ(scene->currentLimit, 14);
    world.h.RunFor(4.5);
    EXPECT_EQ(scene->currentLimit, 10);
    ASSERT_TRUE(world.RunUntilPopup("NoMovesOrTimePopup", 12.0));
    EXPECT_EQ(scene->currentLimit, 0);
}

TEST(TimeLimit, ANewBuildMidCountdownStopsIt) {
    FlowWorld world;
    GameScene* scene = world.Open(TimeLevel(30));
    world.h.RunFor(2.5);
    // The start takes 30 to 29, and two full seconds take it to 27.
    ASSERT_EQ(scene->currentLimit, 27);
    scene->ResetLevelData();
    EXPECT_FALSE(scene->gameStarted);
    EXPECT_EQ(world.TopPopup(), "LevelGoalsPopup");
    // Closing the popup without starting play lifts the pause, so a countdown that had survived
    // the rebuild would now show itself by going below 27.
    scene->CloseCurrentPopup();
    world.h.RunFor(3.0);
    EXPECT_EQ(scene->currentLimit, 27) << "no countdown runs before play starts again";
    EXPECT_EQ(world.TopPopup(), "");

    scene->StartGame();
    // Starting play sets the limit from the level again, 30 less the second taken at once, and
    // does not go on from 27.
    EXPECT_EQ(scene->currentLimit, 29);
    world.h.RunFor(4.5);
    EXPECT_EQ(scene->currentLimit, 25) << "one countdown, at one second per second";
}

}  // namespace
