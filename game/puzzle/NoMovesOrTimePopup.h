#pragma once
// Offers more moves or time when a level's limit runs out ("Popups/NoMovesOrTimePopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class NoMovesOrTimePopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
