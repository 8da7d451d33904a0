#pragma once
// What the win and lose popups' templates share: the level's ribbon, the score line and the row
// that receives the copies of the goal markers (EndGamePopup's levelText, scoreText, goalGroup),
// and the replay button.
#include "game/content/PopupKit.h"
#include "game/puzzle/EndGamePopup.h"

namespace Game {

// The ribbon across the panel's top with "Level N" (levelText), the score at scoreY ("Score" and
// scoreText) and the goals' row at goalsY (goalGroup).
void AddEndGameHeader(Ostrevan::Game::Popups::EndGamePopup& popup, Engine::Object* panel, Kit::Colour ribbon,
                      float scoreY, float goalsY);
// "ReplayButton": plays the level again (EndGamePopup::OnReplayButtonPressed); the popup's
// RestartButton.
Kit::AnimatedButton* AddReplayButton(Ostrevan::Game::Popups::EndGamePopup& popup, Engine::Object* parent,
                                     Kit::Vec2 position, Kit::Vec2 size);

}  // namespace Game
