#pragma once
// The start of a level chosen on the map ("Popups/StartGamePopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class StartGamePopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
