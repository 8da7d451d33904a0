#include "game/puzzle/WinPopup.h"

namespace Ostrevan::Game::Popups {

void WinPopup::SetStars(int starCount) { stars = starCount; }

Engine::Routine WinPopup::StartSpin(bool isPlayed) {
    spinStarted = true;
    spinIsReplay = isPlayed;
    co_return;
}

}  // namespace Ostrevan::Game::Popups
