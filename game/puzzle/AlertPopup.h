#pragma once
// The game's common message box ("Popups/AlertPopup"): a title, a text and an OK button.
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class AlertPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
