#pragma once
// Shows a level's goals before play begins ("Popups/LevelGoalsPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class LevelGoalsPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
