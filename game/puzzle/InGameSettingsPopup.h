#pragma once
// The settings opened over a level ("Popups/InGameSettingsPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class InGameSettingsPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
