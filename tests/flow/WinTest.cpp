// A won level: the award of the remaining moves (or the firing of the remaining special blocks),
// the win popup, and the progress, stars, best score and events a win records.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/FlowWorld.h"

namespace {

using namespace FlowTest;

// The board that uses this goal has exactly one pair of 1s, in its top left corner, so a single
// tap there collects the 2 blocks asked for and wins.
constexpr const char* kTwoBlock1 =
    R"([{"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": "Block1", "amount": 2}])";

// Runs until the win popup is on top (at most `seconds`), noting the most special blocks seen on
// the board meanwhile.
struct EndWatch {
    // A peak over frames, not a total: a special block that comes and goes within one step is not
    // counted, and ones that stood at different times do not add up.
    int mostSpecialBlocks = 0;
    bool won = false;
};
EndWatch RunToWinPopup(FlowWorld& world, double seconds) {
    EndWatch watch;
    // Both readings are taken after the step, so the frame that opens the popup still counts
    // towards the peak, and a popup already open is noticed only after one more step.
    for (double t = 0; t < seconds && !watch.won; t += TestSupport::Harness::kFrame) {
        world.h.Step();
        watch.mostSpecialBlocks = std::max(watch.mostSpecialBlocks, world.SpecialBlocksOnBoard());
        watch.won = world.TopPopup() == "WinPopup";
    }
    // Running out of time is no failure here: the watch comes back with won false, and the caller
    // must check it before trusting what it reads next.
    return watch;
}

TEST(Win, RemainingMovesTurnIntoSpecialBlocksThatGoOffAndScore) {
    FlowWorld world;
    // Four moves: the winning tap costs one, and the 3 that are left are the number of special
    // blocks the award has to make.
    LevelSpec spec = BoardLevel({"1 1 2 3", "2 3 2 3", "3 2 3 2", "2 3 2 3"}, 4);
    spec.goals = kTwoBlock1;
    world.WriteLevelText(WithKeys(spec, R"("awardBoostersWithRemainingMoves": true, "awardedBoosterType": "Dynamite")"));
    GameScene* scene = world.Open();
    // Read after the level is open and before the tap, so the comparison at the end covers just
    // the play and the win.
    const int lives = Prefs::GetInt(Keys::Data_Lives);

    world.TapCell(0, 0);
    // The end test waits for the settling that follows the tap, so gameFinished is read after that
    // time and not right after the pop.
    world.h.RunFor(0.7);
    ASSERT_TRUE(scene->gameFinished) << "the pair met the goal";
    EXPECT_TRUE(scene->achivedGoal);
    EXPECT_EQ(scene->currentLimitBackUp, 3);
    // Taken once the pair has been paid for. A higher score or more destroyed 2s and 3s later can
    // then come only from the award's blasts.
    const int scoreAtWin = scene->gameState.score;
    const int destroyedAtWin = scene->gameState.collectedBlocks[BlockType::Block2] +
                               scene->gameState.collectedBlocks[BlockType::Block3];

    // The notice comes first, a second after the win.
    ASSERT_TRUE(world.RunUntilPopup("BoosterAwardPopup", 1.5));
    // The flag is checked on both sides of the notice: still false while the notice shows, true by
    // the time the win popup is up.
    EXPECT_FALSE(scene->currentlyAwardingBoosters);
    const EndWatch watch = RunToWinPopup(world, 8.0);
    ASSERT_TRUE(watch.won);
    EXPECT_TRUE(scene->currentlyAwardingBoosters);
    EXPECT_TRUE(world.h.Logged("currentlyAwardingBoosters"));
    // A peak of 3 means that all three stood on the board together in some frame; blocks made and
    // fired one at a time would peak at 1.
    EXPECT_EQ(watch.mostSpecialBlocks, 3) << "one special block per remaining move";
    EXPECT_EQ(world.SpecialBlocksOnBoard(), 0) << "every one went off";
    EXPECT_EQ(scene->currentLimit, 0);
    EXPECT_EQ(world.LimitText(), "0");
    EXPECT_GT(scene->gameState.score, scoreAtWin) << "the blasts score";
    EXPECT_GT(scene->gameState.collectedBlocks[BlockType::Block2] + scene->gameState.collectedBlocks[BlockType::Block3],
              destroyedAtWin);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), lives) << "a win takes no life";
    auto* win = world.Top<WinPopup>();
    ASSERT_NE(win, nullptr);
    // The score is read after the award has ended, so the popup must show the total with the
    // blasts in it, not the score at the moment of the win.
    EXPECT_EQ(win->scoreText->text(), std::to_string(scene->gameState.score));
}

// The award ends when no cell is left that could take a special block (a hole or a colour block).
TEST(Win, TheAwardEndsWhenNoCellIsLeftToTurn) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // Each case has fewer cells to turn than its 5 moves, so the award has to stop for want of
        // cells and not of moves.
        int awarded;
    } cases[] = {
        {"stones only", {"S S S", "S T S"}, 0},
        {"stones, gaps and an item", {"S E S", "T C S"}, 0},
        {"one colour block among stones", {"S S S", "S 2 S"}, 1},
    };
    for (const Case& c : cases) {
        FlowWorld world;
        LevelSpec spec = BoardLevel(c.rows, 5);
        world.WriteLevelText(
            WithKeys(spec, R"("awardBoostersWithRemainingMoves": true, "awardedBoosterType": "VerticalBomb")"));
        GameScene* scene = world.Open();
        // Ending the level by a direct call costs no move, so all 5 are there for the award. With
        // one colour block, one move is spent and 4 stay on the counter.
        scene->CheckEndGame();  // the goals (none) are met
        ASSERT_TRUE(scene->gameFinished) << c.name;
        const EndWatch watch = RunToWinPopup(world, 8.0);
        EXPECT_TRUE(watch.won) << c.name << ": the award ended and the win popup opened";
        EXPECT_EQ(watch.mostSpecialBlocks, c.awarded) << c.name;
        EXPECT_EQ(scene->currentLimit, 5 - c.awarded) << c.name << ": moves left that found no cell stay";
        EXPECT_EQ(world.TimesPlayed("BoosterAward"), c.awarded) << c.name;
    }
}

TEST(Win, WithoutTheAwardTheRemainingSpecialBlocksGoOffAndEachCountsAMove) {
    FlowWorld world;
    GameScene* scene = world.Open(BoardLevel({"1 2 3 1", "H 3 1 2", "2 1 2 V"}, 6));
    scene->CheckEndGame();
    EXPECT_FALSE(scene->currentlyAwardingBoosters);
    const EndWatch watch = RunToWinPopup(world, 5.0);
    ASSERT_TRUE(watch.won);
    EXPECT_EQ(world.SpecialBlocksOnBoard(), 0);
    // The board holds two special blocks and 6 moves, so the accepted range of 4 to 5 means that
    // at least one and at most two moves were counted.
    EXPECT_LE(scene->currentLimit, 5) << "the blasts count moves";
    EXPECT_GE(scene->currentLimit, 4);
    EXPECT_GT(scene->gameState.score, 0);
}

TEST(Win, ProgressStarsAndTheBestScoreAreWrittenAsTheWinRules) {
    // Thresholds 100, 200, 300.
    struct Case {
        const char* name;
        int id, score;
        int storedStars, storedBest, nextLevel, lastWon, gameMode;
        // stars is what the popup shows for this play; the expect fields are what is stored
        // afterwards. A score of 250 passes 100 and 200 and gives 2 stars: over a stored 3 the 3
        // stays, over a stored 1 it becomes 2. The best score likewise keeps the higher value. The
        // next level moves on only when the win is at the front of the progress in mode 0: level 4
        // with next 4 gives 5, with next 9 it stays 9.
        int stars, expectStars, expectBest, expectNext;
        bool unlocked, replay;
    } cases[] = {
        {"first win, three stars", 1, 350, 0, 0, 0, 0, 0, 3, 3, 350, 2, true, false},
        {"two stars under three stored", 4, 250, 3, 400, 4, 3, 0, 2, 3, 400, 5, true, false},
        {"two stars over one stored", 4, 250, 1, 120, 9, 8, 0, 2, 2, 250, 9, false, true},
        {"one star", 6, 150, 0, 0, 6, 5, 0, 1, 1, 150, 7, true, false},
        {"no star, still unlocks", 6, 50, 0, 0, 6, 5, 0, 0, 0, 50, 7, true, false},
        {"older level again", 3, 320, 2, 300, 7, 6, 0, 3, 3, 320, 7, false, true},
        {"another game mode", 6, 320, 0, 0, 6, 5, 1, 3, 3, 320, 6, false, false},
    };
    for (const Case& c : cases) {
        FlowWorld world;
        Prefs::SetInt(Keys::level_stars_(c.id), c.storedStars);
        Prefs::SetInt(Keys::level_score_(c.id), c.storedBest);
        Prefs::SetInt(Keys::next_level, c.nextLevel);
        Prefs::SetInt("Data_Level_Normal_Last", c.lastWon);
        Prefs::SetInt("CurrentGameMode", c.gameMode);
        LevelSpec spec = BoardLevel({"1 2 3", "2 3 1"});
        spec.id = c.id;
        GameScene* scene = world.Open(spec);
        // Preset to the opposite of what is expected, so that the check passes only if the win
        // itself writes the flag.
        if (VarnockManager::instance) VarnockManager::instance->unlockedNextLevel = !c.unlocked;
        // The score is planted, not played for. The level has no goals, so even 50 points, below
        // the first threshold, win it with no star.
        scene->gameState.score = c.score;
        scene->CheckEndGame();
        ASSERT_TRUE(world.RunUntilPopup("WinPopup", 1.0)) << c.name;
        auto* win = world.Top<WinPopup>();
        ASSERT_NE(win, nullptr) << c.name;
        EXPECT_EQ(win->stars, c.stars) << c.name;
        EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(c.id)), c.expectStars) << c.name;
        EXPECT_EQ(Prefs::GetInt(Keys::level_score_(c.id)), c.expectBest) << c.name;
        EXPECT_EQ(Prefs::GetInt(Keys::next_level), c.expectNext) << c.name;
        if (c.gameMode == 0) {
            EXPECT_EQ(VarnockManager::instance->unlockedNextLevel, c.unlocked) << c.name;
        }
        // The spin started with the replay table for a level won before, the first-win one otherwise.
        EXPECT_EQ(win->isFirstWin, !c.replay) << c.name;
        // The tables are compared by their amounts in order. They must first be non-empty and
        // differ from each other, or the check on the wheel would pass whichever table it had been
        // given.
        ASSERT_NE(win->PickerWheelGame, nullptr) << c.name;
        auto amounts = [](const std::vector<Ostrevan::PickerWheelUI::WheelPiece>& pieces) {
            std::vector<int> a;
            for (const auto& p : pieces) a.push_back(p.Amount);
            return a;
        };
        EXPECT_FALSE(win->wheelPieces_Win_Fist.empty()) << c.name;
        EXPECT_NE(amounts(win->wheelPieces_Win_Fist), amounts(win->wheelPieces_Win_After)) << c.name;
        EXPECT_EQ(amounts(win->PickerWheelGame->wheelPieces),
                  amounts(c.replay ? win->wheelPieces_Win_After : win->wheelPieces_Win_Fist))
            << c.name;
        // The last won level never goes back: winning level 3 again after 6 leaves 6. It does move
        // in the other game mode, where level 6 after 5 gives 6 although the next level stays as
        // it was.
        EXPECT_EQ(Prefs::GetInt("Data_Level_Normal_Last"), std::max(c.lastWon, c.id)) << c.name;
        // Expecting 1 in every row relies on each new FlowWorld starting with these counters at
        // zero.
        EXPECT_EQ(Prefs::GetInt("Data_Level_Normal_Win"), 1) << c.name;
        EXPECT_EQ(Prefs::GetInt("Data_Level_Normal_Win_Total"), 1) << c.name;
        // This follows the stored best score, unlike the wheel's choice of table. In the second
        // row a best of 400 is stored, so the level is not new for rewards, yet the wheel still
        // uses the first-win table.
        EXPECT_EQ(scene->isNewLevelPlayedForRewards, c.storedBest <= 0) << c.name;
        EXPECT_EQ(win->levelText->text(), "Level " + std::to_string(c.id)) << c.name;
        EXPECT_EQ(win->scoreText->text(), std::to_string(c.score)) << c.name;
    }
}

TEST(Win, TheEventsOfAWinReachTheServices) {
    struct Case {
        const char* name;
        int id;
        int storedBest;  // above 0: won before
        int tutorialDone;
        // The whole list is compared, so an extra, absent or reordered event fails. The
        // every10level and every20level events come with a first win only: 30 sends the first, 40
        // sends both, and 40 again sends none. The events named after one level, such as level5
        // and level1000, are sent on a repeated win too.
        std::vector<std::string> attribution;
        bool tutorial;
    } cases[] = {
        {"level 1, first win", 1, 0, 0, {}, true},
        {"level 1, tutorial done", 1, 0, 1, {}, false},
        {"level 15", 15, 0, 1, {}, false},
        {"level 5, first win", 5, 0, 1, {"level5"}, false},
        {"level 5 again", 5, 900, 1, {"level5"}, false},
        {"level 30, first win", 30, 0, 1, {"every10level", "level30"}, false},
        {"level 40, first win", 40, 0, 1, {"every10level", "every20level"}, false},
        {"level 40 again", 40, 900, 1, {}, false},
        {"level 1000 again", 1000, 900, 1, {"level1000"}, false},
    };
    for (const Case& c : cases) {
        FlowWorld world;
        Prefs::SetInt(Keys::level_score_(c.id), c.storedBest);
        Prefs::SetInt("tutorial_done", c.tutorialDone);
        LevelSpec spec = BoardLevel({"1 2 3", "2 3 1"});
        spec.id = c.id;
        GameScene* scene = world.Open(spec);
        // Set to values other than zero, so that the checks at the end of the loop can tell that
        // the win cleared them.
        scene->countClicks = 7;
        scene->usedBoosters[2] = 1;
        scene->CheckEndGame();
        ASSERT_TRUE(world.RunUntilPopup("WinPopup", 1.0)) << c.name;

        const std::string stage = "level_" + std::to_string(c.id);
        const auto progression = FlowWorld::Events("progression", stage);
        // Exactly one, so a win reported twice fails as surely as one not reported.
        ASSERT_EQ(progression.size(), 1u) << c.name;
        EXPECT_EQ(progression[0].at("status"), "Completed") << c.name;
        EXPECT_EQ(progression[0].at("environment"), "Levels") << c.name;
        const auto completed = FlowWorld::Events("custom", "level_completed");
        ASSERT_EQ(completed.size(), 1u) << c.name;
        EXPECT_EQ(completed[0].at("value"), stage) << c.name;
        EXPECT_EQ(FlowWorld::Events("custom", "tutorial_completed").size(), c.tutorial ? 1u : 0u) << c.name;
        // A win on level 1 leaves the mark set whether or not it was set before; the event goes
        // out only in the case where it was not.
        EXPECT_EQ(Prefs::GetInt("tutorial_done"), c.id == 1 ? 1 : c.tutorialDone) << c.name;
        EXPECT_EQ(FlowWorld::AttributionSent(), c.attribution) << c.name;
        EXPECT_EQ(scene->countClicks, 0) << c.name << ": counters cleared after the events";
        EXPECT_EQ(scene->usedBoosters[2], 0) << c.name;
    }
}

TEST(Win, TheStartOfPlayIsReported) {
    FlowWorld world;
    LevelSpec spec = BoardLevel({"1 2 3", "2 3 1"});
    spec.id = 9;
    GameScene* scene = world.Open(spec, false);
    scene->StartGame();
    const auto started = FlowWorld::Events("progression", "level_9");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].at("status"), "Started");
    EXPECT_TRUE(world.h.Logged("gameStarted 9"));
    EXPECT_EQ(world.ui->limitTitleText->text(), "Moves");
    // The spec sets no limit of its own here, so 20 is the default that the test's level comes
    // with.
    EXPECT_EQ(world.LimitText(), "20");
}

}  // namespace
