#pragma once
// Asks whether to leave the level ("Popups/ExitGamePopup"). Leaving costs one life and fades to
// the scene named in the SceneTransition on the popup's own object (the level map); resume and
// close go back to the level.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class ExitGamePopup : public Ostrevan::Core::Popup {
public:
    void OnExitButtonPressed();
    void OnResumeButtonPressed();
    void OnCloseButtonPressed();
};

}  // namespace Ostrevan::Game::Popups
