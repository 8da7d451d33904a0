#pragma once
// The rating prompt ("Popups/RateAppPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class RateAppPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
