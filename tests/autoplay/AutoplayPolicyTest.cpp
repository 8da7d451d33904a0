// The autoplay bot's judgement on small boards of the tests' own: which cell it taps, and when it
// considers the board at rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayPolicy.h"
#include "puzzle/BoardWorld.h"

namespace {

using namespace BoardTest;

// Checks the two decisions behind each move of the bot: ChooseTap picks a cell, and IsBoardSettled
// says whether the board is ready for a tap. Boards are written as rows of text, where a star
// marks a piece under ice, and BoardWorld turns them into a real scene that the policy reads. The
// choice tests are one table run through a single parameterized test, while the settling tests
// step the game's frames and ask again as things change. The goals are passed as JSON text, built
// by the small helpers here.
constexpr const char* kNoGoals = R"([{"$type": "Ostrevan.Game.Common.ReachScoreGoal", "score": 100000}])";
// The type goes into the JSON unescaped, so it must be a plain name. The amount is the level's
// total, not what is left: a tally already collected counts against it.
std::string Collect(const char* type, int amount) {
    return std::string(R"([{"$type": "Ostrevan.Game.Common.CollectBlockGoal", "blockType": ")") + type +
           R"(", "amount": )" + std::to_string(amount) + "}]";
}
// Ice is a blocker lying over a piece and has a goal type of its own, whereas stones are asked for
// through Collect like blocks.
std::string BreakIce(int amount) {
    return R"([{"$type": "Ostrevan.Game.Common.CollectBlockerGoal", "blockerType": "Ice", "amount": )" +
           std::to_string(amount) + "}]";
}

struct ChoiceCase {
    const char* name;
    std::vector<std::string> rows;
    std::string goals;
    // Zero-based column and row, with row 0 the first string in rows; the cell index is y * width
    // + x.
    int x, y;      // the cell expected to be tapped
    bool special;  // a special block rather than a group
    int block2Collected = 0;  // the tally before the choice
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ChoiceCase.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class AutoplayChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AutoplayChoiceTest, TapsTheCellAGreedyPlayerWould) {
    const ChoiceCase& c = GetParam();
    BoardWorld w;
    LevelSpec spec;
    spec.rows = c.rows;
    spec.goals = c.goals;
    GameScene* scene = w.Play(spec);
    // The tally belongs to the running scene, so it can be set only after Play and must be in
    // place before the choice is made.
    if (c.block2Collected > 0) scene->gameState.collectedBlocks[BlockType::Block2] = c.block2Collected;
    const auto tap = App::ChooseTap(*scene);
    ASSERT_TRUE(tap.has_value()) << c.name;
    EXPECT_EQ(tap->cell, w.Cell(c.x, c.y))
        << c.name << ": tapped (" << tap->cell % w.Width() << ", " << tap->cell / w.Width() << ")";
    EXPECT_EQ(tap->special, c.special) << c.name;
}

// The first three cases share a board with four 1s on top and a pair of 2s below. The four win
// without goals, the pair wins while Block2 is wanted, and the four win again once 3 of 3 are
// collected. For the bombs, H clears its row of four, which beats a pair but loses to the five
// joined 1s; when Block2 is wanted, a row holding two of them beats three 1s.
INSTANTIATE_TEST_SUITE_P(
    Boards, AutoplayChoiceTest,
    ::testing::Values(
        ChoiceCase{"without goals the largest group", {"1 1 1 1", "3 2 2 3", "4 3 4 5"}, kNoGoals, 0, 0, false},
        ChoiceCase{
            "a goal group beats a larger group", {"1 1 1 1", "3 2 2 3", "4 3 4 5"}, Collect("Block2", 5), 1, 1, false},
        ChoiceCase{"a goal already met no longer counts",
                   {"1 1 1 1", "3 2 2 3", "4 3 4 5"},
                   Collect("Block2", 3),
                   0,
                   0,
                   false,
                   3},
        ChoiceCase{"the group is tapped on a member without ice",
                   {"1 1 1 1", "3 2* 2 3", "4 3 4 5"},
                   Collect("Block2", 5),
                   2,
                   1,
                   false},
        ChoiceCase{"a group all under ice cannot be tapped",
                   {"1 1 1 1", "3 2* 2* 3", "4 3 4 5"},
                   Collect("Block2", 5),
                   0,
                   0,
                   false},
        ChoiceCase{
            "ice wanted by the goal makes the group", {"1 1 1 4", "3 2* 2 3", "4 3 4 5"}, BreakIce(3), 2, 1, false},
        ChoiceCase{
            "a group next to wanted stones", {"1 1 1 4", "3 2 2 S", "4 3 4 5"}, Collect("Stone", 1), 1, 1, false},
        ChoiceCase{"a bomb that clears more than any group", {"H 3 4 5", "1 1 2 3", "4 5 4 5"}, kNoGoals, 0, 0, true},
        ChoiceCase{"a group larger than the bomb's row", {"H 3 4 5", "1 1 1 1", "1 5 4 5"}, kNoGoals, 0, 1, false},
        ChoiceCase{
            "a bomb that hits the goal's pieces", {"H 2 4 2", "1 1 1 3", "4 5 4 5"}, Collect("Block2", 3), 0, 0, true},
        ChoiceCase{
            "a bomb under ice is left alone", {"H* 2 4 2", "1 1 1 3", "4 5 4 5"}, Collect("Block2", 3), 0, 1, false},
        ChoiceCase{"a dynamite that clears its square", {"1 2 3 4", "5 D 4 1", "3 4 1 1"}, kNoGoals, 1, 1, true},
        ChoiceCase{"a special block when no group is left", {"1 2 3", "3 V 1", "1 2 3"}, kNoGoals, 1, 1, true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "the bomb's
        // row" becomes "the_bomb_s_row". Case names must still differ after the replacement.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(AutoplayChoiceEdgeTest, NothingToTapGivesNoTap) {
    BoardWorld w;
    LevelSpec spec;
    // Equal blocks meet only at corners here, so this also shows that diagonal contact does not
    // make a group.
    spec.rows = {"1 2 3", "2 3 1", "3 1 2"};
    EXPECT_FALSE(App::ChooseTap(*w.Play(spec)).has_value());
}

class AutoplaySettleTest : public ::testing::Test {
protected:
    BoardWorld w;
};

TEST_F(AutoplaySettleTest, NoTapWhileTheGoalsShowOrTheBoardMoves) {
    LevelSpec spec;
    spec.rows = {"1 1 2 3", "2 3 1 2", "3 1 2 3"};
    spec.colors = {"ColorBlock4"};
    spec.goals = kNoGoals;  // the level goes on after the pop
    w.WriteLevel(spec);
    w.BuildScene();
    w.h.Step();
    ASSERT_TRUE(w.PopupOpen("LevelGoalsPopup"));
    EXPECT_FALSE(App::IsBoardSettled(*w.scene)) << "the goals popup is open and play has not started";

    w.h.RunFor(3.0);  // the goals close by themselves and play starts
    ASSERT_TRUE(w.scene->gameStarted);
    ASSERT_TRUE(App::IsBoardSettled(*w.scene));

    // A pop: the board is unsettled through the fall delay, the fall and the settling's wait, and
    // at rest again once the end test has run.
    w.PressCell(0, 0);
    // Without this check a tap that was ignored would leave the board settled, and the loop below
    // would end at once with nothing measured.
    ASSERT_EQ(w.scene->currentLimit, spec.limit - 1) << "the tap counted";
    int unsettledFrames = 0;
    bool sawPieceMoving = false;
    // The cap keeps a board that never settles from hanging the test; it then fails both the
    // settled check and the upper bound.
    for (int frame = 0; frame < 120 && !App::IsBoardSettled(*w.scene); ++frame) {
        ++unsettledFrames;
        // A cell can have no piece while the board refills, hence the null test before its height
        // is compared with the cell's.
        for (size_t cell = 0; cell < w.scene->tileEntities.size(); ++cell)
            if (Engine::Object* piece = w.scene->tileEntities[cell];
                piece && piece->transform().position().y != w.scene->tilePositions[cell].y)
                sawPieceMoving = true;
        w.h.Step();
    }
    EXPECT_TRUE(sawPieceMoving) << "the refill fell while the board counted as moving";
    EXPECT_TRUE(App::IsBoardSettled(*w.scene));
    EXPECT_GE(unsettledFrames, 30) << "the settling takes 0.6 s from the tap";
    EXPECT_LT(unsettledFrames, 120);
}

TEST_F(AutoplaySettleTest, APieceOffItsCellOrAPopupHoldsTheBot) {
    LevelSpec spec;
    spec.rows = {"1 1 2", "2 3 1"};
    spec.goals = kNoGoals;
    GameScene* scene = w.Play(spec);
    w.h.RunFor(0.5);
    ASSERT_TRUE(App::IsBoardSettled(*scene));

    Engine::Object* piece = w.PieceAt(2, 1);
    // A copy of the position, so the piece can be put back exactly. The board counting as settled
    // again then shows that the offset alone held the bot.
    const Engine::Vec3 rest = piece->transform().position();
    piece->transform().SetPosition({rest.x, rest.y + 0.5f, rest.z});
    EXPECT_FALSE(App::IsBoardSettled(*scene)) << "a piece above its cell";
    piece->transform().SetPosition(rest);
    EXPECT_TRUE(App::IsBoardSettled(*scene));

    scene->OpenPopup(PopupTable::InGameSettingsPopup);
    EXPECT_FALSE(App::IsBoardSettled(*scene)) << "a popup over the board";
}

TEST_F(AutoplaySettleTest, TheClockOfATimeLevelDoesNotHoldTheBot) {
    LevelSpec spec;
    spec.rows = {"1 1 2", "2 3 1"};
    spec.goals = kNoGoals;
    spec.limitType = "Time";
    spec.limit = 60;
    GameScene* scene = w.Play(spec);
    w.h.RunFor(1.5);
    // The clock's routine goes on running during play, so a settled test that counted it as
    // movement would keep the bot from tapping. This makes sure it really is running when the
    // question is asked.
    ASSERT_TRUE(scene->countdownRoutine.IsRunning());
    EXPECT_TRUE(App::IsBoardSettled(*scene));
}

}  // namespace
