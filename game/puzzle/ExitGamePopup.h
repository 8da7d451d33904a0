#pragma once
// Asks whether to leave the level ("Popups/ExitGamePopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class ExitGamePopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
