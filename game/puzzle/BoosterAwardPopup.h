#pragma once
// The notice shown while a level's remaining moves turn into special blocks ("Popups/BoosterAwardPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class BoosterAwardPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
