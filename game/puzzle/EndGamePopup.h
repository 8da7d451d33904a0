#pragma once
// The shared base of the win and lose popups that end a level: the level's number and final score,
// copies of the level display's goal markers, and the replay and continue buttons (wired by the
// template). The level scene fills it when the popup opens.
//
// The replay plays the level again while the player has a life, or an infinite-lives period runs;
// otherwise it offers lives ("Popups/BuyLivesPopup") and the popup stays.
#include "game/core/Popup.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Ostrevan::Game::Popups {

class EndGamePopup : public Ostrevan::Core::Popup {
public:
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> scoreText;
    Engine::Ref<Engine::Object> RestartButton;
    Engine::Ref<Engine::Object> NextButton;
    // Receives the copies of the goal markers.
    Engine::Ref<Engine::Object> goalGroup;

    // "Level " and the number.
    void SetLevel(int level);
    // The final score as a plain number.
    void SetScore(int score);
    // Copies every goal marker under the level display's goal group (in child order) into
    // goalGroup: a new marker from the level's goal template showing the same goal, its tick as
    // the source's completion, sized 100 by 100.
    void SetGoals(Engine::Object* group);
    // The replay button (only over the level scene).
    void OnReplayButtonPressed();
};

}  // namespace Ostrevan::Game::Popups
