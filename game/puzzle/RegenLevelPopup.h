#pragma once
// The notice shown while the board is rolled again ("Popups/RegenLevelPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class RegenLevelPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
