// The in-level display as the level scene's template builds it: the star bar's whole-percent fill,
// its stars and markers; the goal panel and its counters; the score-goal bar; the booster stocks;
// the name label; and the floating score's rise and fade in game and real time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/LevelSceneFixture.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/ProgressBar.h"
#include "game/puzzle/ScoreText.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace DisplayTest;
using namespace Ostrevan::Game::UI;
using Ostrevan::Game::Common::BlockType;
using Ostrevan::Game::Common::CollectBlockGoal;
using Ostrevan::Game::Common::GameState;
using Ostrevan::Game::Common::Goal;
using Ostrevan::Game::Common::ReachScoreGoal;

// Returned as the base Goal pointer, so that collection goals and score goals can stand together
// in the one list SetGoals takes.
std::shared_ptr<Goal> Collect(BlockType type, int amount) {
    auto goal = std::make_shared<CollectBlockGoal>();
    goal->blockType = type;
    goal->amount = amount;
    return goal;
}

std::shared_ptr<Goal> Reach(int score) {
    auto goal = std::make_shared<ReachScoreGoal>();
    goal->score = score;
    return goal;
}

// Boots a level before each test; the tests then drive the display's parts directly with
// thresholds, goals and scores of their own, so the numbers they expect come from those calls and
// not from the booted level.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override { f.Boot(1, {{1, 1, 9, 9, CollectGoal("Block2", 20)}}); }

    ProgressBar& Bar() { return *f.Ui().progressBar; }
    // Lit means the image shows the star's own onSprite; any other sprite counts as unlit.
    bool Lit(const Engine::Ref<ProgressStar>& star) { return star->image->sprite() == star->onSprite; }
    // Looks the elements up afresh on each call. SetGoals replaces them, so a pointer taken before
    // such a call must not be used after it.
    std::vector<GoalUiElement*> Elements() {
        return f.Ui().goalUi->group->gameObject()->GetComponentsInChildren<GoalUiElement>();
    }

    LevelSceneFixture f;
};

TEST_F(DisplayTest, StarBarFillsInWholePercentAndPlacesItsMarkersAtTheThresholds) {
    ProgressBar& bar = Bar();
    // The third threshold is the bar's full length: a score of 1500 is 1500 * 100 / 3000 = 50
    // percent.
    bar.Fill(1000, 2000, 3000);
    EXPECT_FLOAT_EQ(bar.progressBarImage->fillAmount(), 0.0f);
    EXPECT_FALSE(Lit(bar.star1Image));

    bar.UpdateProgressBar(1500);
    EXPECT_FLOAT_EQ(bar.progressBarImage->fillAmount(), 0.5f);
    EXPECT_TRUE(Lit(bar.star1Image));
    EXPECT_FALSE(Lit(bar.star2Image));
    EXPECT_FALSE(Lit(bar.star3Image));

    auto* fill = Engine::UI::RectTransform::Of(bar.progressBarImage->gameObject());
    // The markers are expected at the fill's own x plus their percent of its width, less 10. The
    // percent is cut to a whole number: 1000 of 3000 gives 33 and 2000 of 3000 gives 66.
    const float x0 = fill->localPosition().x, width = fill->rect().width;
    EXPECT_NEAR(bar.star1Image->transform().localPosition().x, x0 + width * 33 / 100.0f - 10, 1e-3);
    EXPECT_NEAR(bar.star2Image->transform().localPosition().x, x0 + width * 66 / 100.0f - 10, 1e-3)
        << "two thirds of the bar in whole percent, less 10";
    EXPECT_NEAR(bar.star3Image->transform().localPosition().x, x0 + width - 10, 1e-3);
    EXPECT_FLOAT_EQ(bar.star2Image->transform().localPosition().y, fill->localPosition().y);

    // Whole percent: 1999 of 3000 is 66 %, not 66.63 %.
    bar.UpdateProgressBar(1999);
    EXPECT_FLOAT_EQ(bar.progressBarImage->fillAmount(), 0.66f);
    // 1999 and 2000 both come to 66 percent, so the bar already reaches the second marker here.
    // The star must go by the score itself, which is still one point short.
    EXPECT_FALSE(Lit(bar.star2Image));
}

TEST_F(DisplayTest, AScoreAboveTheThirdStarShowsAFullBarAndStarsNeverGoOut) {
    ProgressBar& bar = Bar();
    bar.Fill(1000, 2000, 3000);
    bar.UpdateProgressBar(4200);
    // The percent is not clamped: 4200 * 100 / 3000 = 140. Only the drawn fill stops at 1.
    EXPECT_EQ(bar.GetProgressValue(4200), 140);
    EXPECT_FLOAT_EQ(bar.progressBarImage->fillAmount(), 1.0f) << "past its end the bar shows full";
    EXPECT_TRUE(Lit(bar.star1Image));
    EXPECT_TRUE(Lit(bar.star2Image));
    EXPECT_TRUE(Lit(bar.star3Image));
    // 10 lies below all three thresholds, so a star that simply followed the latest score would go
    // out here.
    bar.UpdateProgressBar(10);
    EXPECT_TRUE(Lit(bar.star3Image)) << "a lit star stays lit";
}

TEST_F(DisplayTest, AThreeStarScoreOfZeroDividesByNothing) {
    ProgressBar& bar = Bar();
    // With a third threshold of 0 the percent is 0 whatever the score, so the bar stays empty and
    // the third marker sits at the bar's start instead of its end.
    bar.Fill(0, 0, 0);
    bar.UpdateProgressBar(500);
    EXPECT_EQ(bar.GetProgressValue(500), 0);
    EXPECT_FLOAT_EQ(bar.progressBarImage->fillAmount(), 0.0f);
    auto* fill = Engine::UI::RectTransform::Of(bar.progressBarImage->gameObject());
    EXPECT_NEAR(bar.star3Image->transform().localPosition().x, fill->localPosition().x - 10, 1e-3);

    // The score-goal bar of a goal of 0 shows full instead of dividing by it.
    GoalScoreProgressBar& goalBar = *f.Ui().goalScoreProgressBar;
    goalBar.goalScore = 0;
    goalBar.UpdateGoalProgressBar(100);
    // Longer than the half second the bar takes to move, so the final fill is what gets read.
    f.h.RunFor(0.6);
    EXPECT_FLOAT_EQ(goalBar.scoreGoalProgressBar->fillAmount(), 1.0f);
}

TEST_F(DisplayTest, ScoreGoalBarMovesToTheScoreOverHalfASecond) {
    GoalScoreProgressBar& bar = *f.Ui().goalScoreProgressBar;
    bar.goalScore = 4000;
    // Starting from an empty fill gives the half-way check a known range: the target is 1000 /
    // 4000 = 0.25, and the bounds only ask that the bar is under way, without fixing the curve of
    // the movement.
    bar.scoreGoalProgressBar->SetFillAmount(0);
    bar.UpdateGoalProgressBar(1000);
    f.h.RunFor(0.25);
    const float halfway = bar.scoreGoalProgressBar->fillAmount();
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.25f);
    // 0.25 + 0.3 = 0.55 seconds in all, just past the end of the movement.
    f.h.RunFor(0.3);
    EXPECT_FLOAT_EQ(bar.scoreGoalProgressBar->fillAmount(), 0.25f);
    // A new score takes over from the running fill.
    bar.UpdateGoalProgressBar(3000);
    f.h.RunFor(0.6);
    EXPECT_FLOAT_EQ(bar.scoreGoalProgressBar->fillAmount(), 0.75f);
}

// SetGoals is not called here, so this is the state the boot leaves; it is SetGoals that turns one
// of the two headers on.
TEST_F(DisplayTest, AtStartBothHeadersAreHiddenAndTheNameLabelHasItsGreeting) {
    GameUi& ui = f.Ui();
    EXPECT_FALSE(ui.goalHeadline->activeSelf());
    EXPECT_FALSE(ui.scoreGoalHeadline->activeSelf());
    EXPECT_EQ(ui.userName->text(), "Welcome ") << "nothing writes Data_Username: the greeting shows alone";
}

TEST_F(DisplayTest, GoalPanelShowsOneElementPerCollectionGoalAndTheScoreHeader) {
    GameUi& ui = f.Ui();
    // The score goal gets no element of its own: it goes to the score header, its amount text and
    // the score-goal bar, so two goals give one element.
    ui.SetGoals({Collect(BlockType::Block2, 20), Reach(5000)}, f.scene->goalTemplate);
    f.h.Step();
    ASSERT_EQ(Elements().size(), 1u);
    GoalUiElement& element = *Elements()[0];
    EXPECT_EQ(element.targetAmount, 20);
    EXPECT_EQ(element.amountText->text(), "20");
    // Compares textures, not sprites, so the element may use a different sprite object over the
    // same picture.
    EXPECT_EQ(element.image->sprite()->texture, Engine::Sprites::Find("Game/Block2")->texture);
    EXPECT_FALSE(element.tickImage->gameObject()->activeSelf());
    EXPECT_FALSE(element.crossImage->gameObject()->activeSelf());
    EXPECT_FALSE(ui.goalHeadline->activeSelf());
    EXPECT_TRUE(ui.scoreGoalHeadline->activeSelf());
    EXPECT_EQ(ui.scoreGoalAmountText->text(), "5000");
    EXPECT_EQ(ui.goalScoreProgressBar->goalScore, 5000);

    // A new level's goals replace the old elements; without a score goal the goals header shows.
    ui.SetGoals({Collect(BlockType::Block1, 5), Collect(BlockType::Ball, 3)}, f.scene->goalTemplate);
    f.h.Step();
    ASSERT_EQ(Elements().size(), 2u);
    EXPECT_EQ(Elements()[1]->image->sprite()->texture, Engine::Sprites::Find("Game/Ball")->texture);
    EXPECT_TRUE(ui.goalHeadline->activeSelf());
    EXPECT_FALSE(ui.scoreGoalHeadline->activeSelf());
}

TEST_F(DisplayTest, CollectingPastTheGoalShowsNoneLeftAndCompletesOnce) {
    GameUi& ui = f.Ui();
    ui.SetGoals({Collect(BlockType::Block2, 20)}, f.scene->goalTemplate);
    f.h.Step();
    GoalUiElement& element = *Elements()[0];
    GameState state;
    state.Reset();

    // The state holds the total collected so far, not the latest gain: 5 of 20 leaves 15 to show.
    state.collectedBlocks[BlockType::Block2] = 5;
    ui.goalUi->UpdateGoals(state);
    EXPECT_EQ(element.amountText->text(), "15");
    auto* bump = element.amountText->GetComponent<Engine::Animator>();
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(std::count(bump->record().triggers.begin(), bump->record().triggers.end(), "GoalAchieved"), 1)
        << "each step of progress bumps the amount";
    EXPECT_FALSE(element.isCompleted);

    state.collectedBlocks[BlockType::Block2] = 25;
    ui.goalUi->UpdateGoals(state);
    EXPECT_EQ(element.currentAmount, 20) << "clamped to the goal";
    EXPECT_EQ(element.amountText->text(), "0");
    EXPECT_TRUE(element.isCompleted);
    EXPECT_FALSE(element.amountText->gameObject()->activeSelf());
    EXPECT_TRUE(element.tickImage->gameObject()->activeSelf());
    EXPECT_TRUE(element.shineParticles->isPlaying());
    f.h.Step();
    EXPECT_EQ(f.Playing("ReachedGoal"), 1);

    // The total still rises, from 25 to 30, but both clamp to 20; completing a second time would
    // show as a count of 2.
    state.collectedBlocks[BlockType::Block2] = 30;
    ui.goalUi->UpdateGoals(state);
    f.h.Step();
    EXPECT_EQ(f.Playing("ReachedGoal"), 1) << "a met goal plays its sound once";
}

TEST_F(DisplayTest, AFailedGoalShowsTheCross) {
    f.Ui().SetGoals({Collect(BlockType::Block4, 8)}, f.scene->goalTemplate);
    f.h.Step();
    GoalUiElement& element = *Elements()[0];
    // Called on the element directly, without UpdateGoals. False hides the amount and shows the
    // cross, and isCompleted stays false, so a failed goal never reads as a met one.
    element.SetCompletedTick(false);
    EXPECT_FALSE(element.amountText->gameObject()->activeSelf());
    EXPECT_TRUE(element.crossImage->gameObject()->activeSelf());
    EXPECT_FALSE(element.isCompleted);
}

TEST_F(DisplayTest, BoosterButtonShowsItsStockOrTheOfferToBuy) {
    // The two groups exclude each other: a stock of 0 shows moreGroup, a stock of 3 shows
    // amountGroup with the number.
    BuyBoosterButton& button = *f.scene->buyBooster3Button;
    EXPECT_EQ(button.boosterType, Ostrevan::Game::Common::BoosterType::Dynamite);
    button.UpdateAmount(0);
    EXPECT_TRUE(button.moreGroup->activeSelf());
    EXPECT_FALSE(button.amountGroup->activeSelf());
    button.UpdateAmount(3);
    EXPECT_FALSE(button.moreGroup->activeSelf());
    EXPECT_TRUE(button.amountGroup->activeSelf());
    EXPECT_EQ(button.amountText->text(), "3");
}

// The floating score under the level's canvas, as the board shows it.
class ScoreTextTest : public DisplayTest {
protected:
    // The position has to be set before StartAnimation, because the rise is measured from where
    // the number stands: from y 200 it ends at 350.
    ScoreText& Show(Engine::Vec2 at) {
        Engine::Object* number = f.scene->scoreTextPool->GetObject();
        number->SetParent(f.scene->canvas->gameObject(), false);
        auto* score = number->GetComponent<ScoreText>();
        score->text->SetText("+120");
        score->rect->SetAnchoredPosition(at);
        score->StartAnimation();
        return *score;
    }
};

TEST_F(ScoreTextTest, RisesOverASecondOfGameTimeAndFadesAfterHalfASecond) {
    ScoreText& score = Show({100, 200});
    EXPECT_FLOAT_EQ(score.text->color().a, 1.0f);
    f.h.RunFor(0.5);
    EXPECT_NEAR(score.rect->anchoredPosition().y, 200 + 75, 0.5) << "smoothstep is half-way at half time";
    EXPECT_NEAR(score.text->color().a, 1.0f, 1e-4) << "the fade waits half a second";
    // Now 0.75 seconds in. The fade runs from 0.5 to 1 second, so it is half done; the wide
    // tolerance leaves room for frame steps.
    f.h.RunFor(0.25);
    EXPECT_NEAR(score.text->color().a, 0.5f, 0.06f);
    // Smoothstep is t * t * (3 - 2t): at 0.75 it gives 0.84375, so the number has risen about
    // 126.6 of its 150.
    EXPECT_NEAR(score.rect->anchoredPosition().y, 200 + 150 * (0.75f * 0.75f * (3 - 1.5f)), 0.5);
    // Brings the total to 1.01 seconds, just past the end of both the rise and the fade.
    f.h.RunFor(0.26);
    EXPECT_NEAR(score.rect->anchoredPosition().y, 350, 1e-3);
    EXPECT_NEAR(score.text->color().a, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(score.rect->anchoredPosition().x, 100);
    // Done, the number goes back to its pool by itself; taken again it is opaque.
    f.h.RunFor(0.2);
    EXPECT_FALSE(score.gameObject()->activeSelf());
    ScoreText& again = Show({0, 0});
    // Getting the same object back is what gives the next check its meaning: this very text was
    // left at alpha 0.
    EXPECT_EQ(&again, &score);
    EXPECT_FLOAT_EQ(again.text->color().a, 1.0f);
}

TEST_F(ScoreTextTest, WhileTheGameIsPausedOnlyTheFadesRealTimeWaitRuns) {
    // Set before the number is shown, so that the rise and the fade both begin while game time
    // stands still.
    Engine::Time::SetTimeScale(0);
    ScoreText& score = Show({0, 0});
    // A full second of real time, well over the fade's half-second wait.
    f.h.RunFor(1.0);
    EXPECT_FLOAT_EQ(score.rect->anchoredPosition().y, 0) << "the rise runs on game time";
    EXPECT_FLOAT_EQ(score.text->color().a, 1.0f) << "the fade itself runs on game time";
    // The time scale is static, not part of the number, so it has to be set back before anything
    // on game time can move.
    Engine::Time::SetTimeScale(1);
    f.h.RunFor(0.25);
    EXPECT_NEAR(score.text->color().a, 0.5f, 0.06f) << "the real-time wait is over: the fade starts at once";
    // The rise starts only now: smoothstep at 0.25 is 0.0625 * 2.5 = 0.15625, about 23.4 of 150.
    // Had the wait run on game time, alpha would still be 1 at this point.
    EXPECT_NEAR(score.rect->anchoredPosition().y, 150 * 0.15625f, 1.0);
}

}  // namespace
