#pragma once
// The notice shown while a level's remaining moves turn into special blocks
// ("Popups/BoosterAwardPopup"). It closes itself after 1.5 seconds of real time.
#include "game/core/Popup.h"
#include "platform/engine/Routine.h"

namespace Ostrevan::Game::Popups {

inline constexpr float kBoosterAwardNoticeTime = 1.5f;

class BoosterAwardPopup : public Ostrevan::Core::Popup {
protected:
    // Raises onOpen (the base popup's start) and closes after the notice's time.
    void Start() override;

private:
    Engine::Routine CloseAfterDelay();
};

}  // namespace Ostrevan::Game::Popups
