#pragma once
// The level scene's heads-up display: the limit's title and value, the score, the star progress
// bar, the goal panel (one counter per collection goal, or a score bar for a score goal) and the
// player's name. It holds no game state; the level scene writes into it.
#include <memory>
#include <string_view>
#include <vector>

#include "game/puzzle/Goal.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Engine::UI {
class Text;
}

namespace Ostrevan::Game::UI {

class ProgressBar;
class GoalScoreProgressBar;
class GoalUi;

class GameUi : public Engine::Component {
public:
    // The name label reads this greeting followed by the name stored under "Data_Username".
    static constexpr std::string_view kUserNameLabel = "Welcome ";

    Engine::Ref<Engine::UI::Text> limitTitleText;
    Engine::Ref<Engine::UI::Text> limitText;
    Engine::Ref<Engine::UI::Text> scoreText;
    Engine::Ref<ProgressBar> progressBar;
    Engine::Ref<GoalScoreProgressBar> goalScoreProgressBar;
    Engine::Ref<GoalUi> goalUi;
    Engine::Ref<Engine::Object> goalHeadline;
    Engine::Ref<Engine::Object> scoreGoalHeadline;
    Engine::Ref<Engine::UI::Text> scoreGoalAmountText;
    Engine::Ref<Engine::UI::Text> userName;

    // Builds the goal panel for a level's goals from the goal-element template: one element per
    // collection goal (the old ones go), and the score header with its target when the level has a
    // score goal, the goals header otherwise.
    void SetGoals(const std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>>& goals,
                  const Engine::Template& goalTemplate);

    // Both headers start hidden (play has not begun); the name label gets its text.
    void Start() override;
};

}  // namespace Ostrevan::Game::UI
