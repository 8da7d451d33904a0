/*
 * Fills the goals popup and times its stay. SetGoals builds the content and is left to whoever
 * opens the popup, as Start does not call it; Start sets the avatar and begins a wait that closes
 * the popup and hands control to the level scene.
 */
#include "game/puzzle/LevelGoalsPopup.h"

#include <string>

#include "game/core/PlayerKeys.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/GoalUi.h"
#include "platform/data/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ostrevan::Game::Popups {

using Ostrevan::Game::Common::CollectBlockerGoal;
using Ostrevan::Game::Common::CollectBlockGoal;
using Ostrevan::Game::Common::ReachScoreGoal;

void LevelGoalsPopup::SetGoals(const std::vector<std::shared_ptr<Ostrevan::Game::Common::Goal>>& levelGoals) {
    goals = levelGoals;
    if (Engine::Object* group = goalGroup.get()) {
        for (const auto& goal : goals) {
            // A score goal gets no element because its amount goes into a text below. A null goal
            // fails both casts and is skipped as well.
            if (!dynamic_cast<const CollectBlockGoal*>(goal.get()) &&
                !dynamic_cast<const CollectBlockerGoal*>(goal.get()))
                continue;
            Engine::Object* copy = Engine::Instantiate(goalTemplate, group);
            if (auto* element = copy ? copy->GetComponent<Ostrevan::Game::UI::GoalUiElement>() : nullptr)
                element->Fill(goal);
        }
    }
    // The first score goal in the list is the one shown; later ones are passed over.
    const ReachScoreGoal* scoreGoal = nullptr;
    for (const auto& goal : goals)
        if ((scoreGoal = dynamic_cast<const ReachScoreGoal*>(goal.get()))) break;
    if (scoreGoal) {
        if (Engine::Object* headline = goalHeadline.get()) headline->SetActive(false);
        if (Engine::UI::Text* amount = scoreGoalAmountText.get()) amount->SetText(std::to_string(scoreGoal->score));
    } else if (Engine::Object* headline = scoreGoalHeadline.get()) {
        headline->SetActive(false);
    }
}

void LevelGoalsPopup::Start() {
    Popup::Start();
    if (Engine::UI::Image* avatar = avatarImage.get())
        avatar->SetSprite(Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::avatar_selected) == 0 ? girlAvatarSprite : boyAvatarSprite);
    StartCoroutine(CloseAndStartPlay());
}

Engine::Routine LevelGoalsPopup::CloseAndStartPlay() {
    co_await Engine::Wait::RealSeconds(kShowTime);
    // Taken before closing: the popup's scene is what decides whether play starts.
    auto* level = dynamic_cast<Ostrevan::Game::Scenes::GameScene*>(parentScene.get());
    Close();
    // Over a scene that is not a GameScene the cast gives null, and the popup just closes.
    if (level) level->StartGame();
}

}  // namespace Ostrevan::Game::Popups
