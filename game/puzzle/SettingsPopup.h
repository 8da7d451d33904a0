#pragma once
// The home screen's settings ("Popups/SettingsPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class SettingsPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
