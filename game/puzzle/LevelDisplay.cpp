// The display components' behaviour (filled in with the level display).
#include "game/puzzle/BuyBoosterButton.h"
#include "game/puzzle/GameUi.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/ProgressBar.h"
#include "game/puzzle/ScoreText.h"

namespace Ostrevan::Game::UI {

void GameUi::SetGoals(const std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>>&, const Engine::Template&) {}
void GameUi::Start() {}
void GoalUi::UpdateGoals(const Ostrevan::Game::Common::GameState&) {}
// The element shares ownership of the goal with the list it came from.
void GoalUiElement::Fill(std::shared_ptr<Ostrevan::Game::Common::Goal> goal) { currentGoal = std::move(goal); }
void GoalUiElement::UpdateGoal(const Ostrevan::Game::Common::GameState&) {}
// This only records the state; no picture changes here.
void GoalUiElement::SetCompletedTick(bool completed) { isCompleted = completed; }
void GoalUiElement::Awake() {}
void ProgressStar::Activate() {}
void ProgressStar::Awake() {}
void ProgressBar::Fill(int score1, int score2, int score3) {
    star1 = score1;
    star2 = score2;
    star3 = score3;
}
void ProgressBar::UpdateProgressBar(int) {}
// The share of the three-star score in whole percent, rounded towards zero: 450 of 1200 gives 37.
// Nothing caps it, so 1500 of 1200 gives 125. Fill must have set star3 first; at 0 or below the
// result is 0, which also avoids a division by zero.
int ProgressBar::GetProgressValue(int value) const { return star3 > 0 ? value * 100 / star3 : 0; }
void GoalScoreProgressBar::UpdateGoalProgressBar(int) {}
void ScoreText::StartAnimation() {}
void ScoreText::Awake() {}
void ScoreText::OnEnable() {}
void BuyBoosterButton::UpdateAmount(int) {}

}  // namespace Ostrevan::Game::UI
