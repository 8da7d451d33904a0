#pragma once
// The world chooser of the level map ("Popups/StoryPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class StoryPopup : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
