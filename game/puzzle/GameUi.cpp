/*
 * Fills the level scene's display from the stored player name and the level's goals. Start hides
 * both headers and SetGoals then shows exactly one of them, so SetGoals has to come second: a
 * later Start would hide the chosen header again. Each widget reference is tested before use, and
 * a missing one just skips its part.
 */
#include "game/puzzle/GameUi.h"

#include <string>

#include "game/core/PlayerKeys.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/ProgressBar.h"
#include "platform/data/Prefs.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::UI {

namespace {

using Ostrevan::Game::Common::CollectBlockerGoal;
using Ostrevan::Game::Common::CollectBlockGoal;
using Ostrevan::Game::Common::ReachScoreGoal;

void SetShown(Engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GameUi::Start() {
    SetShown(goalHeadline.get(), false);
    SetShown(scoreGoalHeadline.get(), false);
    if (Engine::UI::Text* name = userName.get())
        name->SetText(std::string(kUserNameLabel) + Engine::Prefs::GetString(Ostrevan::Game::Common::Keys::Data_Username));
}

void GameUi::SetGoals(const std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>>& goals,
                      const Engine::Template& goalTemplate) {
    GoalUi* panel = goalUi.get();
    Engine::UI::GridLayoutGroup* grid = panel ? panel->group.get() : nullptr;
    if (grid) {
        // The old elements leave the layout at once; their objects go at the end of the frame.
        std::vector<Engine::Object*> old(grid->gameObject()->children());
        // Runs over a copy of the child list, so changes to the grid's children cannot disturb the
        // loop. Children without a GoalUiElement are not counters and stay.
        for (Engine::Object* element : old) {
            if (!element->GetComponent<GoalUiElement>()) continue;
            element->SetActive(false);
            Engine::Destroy(element);
        }
        // A score goal gets no element here: for a score of 1500 and ten of Block2, the grid
        // receives one counter and the score header shows 1500.
        for (const auto& goal : goals) {
            if (!dynamic_cast<const CollectBlockGoal*>(goal.get()) &&
                !dynamic_cast<const CollectBlockerGoal*>(goal.get()))
                continue;
            Engine::Object* copy = Engine::Instantiate(goalTemplate, grid->gameObject());
            if (GoalUiElement* element = copy ? copy->GetComponent<GoalUiElement>() : nullptr) element->Fill(goal);
        }
    }

    const ReachScoreGoal* scoreGoal = nullptr;
    // The first score goal ends the search. A failed cast sets the pointer back to null, so it
    // stays null when no goal matches.
    for (const auto& goal : goals)
        if ((scoreGoal = dynamic_cast<const ReachScoreGoal*>(goal.get()))) break;
    if (scoreGoal) {
        SetShown(goalHeadline.get(), false);
        SetShown(scoreGoalHeadline.get(), true);
        if (GoalScoreProgressBar* bar = goalScoreProgressBar.get()) bar->goalScore = scoreGoal->score;
        if (Engine::UI::Text* amount = scoreGoalAmountText.get()) amount->SetText(std::to_string(scoreGoal->score));
    } else {
        SetShown(scoreGoalHeadline.get(), false);
        SetShown(goalHeadline.get(), true);
    }
}

}  // namespace Ostrevan::Game::UI
