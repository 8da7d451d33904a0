#pragma once
// The popup of a won level ("Popups/WinPopup"). For now it holds what its continue button's
// scene transition reads (whether an interstitial is due before leaving) and takes what the level
// scene hands it when it opens: the stars won and the start of its prize wheel, remembered for the
// wheel and the star pictures that come with the popup's own screen.
#include "game/puzzle/EndGamePopup.h"
#include "platform/engine/Routine.h"

namespace Ostrevan::Game::Popups {

class WinPopup : public EndGamePopup {
public:
    bool showInterstitialAds = false;

    // The stars the level was won with (0 to 3); -1 until the level scene sets them.
    int stars = -1;
    // Whether the spin was started, and for a replay of a level won before.
    bool spinStarted = false;
    bool spinIsReplay = false;

    // Shows the stars won.
    void SetStars(int starCount);
    // The prize wheel's routine: the replay table for a level won before (isPlayed), the first-win
    // table otherwise.
    Engine::Routine StartSpin(bool isPlayed);
};

}  // namespace Ostrevan::Game::Popups
