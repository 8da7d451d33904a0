#pragma once
// The privacy consent popup and its detailed settings ("Popups/PrivacyPolicySetting").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class PrivacyPolicy : public Ostrevan::Core::Popup {};

}  // namespace Ostrevan::Game::Popups
