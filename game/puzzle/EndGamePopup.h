#pragma once
// The shared base of the win and lose popups that end a level. Its labels, goal copies and
// buttons come with the level-end popups themselves.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class EndGamePopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
