#pragma once
// The popup of a lost level ("Popups/LosePopup").
#include "game/puzzle/EndGamePopup.h"

namespace Ostrevan::Game::Popups {

class LosePopup : public EndGamePopup {};

}  // namespace Ostrevan::Game::Popups
