#pragma once
// The popup of a won level ("Popups/WinPopup"). For now it holds what its continue button's
// scene transition reads: whether an interstitial is due before leaving.
#include "game/puzzle/EndGamePopup.h"

namespace Ostrevan::Game::Popups {

class WinPopup : public EndGamePopup {
public:
    bool showInterstitialAds = false;
};

}  // namespace Ostrevan::Game::Popups
