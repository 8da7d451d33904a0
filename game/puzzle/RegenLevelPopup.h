#pragma once
// The notice shown while the board is rolled again ("Popups/RegenLevelPopup"): "Regenerating
// level" with dots that come and go, closing itself after 3 seconds of real time (so it closes
// while the game is paused too). The re-roll itself is the level scene's.
#include "game/core/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine::UI {
class Text;
}

namespace Ostrevan::Game::Popups {

// Real time the notice stays, and between two steps of its dots.
inline constexpr float kRegenNoticeTime = 3.0f;
inline constexpr float kRegenDotsStep = 0.4f;

class RegenLevelPopup : public Ostrevan::Core::Popup {
public:
    Engine::Ref<Engine::UI::Text> text;

protected:
    void Start() override;

private:
    Engine::Routine AnimateText();
    Engine::Routine CloseAfterDelay();
};

}  // namespace Ostrevan::Game::Popups
