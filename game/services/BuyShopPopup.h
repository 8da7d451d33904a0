#pragma once
// The game's shop ("Popups/BuyShopPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class BuyShopPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
