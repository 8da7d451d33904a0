/*
 * Handles the three answers to the leave question. Leaving takes the life before the transition
 * starts, and a missing lives system or transition component skips only its own step.
 */
#include "game/puzzle/ExitGamePopup.h"

#include "game/core/LivesSystem.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"

namespace Ostrevan::Game::Popups {

void ExitGamePopup::OnExitButtonPressed() {
    auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get();
    if (auto* lives = manager ? manager->livesSystem.get() : nullptr) lives->RemoveLifeExtra(1);
    if (auto* transition = GetComponent<Ostrevan::Core::SceneTransition>()) transition->PerformTransition();
}

void ExitGamePopup::OnResumeButtonPressed() { Close(); }

void ExitGamePopup::OnCloseButtonPressed() { Close(); }

}  // namespace Ostrevan::Game::Popups
