/*
 * Starts the base popup, then waits in real time and closes the notice without any input.
 */
#include "game/puzzle/BoosterAwardPopup.h"

namespace Ostrevan::Game::Popups {

void BoosterAwardPopup::Start() {
    Popup::Start();
    StartCoroutine(CloseAfterDelay());
}

Engine::Routine BoosterAwardPopup::CloseAfterDelay() {
    co_await Engine::Wait::RealSeconds(kBoosterAwardNoticeTime);
    Close();
}

}  // namespace Ostrevan::Game::Popups
